// Inside the parser: the work buffer, the rewriting pass, and the LR table.
#pragma once

#include <cstdint>

// A typed line holds at most 40 characters (the calculator's line, which
// takes a full-width cell whole); the rewrite may add a '+' before every '-',
// so the buffer has room for twice that behind its leading blank.
constexpr int kTextMax = 40;
constexpr int kWorkBufferSize = 2 * kTextMax + 2;
constexpr int kWorkTextMax = kWorkBufferSize - 1;  // characters, without the NUL
extern char WorkBuffer[kWorkBufferSize];

// Copies text into the work buffer and rewrites it; 0 or an error code.
int RewriteText(const char* text);

// Token codes: index in the character class table " #@!+-*/=()." and END;
// the grammar's own symbols follow.
enum : uint8_t {
  kTokDigits = 1,
  kTokVar = 2,
  kTokPlus = 4,
  kTokMinus = 5,
  kTokTimes = 6,
  kTokOver = 7,
  kTokEquals = 8,
  kTokOpen = 9,
  kTokClose = 10,
  kTokPoint = 11,
  kTokEnd = 12,
};
extern const char CharClasses[];

constexpr int kRuleCount = 26;
constexpr int kStateCount = 39;
constexpr int kEntryCount = 136;
extern const uint8_t RuleLeft[kRuleCount + 1];
extern const uint8_t RuleLength[kRuleCount + 1];
// Entries of state s: from StateEnd[s - 1] (1 for state 0) to StateEnd[s].
extern const uint8_t StateEnd[kStateCount];
// 0: error; -r: reduce by rule r.
extern const int8_t StateDefault[kStateCount];
extern const uint8_t EntrySymbol[kEntryCount];
extern const uint8_t EntryNext[kEntryCount];

// The state reached from state s on symbol, or -1.
int NextState(int s, int symbol);

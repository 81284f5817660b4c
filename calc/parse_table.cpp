// The parser's tables: the grammar's rules, and an LR automaton of it in
// which every state that reduces has exactly one reduction, its default.
#include <cstdint>

#include "calc/parser_state.h"

const char CharClasses[] = " #@!+-*/=().";

// Left-side symbol and right-side length of each rule (entry 0 unused).
// Symbols from 13: accept, equation, sides, sum, term, factor, primary,
// number, variable, plus, times, over, equals, point.
const uint8_t RuleLeft[kRuleCount + 1] = {0,  13, 14, 15, 15, 16, 16, 17, 17, 17, 17, 18, 18, 18,
                                          19, 19, 19, 19, 20, 20, 20, 21, 22, 23, 24, 25, 26};
const uint8_t RuleLength[kRuleCount + 1] = {0, 2, 1, 3, 1, 3, 1, 3, 2, 3, 1, 3, 4, 1,
                                            1, 1, 2, 2, 1, 2, 3, 1, 1, 1, 1, 1, 1};

const uint8_t StateEnd[kStateCount] = {
    15, 16, 18, 20, 34, 34,  46,  53,  53,  55,  55,  55,  56,  56,  56,  56,  68,  68,  79,  79,
    89, 89, 99, 99, 99, 102, 114, 116, 116, 117, 117, 119, 133, 133, 133, 133, 136, 136, 136,
};
const int8_t StateDefault[kStateCount] = {
    0, 0,  -2, -4,  -6,  -10, 0, 0,   -13, -14, -15, -18, 0,  -21, -26, -1,  0, -25, 0,   -22,
    0, -8, 0,  -23, -24, 0,   0, -16, -17, 0,   -19, -3,  -5, -7,  -9,  -11, 0, -20, -12,
};
const uint8_t EntrySymbol[kEntryCount] = {
    0,  1,  2,  5,  9,  11, 14, 15, 16, 17, 18, 19, 20, 21, 26, 12, 8,  25, 4,  22, 1,  2,  5,
    6,  7,  9,  11, 18, 19, 20, 21, 23, 24, 26, 1,  2,  5,  9,  11, 16, 17, 18, 19, 20, 21, 26,
    1,  2,  9,  11, 20, 21, 26, 11, 26, 1,  1,  2,  5,  9,  11, 16, 17, 18, 19, 20, 21, 26, 1,
    2,  5,  9,  11, 17, 18, 19, 20, 21, 26, 1,  2,  5,  9,  11, 18, 19, 20, 21, 26, 1,  2,  5,
    9,  11, 18, 19, 20, 21, 26, 4,  10, 22, 1,  2,  5,  9,  11, 16, 17, 18, 19, 20, 21, 26, 11,
    26, 1,  4,  22, 1,  2,  5,  6,  7,  9,  11, 18, 19, 20, 21, 23, 24, 26, 4,  10, 22,
};
const uint8_t EntryNext[kEntryCount] = {
    0,  11, 13, 7,  6,  14, 1,  2,  3,  4,  5,  8,  9,  10, 12, 15, 17, 16, 19, 18, 11, 13, 7,
    23, 24, 6,  14, 21, 8,  9,  10, 20, 22, 12, 11, 13, 7,  6,  14, 25, 4,  5,  8,  9,  10, 12,
    11, 13, 26, 14, 27, 28, 12, 14, 29, 30, 11, 13, 7,  6,  14, 31, 4,  5,  8,  9,  10, 12, 11,
    13, 7,  6,  14, 32, 5,  8,  9,  10, 12, 11, 13, 7,  6,  14, 33, 8,  9,  10, 12, 11, 13, 7,
    6,  14, 34, 8,  9,  10, 12, 19, 35, 18, 11, 13, 7,  6,  14, 36, 4,  5,  8,  9,  10, 12, 14,
    29, 37, 19, 18, 11, 13, 7,  23, 24, 6,  14, 21, 8,  9,  10, 20, 22, 12, 19, 38, 18,
};

int NextState(int s, int symbol) {
  const int first = s == 0 ? 1 : StateEnd[s - 1];
  for (int i = first; i < StateEnd[s]; ++i)
    if (EntrySymbol[i] == symbol) return EntryNext[i];
  return -1;
}

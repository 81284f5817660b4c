// Storage of the parser's value stack: two blocks of 80 signed 32-bit
// entries, numerators and denominators, taken from the partition for one
// parse and given back at its end.
#pragma once

#include <cstdint>

// Room for a value at every second character of the longest rewritten
// line, so nesting that fits the line never blows the stack.
constexpr int kValueStackEntries = 80;

// 0 when both blocks were obtained, else -1 with neither held.
int ObtainValueStacks();
void ReleaseValueStacks();
// Forgets the blocks' places (the partition itself is reset on its own).
void ResetValueStacks();

// Entry i (0 to kValueStackEntries - 1) of the two blocks while a parse holds them.
int32_t ValueNum(int i);
int32_t ValueDen(int i);
void SetValue(int i, int32_t num, int32_t den);

// Storage of the parser's value stack: two blocks of 26 signed 32-bit
// entries, numerators and denominators, taken from the partition for one
// parse and given back at its end.
#pragma once

#include <cstdint>

constexpr int kValueStackEntries = 26;

// 0 when both blocks were obtained, else -1 with neither held.
int ObtainValueStacks();
void ReleaseValueStacks();
// Forgets the blocks' places (the partition itself is reset on its own).
void ResetValueStacks();

// Entry i (0 to 25) of the two blocks while a parse holds them.
int32_t ValueNum(int i);
int32_t ValueDen(int i);
void SetValue(int i, int32_t num, int32_t den);

// Storage of the parser's value stack: two blocks of 26 signed 32-bit
// entries, numerators and denominators, taken for one parse and given back.
#pragma once

#include <cstdint>

constexpr int kValueStackEntries = 26;

// Where the blocks are while a parse holds them; re-read after obtaining.
extern int32_t* ValueNums;
extern int32_t* ValueDens;

// 0 when both blocks were obtained, else -1 with neither held.
int ObtainValueStacks();
void ReleaseValueStacks();

void ResetValueStacks();

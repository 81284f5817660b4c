// Random choices, seeded once from the clock.
#pragma once

#include <cstdint>

// A number from 0 to n - 1 (0 for n = 0).
uint16_t rnd(uint16_t n);

void ResetRandom();

// Clock60: sixtieths of a second since start-up, kept by the tick hook.
#pragma once

#include <cstdint>

// Stores the whole sixtieths into *cell; returns 0.
int clockget(uint32_t* cell);
// Sets the count of sixtieths (the fraction is kept).
void clockset(const uint32_t* cell);

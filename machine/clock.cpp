/*
 * Reads and sets Clock60Count; neither routine touches Clock60Fraction.
 */
#include "machine/clock.h"

#include "machine/hooks.h"

int clockget(uint32_t* cell) {
  *cell = Clock60Count;
  return 0;
}

void clockset(const uint32_t* cell) {
  Clock60Count = *cell;
}

/*
 * Steps a 16-bit linear congruential generator, seeded from the clock on first use.
 */
#include "machine/random.h"

#include "machine/clock.h"

namespace {
// Loaded by ResetRandom().
bool seeded;
uint16_t seed;
}  // namespace

uint16_t rnd(uint16_t n) {
  if (!seeded) {
    uint32_t now = 0;
    clockget(&now);
    seed = uint16_t(now);
    seeded = true;
  }
  seed = uint16_t(seed * 39381u + 1u);
  // For n below 256 only h counts: seed 0x8000, n 10 gives 1280 >> 8 = 5.
  const uint32_t h = seed >> 8, l = seed & 0xFF;
  const uint32_t nh = n >> 8, nl = n & 0xFF;
  return uint16_t(h * nh + (((l * nh + h * nl) & 0xFFFF) >> 8));
}

void ResetRandom() {
  seeded = false;
  seed = 0;
}

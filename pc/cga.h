// Where the pixels of the four-colour graphics modes lie in the colour
// adapter's display memory: even pixel rows from offset 0, odd rows from
// 0x2000, 80 bytes (320 two-bit pixels) a row. A hardware fact that the
// program, the virtual PC and the tests all rely on.
#pragma once

#include <cstdint>

namespace pc {

constexpr uint16_t kCgaSegment = 0xB800;
constexpr uint16_t kCgaOddRowBank = 0x2000;
constexpr int kCgaBytesPerRow = 80;

// Offset of byte column bx (0-79, four pixels each) of pixel row y (0-199).
constexpr uint16_t cga_offset(int y, int bx = 0) {
  return uint16_t((y & 1) * kCgaOddRowBank + (y >> 1) * kCgaBytesPerRow + bx);
}

}  // namespace pc

// Horizontal pixel runs written straight into display memory, and the
// frames, bars and drop shadows built from them.
#include "screen/lines.h"

#include <cstdint>

#include "files/errors.h"
#include "pc/cga.h"
#include "pc/pc.h"

namespace {

constexpr int kScreenPixels = 320;
constexpr int kLineRows = 192;

}  // namespace

// Draws one horizontal line; refuses (error 10) one that does not fit.
void grline(int x, int y, int length, int colour) {
  const int start = 2 * uint8_t(x);
  const int count = 2 * uint8_t(length);
  const int row = uint8_t(y);
  if (count == 0 || row >= kLineRows || start + count > kScreenPixels) {
    LastError = kErrLine;
    errshow(kErrLine, "(grline)");
    return;
  }
  uint8_t* screen = pc::ram(pc::kCgaSegment, 0, 0x4000);
  if (screen) {
    uint8_t* line = screen + pc::cga_offset(row);
    const uint8_t pattern = uint8_t((colour & 3) * 0x55);
    int pixel = start;
    const int end = start + count;
    while (pixel < end) {
      if ((pixel & 3) == 0 && end - pixel >= 4) {
        line[pixel / 4] = pattern;
        pixel += 4;
        continue;
      }
      const uint8_t mask = uint8_t(0xC0 >> (2 * (pixel & 3)));
      line[pixel / 4] = uint8_t((line[pixel / 4] & ~mask) | (pattern & mask));
      ++pixel;
    }
  }
  LastError = 0;
}

// Draws a rectangle outline whose sides are two pixels wide.
void DrawFrame(int x, int y, int width, int height, int colour) {
  grline(x, y, width, colour);
  for (int r = y; r <= y + height; ++r) {
    grline(x, r, 1, colour);
    grline(x + width - 1, r, 1, colour);
  }
  grline(x, y + height, width, colour);
}

// Fills height + 1 rows of a rectangle.
void FillBar(int x, int y, int width, int height, int colour) {
  for (int r = y; r <= y + height; ++r) grline(x, r, width, colour);
}

// Draws a framed box with an L-shaped drop shadow below and to its right.
void ShadowBox(int x, int y, int width, int height, int outline, int shadow) {
  DrawFrame(x, y, width, height, outline);
  FillBar(x + 3, y + height + 3, width, 2, shadow);
  FillBar(x + width + 1, y + 4, 2, height - 2, shadow);
}

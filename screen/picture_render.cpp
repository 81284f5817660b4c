// Painting runs of a picture into the selected drawing surface: each run
// repeats one 8-pixel pattern down a column, carrying on at the top of the
// next column when the current one is full.
#include "screen/picture_render.h"

#include <array>

#include "pc/pc.h"

namespace {

constexpr int32_t kOddBank = 0x2000;
constexpr int32_t kBytesPerRow = 80;
constexpr int32_t kSurfaceBytes = 0x4000;  // the display memory's 16 KB
constexpr int kScreenRows = 200;

struct Surface {
  uint16_t segment;
  uint16_t offset;
};
// Entry 0 is unused; entry 1 is the display memory.
constexpr Surface kSurfaces[] = {{0, 0}, {0xB800, 0}};
constexpr int kSurfaceCount = int(sizeof kSurfaces / sizeof kSurfaces[0]);

int CurrentSurface = 0;

// The display word of each pattern: every picture pixel doubled, the first
// two in the low byte, the last two in the high byte.
constexpr std::array<uint16_t, 256> MakeDisplayWords() {
  std::array<uint16_t, 256> words{};
  for (int p = 0; p < 256; ++p) {
    int doubled = 0;
    for (int i = 0; i < 4; ++i) {
      const int pixel = (p >> (6 - 2 * i)) & 3;
      doubled = (doubled << 4) | pixel << 2 | pixel;
    }
    words[size_t(p)] = uint16_t(((doubled >> 8) & 0xFF) | (doubled & 0xFF) << 8);
  }
  return words;
}
constexpr std::array<uint16_t, 256> kDisplayWords = MakeDisplayWords();

// Paints k rows of one pattern and moves the cursor down by k rows. Pixels
// that fall below the screen or off its right edge are not written, so a
// picture too big for its place is cut off instead of wrapping round.
void PaintRows(uint8_t* surface, PictureCursor& c, uint8_t pattern, int k) {
  const uint16_t word = kDisplayWords[pattern];
  for (; k > 0; --k) {
    if (c.row < kScreenRows) {
      if (c.column_byte < kBytesPerRow) surface[c.write] = uint8_t(word);
      if (c.column_byte + 1 < kBytesPerRow) surface[c.write + 1] = uint8_t(word >> 8);
    }
    c.write = (c.write ^ kOddBank) + (c.parity ? kBytesPerRow : 0);
    c.parity ^= 1;
    ++c.row;
  }
}

}  // namespace

int SelectDrawingSurface(int n) {
  if (n < 1 || n >= kSurfaceCount) return 0;
  CurrentSurface = n;
  return n;
}

void ResetDrawingSurface() {
  CurrentSurface = 0;
}

void RenderPiece(const uint8_t* piece, size_t available, int xs, int ys, bool continuing,
                 PictureCursor& c) {
  if (CurrentSurface == 0) return;
  const Surface& s = kSurfaces[CurrentSurface];
  uint8_t* surface = pc::ram(s.segment, s.offset, size_t(kSurfaceBytes));
  if (!surface) return;
  const size_t announced = size_t(piece[0] | piece[1] << 8);
  const size_t readable = available * 2 / 3;
  const size_t count = announced < readable ? announced : readable;
  const int height = piece[2];
  const uint8_t* runs = piece + 4;
  if (!continuing) {
    c.column_top = kOddBank * (ys % 2) + kBytesPerRow * (ys / 2) + xs / 2;
    c.write = c.column_top;
    c.parity = ys % 2;
    c.start_parity = c.parity;
    c.rows_left = height;
    c.row = ys;
    c.top_row = ys;
    c.column_byte = xs / 2;
  }
  if (height == 0) return;  // a column without rows can hold nothing
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* group = runs + 3 * (i / 2);
    const uint8_t pattern = (i % 2) ? group[2] : group[0];
    int run = (i % 2) ? (group[1] & 0x0F) : (group[1] >> 4);
    while (run > 0) {
      if (run < c.rows_left) {
        PaintRows(surface, c, pattern, run);
        c.rows_left -= run;
        run = 0;
      } else {
        PaintRows(surface, c, pattern, c.rows_left);
        run -= c.rows_left;
        c.column_top += 2;
        c.write = c.column_top;
        c.parity = c.start_parity;
        c.rows_left = height;
        c.row = c.top_row;
        c.column_byte += 2;
        if (c.column_byte >= kBytesPerRow) return;  // the rest lies off the screen
      }
    }
  }
}

void SetPictureColours(int palette, int background) {
  pc::Regs r;
  r.ax = 0x0B00;
  r.bx = uint16_t(background & 0xFF);  // BH = 0: background
  pc::intr(0x10, r);
  r = pc::Regs{};
  r.ax = 0x0B00;
  r.bx = uint16_t(0x0100 | (palette & 0xFF));  // BH = 1: palette
  pc::intr(0x10, r);
}

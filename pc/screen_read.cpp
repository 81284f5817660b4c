// Reading the screen back for front-ends and tests: the four-colour frame
// with its RGB colours, and the character cells recognised by their glyphs.
#include <array>
#include <cstring>
#include <utility>

#include "pc/video.h"

namespace pc {

const uint32_t kCgaRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                              0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                              0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

namespace {

using detail::adapter;

// Each byte of display memory split into its four pixels, leftmost first.
constexpr std::array<std::array<uint8_t, 4>, 256> kPixels = [] {
  std::array<std::array<uint8_t, 4>, 256> t{};
  for (int b = 0; b < 256; ++b)
    for (int i = 0; i < 4; ++i) t[size_t(b)][size_t(i)] = uint8_t((b >> (6 - 2 * i)) & 3);
  return t;
}();

// Each byte of display memory split into the high bits (upper nibble) and
// low bits (lower nibble) of its four pixels, leftmost pixel first.
constexpr std::array<uint8_t, 256> kPlanes = [] {
  std::array<uint8_t, 256> t{};
  for (int b = 0; b < 256; ++b) {
    int hi = 0, lo = 0;
    for (int i = 0; i < 4; ++i) {
      hi = hi << 1 | ((b >> (7 - 2 * i)) & 1);
      lo = lo << 1 | ((b >> (6 - 2 * i)) & 1);
    }
    t[size_t(b)] = uint8_t(hi << 4 | lo);
  }
  return t;
}();

// Glyph recognition: an open-addressed table from a cell's 64-pixel mask
// (top row in the high byte, leftmost pixel in bit 7 of each row) to a code.
constexpr int kSlots = 512;
struct GlyphIndex {
  uint64_t key[kSlots];
  uint8_t code[kSlots];
  uint8_t upper[128][8];  // the shapes at vector 1Fh the index was built from
  bool built;
};
GlyphIndex glyph_index{};

// The slot a mask hashes to first.
inline int slot_of(uint64_t mask) {
  return int((mask * 0x9E3779B97F4A7C15ull) >> 55);
}

// The 64-bit mask of an 8-row shape.
uint64_t mask_of(const uint8_t rows[8]) {
  uint64_t m = 0;
  for (int i = 0; i < 8; ++i) m = m << 8 | rows[i];
  return m;
}

// Adds a shape to the index unless it is blank or already known.
void index_shape(const uint8_t rows[8], uint8_t code) {
  uint64_t m = mask_of(rows);
  if (m == 0) return;
  for (int s = slot_of(m);; s = (s + 1) & (kSlots - 1)) {
    if (glyph_index.key[s] == m) return;
    if (glyph_index.key[s] == 0) {
      glyph_index.key[s] = m;
      glyph_index.code[s] = code;
      return;
    }
  }
}

// The code whose shape is the mask, or 0 when none is.
uint8_t look_up(uint64_t mask) {
  if (mask == 0) return 0;
  for (int s = slot_of(mask);; s = (s + 1) & (kSlots - 1)) {
    if (glyph_index.key[s] == mask) return glyph_index.code[s];
    if (glyph_index.key[s] == 0) return 0;
  }
}

// Brings the index up to date with the table at vector 1Fh (rebuilt only
// when the table's shapes have changed). ROM shapes win over equal ones.
void refresh_index() {
  uint8_t upper[128][8];
  for (int c = 128; c < 256; ++c) detail::glyph_shape(uint8_t(c), upper[c - 128]);
  if (glyph_index.built && std::memcmp(upper, glyph_index.upper, sizeof upper) == 0) return;
  glyph_index = GlyphIndex{};
  std::memcpy(glyph_index.upper, upper, sizeof upper);
  for (int c = 0x21; c <= 0x7E; ++c) index_shape(detail::kRomFont[c], uint8_t(c));
  for (int c = 128; c < 256; ++c) index_shape(upper[c - 128], uint8_t(c));
  glyph_index.built = true;
}

// Recognises the cell at (row, column) with an up-to-date index: its code
// and colours as read_cells() reports them.
Cell recognise_cell(int row, int column) {
  const uint8_t* cga = detail::cga_memory();
  uint64_t hi = 0, lo = 0;
  for (int i = 0; i < 8; ++i) {
    int y = row * 8 + i;
    const uint32_t off = cga_offset(y, column * 2);
    uint8_t a = kPlanes[cga[off]], b = kPlanes[cga[off + 1]];
    hi = hi << 8 | uint64_t((a & 0xF0) | (b >> 4));
    lo = lo << 8 | uint64_t((a & 0x0F) << 4 | (b & 0x0F));
  }
  uint64_t masks[4] = {~hi & ~lo, ~hi & lo, hi & ~lo, hi & lo};
  int found[2] = {0, 0}, n = 0;
  for (int c = 0; c < 4; ++c) {
    if (masks[c] == 0) continue;
    if (n == 2) return Cell{0, 0, 0};
    found[n++] = c;
  }
  if (n == 1) return Cell{' ', uint8_t(found[0]), uint8_t(found[0])};
  int ink = found[1], paper = found[0];
  uint8_t code = look_up(masks[ink]);
  if (code == 0) {
    std::swap(ink, paper);
    code = look_up(masks[ink]);
  }
  if (code == 0) return Cell{0, 0, 0};
  return Cell{code, uint8_t(ink), uint8_t(paper)};
}

// The code a cell shows, ' ' when none.
uint8_t recognise(int row, int column) {
  uint8_t code = recognise_cell(row, column).code;
  return code ? code : ' ';
}

// UTF-8 forms of the box shapes 128 to 140.
constexpr const char* kBoxText[13] = {"█", "┌", "─", "┐", "│", "┘", "└",
                                      "╔", "═", "╗", "║", "╝", "╚"};

}  // namespace

void read_frame(Frame& f) {
  detail::VideoState s = detail::video_state();
  if (!detail::four_colour_mode(s.mode)) {
    std::memset(f.pixel, 0, sizeof f.pixel);
    for (uint32_t& c : f.rgb) c = 0;
    return;
  }
  f.rgb[0] = kCgaRgb[s.background & 15];
  int first = (s.palette ? 3 : 2) + (s.intensity ? 8 : 0);
  for (int i = 1; i < 4; ++i) f.rgb[i] = kCgaRgb[first + 2 * (i - 1)];
  const uint8_t* cga = detail::cga_memory();
  for (int y = 0; y < 200; ++y) {
    const uint8_t* src = cga + cga_offset(y);
    uint8_t* dst = f.pixel[y];
    for (int b = 0; b < kCgaBytesPerRow; ++b) std::memcpy(dst + 4 * b, kPixels[src[b]].data(), 4);
  }
}

uint8_t cell_char(int row, int column) {
  if (!detail::four_colour_mode(adapter.mode) || row < 0 || row >= detail::kTextRows ||
      column < 0 || column >= 40)
    return ' ';
  refresh_index();
  return recognise(row, column);
}

void read_cells(Cell (&cells)[25][40]) {
  if (!detail::four_colour_mode(adapter.mode)) {
    for (auto& line : cells)
      for (Cell& c : line) c = Cell{' ', 0, 0};
    return;
  }
  refresh_index();
  for (int row = 0; row < 25; ++row)
    for (int column = 0; column < 40; ++column) cells[row][column] = recognise_cell(row, column);
}

std::string screen_text() {
  std::string text;
  text.reserve(25 * 41 * 3);
  bool graphics = detail::four_colour_mode(adapter.mode);
  if (graphics) refresh_index();
  for (int row = 0; row < detail::kTextRows; ++row) {
    for (int column = 0; column < 40; ++column) {
      uint8_t code = graphics ? recognise(row, column) : ' ';
      if (code >= 0x20 && code <= 0x7E) {
        text += char(code);
      } else if (code >= 128 && code <= 140) {
        text += kBoxText[code - 128];
      } else {
        text += '?';
      }
    }
    text += '\n';
  }
  return text;
}

}  // namespace pc

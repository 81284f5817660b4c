// Drawing into colour display memory for the BIOS video service: character
// cells and scrolling in the text and four-colour modes, and single pixels.
#include <array>
#include <cstring>

#include "pc/video.h"

namespace pc::detail {

namespace {

// Each bit of a glyph row widened to a two-bit pixel of all ones.
constexpr std::array<uint16_t, 256> kWiden = [] {
  std::array<uint16_t, 256> t{};
  for (int b = 0; b < 256; ++b)
    for (int i = 0; i < 8; ++i)
      if (b & (0x80 >> i)) t[size_t(b)] = uint16_t(t[size_t(b)] | (0xC000 >> (2 * i)));
  return t;
}();

// Byte offset of pixel row y (0-199) and byte column bx (0-79).
inline uint32_t pixel_row_offset(int y, int bx) {
  return cga_offset(y, bx);
}

// The text page's base offset and size in bytes, or false when it does not exist.
bool text_page(int page, uint32_t& base, uint32_t& size) {
  size = adapter.columns == 40 ? 0x800 : 0x1000;
  base = uint32_t(page) * size;
  return adapter.mode != 7 && page >= 0 && base + size <= kCgaSize;
}

// Draws a run of 8 x 8 cells of one shape in the four-colour modes, columns
// first..end-1 of a cell row: each pixel row of the shape is widened once and
// laid along the run (a pixel row's bytes are contiguous).
void draw_graphics_cells(int row, int first, int end, const uint8_t shape[8], uint8_t colour) {
  uint8_t* cga = cga_memory();
  uint16_t pattern = uint16_t((colour & 3) * 0x5555);
  bool exclusive = colour & 0x80;
  for (int i = 0; i < 8; ++i) {
    uint8_t* at = cga + pixel_row_offset(row * 8 + i, first * 2);
    uint16_t bits = kWiden[shape[i]] & pattern;
    const uint8_t high = uint8_t(bits >> 8), low = uint8_t(bits);
    for (int c = first; c < end; ++c, at += 2) {
      if (exclusive) {
        at[0] ^= high;
        at[1] ^= low;
      } else {
        at[0] = high;
        at[1] = low;
      }
    }
  }
}

// Copies the pixel rows of cell row `from` to cell row `to`, columns left..right.
void copy_graphics_row(int from, int to, int left, int right) {
  uint8_t* cga = cga_memory();
  size_t len = size_t(right - left + 1) * 2;
  for (int i = 0; i < 8; ++i)
    std::memmove(cga + pixel_row_offset(to * 8 + i, left * 2),
                 cga + pixel_row_offset(from * 8 + i, left * 2), len);
}

// Fills the pixel rows of a cell row, columns left..right, with one colour.
void fill_graphics_row(int row, int left, int right, uint8_t colour) {
  uint8_t* cga = cga_memory();
  size_t len = size_t(right - left + 1) * 2;
  for (int i = 0; i < 8; ++i)
    std::memset(cga + pixel_row_offset(row * 8 + i, left * 2), (colour & 3) * 0x55, len);
}

// Copies text cells of row `from` to row `to`, columns left..right.
void copy_text_row(uint32_t base, int from, int to, int left, int right) {
  uint8_t* cga = cga_memory();
  std::memmove(cga + base + uint32_t((to * adapter.columns + left) * 2),
               cga + base + uint32_t((from * adapter.columns + left) * 2),
               size_t(right - left + 1) * 2);
}

// Blanks text cells of a row, columns left..right, with an attribute.
void fill_text_row(uint32_t base, int row, int left, int right, uint8_t attribute) {
  uint8_t* cell = cga_memory() + base + uint32_t((row * adapter.columns + left) * 2);
  for (int c = left; c <= right; ++c, cell += 2) {
    cell[0] = ' ';
    cell[1] = attribute;
  }
}

}  // namespace

void glyph_shape(uint8_t code, uint8_t rows[8]) {
  if (code < 128) {
    std::memcpy(rows, kRomFont[code], 8);
    return;
  }
  FarPtr table = get_vector(0x1F);
  if (table.seg == 0 && table.off == 0) {
    std::memset(rows, 0, 8);
    return;
  }
  uint16_t off = uint16_t(table.off + (code - 128) * 8);
  for (int i = 0; i < 8; ++i) rows[i] = peekb(table.seg, uint16_t(off + i));
}

void draw_chars(int page, int row, int column, uint8_t code, uint8_t colour, int n,
                bool set_attribute) {
  if (n <= 0 || row < 0 || column < 0) return;
  if (four_colour_mode(adapter.mode)) {
    if (row >= kTextRows) return;
    uint8_t shape[8];
    glyph_shape(code, shape);
    int end = column + n < adapter.columns ? column + n : adapter.columns;
    draw_graphics_cells(row, column, end, shape, colour);
    return;
  }
  uint32_t base = 0, size = 0;
  if (!text_mode(adapter.mode) || !text_page(page, base, size)) return;
  // Text modes write the run on, row after row, up to the end of the page.
  uint32_t cells = uint32_t(adapter.columns) * kTextRows;
  uint32_t first = uint32_t(row) * adapter.columns + uint32_t(column);
  uint8_t* cga = cga_memory() + base;
  for (uint32_t i = first; i < cells && i < first + uint32_t(n); ++i) {
    cga[i * 2] = code;
    if (set_attribute) cga[i * 2 + 1] = colour;
  }
}

void scroll_cells(int lines, uint8_t fill, int top, int left, int bottom, int right) {
  bool graphics = four_colour_mode(adapter.mode);
  uint32_t base = 0, size = 0;
  if (!graphics && (!text_mode(adapter.mode) || !text_page(0, base, size))) return;
  if (bottom > kTextRows - 1) bottom = kTextRows - 1;
  if (right > adapter.columns - 1) right = adapter.columns - 1;
  if (top > bottom || left > right) return;
  int height = bottom - top + 1;
  int count = lines < 0 ? -lines : lines;
  if (count == 0 || count >= height) count = height;
  bool up = lines >= 0;
  for (int k = 0; k < height - count; ++k) {
    int to = up ? top + k : bottom - k;
    int from = up ? to + count : to - count;
    if (graphics) {
      copy_graphics_row(from, to, left, right);
    } else {
      copy_text_row(base, from, to, left, right);
    }
  }
  for (int k = 0; k < count; ++k) {
    int row = up ? bottom - k : top + k;
    if (graphics) {
      fill_graphics_row(row, left, right, fill);
    } else {
      fill_text_row(base, row, left, right, fill);
    }
  }
}

uint8_t text_attribute_at(int page, int row, int column) {
  uint32_t base = 0, size = 0;
  if (!text_page(page, base, size) || row < 0 || row >= kTextRows || column < 0 ||
      column >= adapter.columns)
    return 0x07;
  return cga_memory()[base + uint32_t((row * adapter.columns + column) * 2 + 1)];
}

void write_pixel(int x, int y, uint8_t colour) {
  if (!four_colour_mode(adapter.mode) || x < 0 || x >= 320 || y < 0 || y >= 200) return;
  uint8_t& byte = cga_memory()[pixel_row_offset(y, x >> 2)];
  int shift = 6 - 2 * (x & 3);
  uint8_t bits = uint8_t((colour & 3) << shift);
  if (colour & 0x80) {
    byte ^= bits;
  } else {
    byte = uint8_t((byte & ~(3 << shift)) | bits);
  }
}

uint8_t read_pixel(int x, int y) {
  if (!four_colour_mode(adapter.mode) || x < 0 || x >= 320 || y < 0 || y >= 200) return 0;
  return (cga_memory()[pixel_row_offset(y, x >> 2)] >> (6 - 2 * (x & 3))) & 3;
}

}  // namespace pc::detail

// Drawing the 40 x 25 screen with characters: cells that hold a glyph as
// that character in its colours, the others as block characters that
// approximate their pixels; and the bytes that bring a terminal from one
// such picture to the next.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/host.h"

namespace frontend {

// Where the screen sits in a terminal of columns x rows: each screen cell
// as scale_x x scale_y terminal cells, the top left corner at (left, top).
struct TermLayout {
  int columns = 80, rows = 25;
  int scale_x = 1, scale_y = 1;
  int left = 0, top = 0;
};

// The largest layout that fits the terminal, cells about as wide as tall
// on the old monitor; a terminal smaller than 40 x 25 shows the top left.
TermLayout fit_layout(int columns, int rows);

// One terminal cell: a character in fg on bg (0xRRGGBB).
struct TermCell {
  char32_t ch = ' ';
  uint32_t fg = 0, bg = 0;
  bool operator==(const TermCell&) const = default;
};

// The screen as terminal cells, 40 * scale_x wide and 25 * scale_y high.
struct TermPicture {
  int width = 0, height = 0;
  std::vector<TermCell> cells;  // row after row
  const TermCell& at(int x, int y) const { return cells[size_t(y) * size_t(width) + size_t(x)]; }
};

// Draws the screen (its pixels and its recognised cells) at this scale.
void render_screen(const pc::Frame& frame, const pc::Cell (&cells)[25][40], int scale_x,
                   int scale_y, TermPicture& out);

// Appends to out the bytes that turn the terminal showing `shown` into
// showing `now` (everything when shown has another size), in 24-bit
// colour, leaving the colours as they were set last.
void emit_changes(const TermPicture& now, const TermPicture& shown, const TermLayout& layout,
                  std::string& out);

// Appends the UTF-8 form of a character.
void append_utf8(char32_t ch, std::string& out);

}  // namespace frontend

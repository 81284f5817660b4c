// The colour graphics adapter and its BIOS, shared by the video files: the
// adapter's registers, display memory, cursor positions and cell drawing.
#pragma once

#include <cstdint>

#include "pc/cga.h"
#include "pc/internal.h"

namespace pc::detail {

// The adapter's registers, part of the machine state.
inline Adapter& adapter = machine.adapter;

constexpr int kTextRows = 25;
constexpr uint32_t kCgaSize = 0x4000;  // 16 KiB of display memory

// The 16 KiB of colour display memory.
uint8_t* cga_memory();

// Whether the mode is one of the 320 x 200 four-colour modes (4 and 5).
inline bool four_colour_mode(uint8_t mode) {
  return mode == 4 || mode == 5;
}
// Whether the mode keeps character/attribute words (0-3 and 7).
inline bool text_mode(uint8_t mode) {
  return mode <= 3 || mode == 7;
}

// Cursor position of a display page (0-7) from the BIOS data area.
void get_cursor(int page, int& row, int& column);
void set_cursor(int page, int row, int column);

// The 8 pixel rows of a character: codes 0-127 from ROM, 128-255 from the
// table that vector 1Fh points at (blank when the vector is 0:0).
void glyph_shape(uint8_t code, uint8_t rows[8]);

// Draws n copies of a character from cell (row, column) to the right in the
// current mode; cells off the screen (or off the page) are not drawn.
// Graphics: colour bits 0-1, bit 7 exclusive-or. Text: with attribute when
// set_attribute, else keeping the cells' attributes.
void draw_chars(int page, int row, int column, uint8_t code, uint8_t colour, int n,
                bool set_attribute);

// Moves a rectangle of cells up (lines > 0) or down (lines < 0); lines 0 or
// at least the height blanks it. The freed cells take fill (graphics: colour
// bits 0-1; text: attribute with blanks).
void scroll_cells(int lines, uint8_t fill, int top, int left, int bottom, int right);

// The attribute of the text cell under a page's cursor (7 when none).
uint8_t text_attribute_at(int page, int row, int column);

// Pixel access in the four-colour modes; out-of-range pixels are ignored (read 0).
void write_pixel(int x, int y, uint8_t colour);
uint8_t read_pixel(int x, int y);

}  // namespace pc::detail

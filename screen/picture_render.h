// The run painter shared by the file and memory paths of the picture code.
#pragma once

#include <cstddef>
#include <cstdint>

// Where the painter stands inside a picture: kept from one piece to the next.
struct PictureCursor {
  int32_t write;       // byte offset of the next row in the surface
  int32_t column_top;  // byte offset of the current column's first row
  int parity;          // 1 while the write position is on an odd row
  int start_parity;    // the parity of every column's first row
  int rows_left;       // rows still free in the current column
  int row;             // the screen row of the write position
  int top_row;         // the screen row of every column's first row
  int column_byte;     // the byte within a screen row of the current column
};

// Selects drawing surface n (1 is the display memory); 0 if there is none.
int SelectDrawingSurface(int n);

// Paints a piece: a 4-byte header (count, height, width) followed by
// `available` bytes of packed runs, at screen column xs (units of two pixels)
// and row ys. A fresh piece starts the picture; a continuing one carries on
// where the last one stopped. Runs beyond the available bytes are not read.
void RenderPiece(const uint8_t* piece, size_t available, int xs, int ys, bool continuing,
                 PictureCursor& cursor);

// Sets the background colour and then the palette through the video BIOS.
void SetPictureColours(int palette, int background);

// No surface selected (load state).
void ResetDrawingSurface();

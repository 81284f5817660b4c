// The window table: opening, closing, clearing and the cursor of the eight
// text windows, and the screen set-up that precedes them.
#include "screen/windows.h"

#include <cstring>

#include "files/errors.h"
#include "machine/detect.h"
#include "pc/pc.h"

WindowRecord WindowTable[kWindowCount];
TextLayoutLog* LayoutLog;

// Returns every entry to its load state: free, all fields 0.
void ResetWindows() {
  std::memset(WindowTable, 0, sizeof WindowTable);
  LayoutLog = nullptr;
}

// Looks up an open window; handles out of range or of closed windows give nullptr.
WindowRecord* OpenWindowRecord(int wn) {
  if (wn < 1 || wn > kWindowCount) return nullptr;
  WindowRecord* w = &WindowTable[wn - 1];
  return (w->flags & kWinInUse) ? w : nullptr;
}

// Sets one colour register of the four-colour mode through the video BIOS.
static void SetColourRegister(int which, int value) {
  pc::Regs r;
  r.ax = 0x0B00;
  r.set_bh(uint8_t(which));
  r.set_bl(uint8_t(value));
  pc::intr(0x10, r);
}

// Frees all windows, detects the machine, sets the graphics mode and colours.
void txsetup(int background, int palette) {
  ResetWindows();
  LastError = 0;
  machdetect();
  vidmode(4);
  SetColourRegister(0, background);
  SetColourRegister(1, palette);
}

// Opens a window on a pixel rectangle (multiples of 8); 0 when the table is full.
int txini(int x, int y, int width, int height, int colour, int option) {
  int slot = 0;
  while (slot < kWindowCount && (WindowTable[slot].flags & kWinInUse)) ++slot;
  if (slot == kWindowCount) {
    LastError = kErrTooManyWn;
    return 0;
  }
  WindowRecord& w = WindowTable[slot];
  w.left = uint8_t(x / 8);
  w.top = uint8_t(y / 8);
  w.right = uint8_t((x + width) / 8 - 1);
  w.bottom = uint8_t((y + height) / 8 - 1);
  w.last_row = uint8_t(height / 8 - 1);
  w.last_col = uint8_t(width / 8 - 1);
  w.cur_row = 0;
  w.cur_col = 0;
  w.colour = int16_t(colour);
  w.flags = uint16_t(option | kWinInUse);
  LastError = 0;
  return slot + 1;
}

// Frees a window's entry; what it shows stays on the screen.
void txclose(int wn) {
  if (WindowRecord* w = OpenWindowRecord(wn)) w->flags &= uint16_t(~kWinInUse);
}

// Fills every cell of a window with blanks in its colour.
void txclear(int wn) {
  WindowRecord* w = OpenWindowRecord(wn);
  if (!w) return;
  for (int r = 0; r <= w->last_row; ++r)
    txcell(' ', w->colour, w->top + r, w->left, w->last_col + 1);
}

// Moves a window's cursor; the next output continues from there.
void txsetcur(int wn, int row, int column) {
  WindowRecord* w = OpenWindowRecord(wn);
  if (!w) return;
  w->cur_row = uint8_t(row);
  w->cur_col = uint8_t(column);
  w->flags |= kWinContinue;
}

// Reports a window's cursor.
void txgetcur(int wn, int* row, int* column) {
  WindowRecord* w = OpenWindowRecord(wn);
  if (!w) return;
  if (row) *row = w->cur_row;
  if (column) *column = w->cur_col;
}

// Lets the next output continue on the cursor's line.
void txcont(int wn) {
  if (WindowRecord* w = OpenWindowRecord(wn)) w->flags |= kWinContinue;
}

// Opens a window given in cells rather than pixels.
int OpenCellWindow(int column, int row, int width, int height, int colour, int option) {
  return txini(column * 8, row * 8, width * 8, height * 8, colour, option);
}

// Clears a window and puts its cursor at the top-left cell.
void ClearHome(int wn) {
  txclear(wn);
  txsetcur(wn, 0, 0);
}

// Blanks text rows 0 to 23; the error line on row 24 is left alone.
void ClearScreen() {
  int wn = OpenCellWindow(0, 0, 40, 24, 0, 0);
  if (wn == 0) {
    // Every entry is taken: clear the same rows without a window.
    for (int r = 0; r < 24; ++r) txcell(' ', 0, r, 0, 40);
    return;
  }
  txclear(wn);
  txclose(wn);
}

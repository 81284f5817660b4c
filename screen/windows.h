// Text windows on the 320 x 200 four-colour screen: at most eight, each with
// its own cursor, colour and "<more>" paging.
#pragma once

#include <cstdint>

// Colour attributes: bits 0-1 the colour, 8 inverse, 128 exclusive-or.
constexpr int kInverse = 8;
constexpr int kXor = 128;

// Window flags.
constexpr uint16_t kWinInUse = 0x01;
constexpr uint16_t kWinPagingActive = 0x10;
constexpr uint16_t kWinContinue = 0x20;
constexpr uint16_t kWinKeepPaging = 0x40;

constexpr int kWindowCount = 8;

struct WindowRecord {
  uint8_t left, top, right, bottom;  // absolute cells
  uint8_t cur_row, cur_col;          // relative to the top-left cell
  uint8_t last_row, last_col;        // height - 1, width - 1
  int16_t paging_count;
  int16_t colour;
  uint16_t flags;
};
extern WindowRecord WindowTable[kWindowCount];

// Glyphs of the character codes 128 to 140, 8 bytes each, top row first.
constexpr int kGlyphFirst = 128;
constexpr int kGlyphCount = 13;
extern const uint8_t GlyphTable[kGlyphCount][8];
constexpr uint8_t kSolidBlock = 128;

void txsetup(int background, int palette);
int txini(int x, int y, int width, int height, int colour, int option);
void txclose(int wn);
void txclear(int wn);
void txsetcur(int wn, int row, int column);
void txgetcur(int wn, int* row, int* column);
void txcont(int wn);
void txputs(int wn, const char* text, int colour);
void txputsc(int wn, const char* text, int colour);
void txputsat(int wn, const char* text, int row, int column, int colour);
void txinvert(int wn, int row, int column, int count);
// A one-line box: blanks a row of the window and writes text on it from
// column indent, or further left when that is what makes it fit, never
// wrapping, scrolling or pausing; what is wider than the row is cut off.
// Returns whether the whole text shows.
bool txputline(int wn, const char* text, int row, int indent, int colour);
// The width of an open window in columns, 0 for a handle that is not open.
int txcolumns(int wn);
void txcell(int character, int attribute, int row, int column, int count);
void txstring(const char* text, int attribute, int row, int column);

int OpenCellWindow(int column, int row, int width, int height, int colour, int option);
void ClearHome(int wn);
void ClearScreen();

// Where txputs drew each character but blanks, in drawing order, while a log is set:
// the lesson checker compares two drawings of one text, and counts the lines
// that scrolled away with and without a "<more>" pause.
struct TextLayoutLog {
  static constexpr int kMost = 512;
  int16_t count;
  uint16_t at[kMost];  // row * 256 + column, relative to the window
  int16_t scrolls;     // lines scrolled away
  int16_t pauses;      // "<more>" pauses among them
};
extern TextLayoutLog* LayoutLog;

// Frees every window entry and forgets their paging counts (load state).
void ResetWindows();
// The record of the open window wn, or nullptr for a handle that is not open.
WindowRecord* OpenWindowRecord(int wn);

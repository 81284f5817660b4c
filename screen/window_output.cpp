// Output into the text windows: cell runs and strings through the video
// BIOS, word-wrapped text with "<more>" paging, scrolling and inversion.
#include <cstdint>

#include "machine/keyboard.h"
#include "pc/pc.h"
#include "screen/windows.h"

namespace {

constexpr uint16_t kDisplaySeg = 0xB800;
constexpr char kMorePrompt[] = "<more>";
constexpr int kMoreLength = 6;

// Places the BIOS cursor of display page 0.
void SetCursor(int row, int column) {
  pc::Regs r;
  r.ax = 0x0200;
  r.set_dh(uint8_t(row));
  r.set_dl(uint8_t(column));
  pc::intr(0x10, r);
}

// Writes a character count times from the cursor with BIOS colour bl.
void WriteCells(uint8_t character, uint8_t bl, int count) {
  pc::Regs r;
  r.ax = uint16_t(0x0900 | character);
  r.set_bl(bl);
  r.cx = uint16_t(count);
  pc::intr(0x10, r);
}

// One word of a text: its characters from start, how many leading blanks
// it has, and where the following word begins.
struct Word {
  const char* start;
  int len;
  int lead;
  const char* next;
};

// Splits the next word off p; len 0 means the text is used up.
Word txword(const char* p) {
  Word w{p, 0, 0, p};
  int i = 0;
  while (p[i] == ' ') ++i;
  w.lead = i;
  bool seen_nonblank = false;
  for (;;) {
    char c = p[i];
    if (c == '\0') break;
    if (c == '\n') {
      // A newline before any non-blank ends the word and belongs to it.
      if (!seen_nonblank) ++i;
      break;
    }
    if (c == ' ') break;
    seen_nonblank = true;
    ++i;
  }
  w.len = i;
  w.next = p + i;
  return w;
}

// Moves a window's contents up one line and blanks its bottom row.
void txscroll(const WindowRecord& w) {
  if (w.last_row > 0) {
    pc::Regs r;
    r.ax = 0x0601;
    r.set_ch(w.top);
    r.set_cl(w.left);
    r.set_dh(w.bottom);
    r.set_dl(w.right);
    pc::intr(0x10, r);
  }
  txcell(' ', w.colour, w.bottom, w.left, w.last_col + 1);
}

// Starts a new line; at the bottom it scrolls, pausing with "<more>" first
// when as many lines have scrolled away as the reader had seen.
void txnewline(WindowRecord& w) {
  const int row = w.cur_row + 1;
  w.cur_col = 0;
  if (row <= w.last_row) {
    w.cur_row = uint8_t(row);
    return;
  }
  const int old = w.paging_count;
  if (old == 0 && (w.flags & kWinPagingActive)) {
    const int first = w.right - (kMoreLength - 1);
    // In the window's ink, or white where that ink is black, so it is seen.
    const int ink = (w.colour & 3) != 0 ? w.colour : 3;
    for (int i = 0; i < kMoreLength; ++i) txcell(kMorePrompt[i], ink, w.bottom, first + i, 1);
    keyflushwait();
    txcell(' ', w.colour, w.bottom, first, kMoreLength);
    w.paging_count = int16_t(row);
    if (LayoutLog) ++LayoutLog->pauses;
  }
  if (LayoutLog) ++LayoutLog->scrolls;
  if (old >= 0) --w.paging_count;
  txscroll(w);
  w.cur_row = w.last_row;
}

// Whether a word must move on so that the last six columns stay free for "<more>".
bool MoreRuleHolds(const WindowRecord& w, const Word& word, int len, int room) {
  return kMoreLength + len > room && *word.next != '\0' && w.paging_count == 0 &&
         w.cur_row == w.last_row;
}

}  // namespace

// Draws a character count times from an absolute cell, honouring inverse and exclusive-or.
void txcell(int character, int attribute, int row, int column, int count) {
  if (count <= 0) return;
  SetCursor(row, column);
  if (attribute & kInverse) {
    WriteCells(kSolidBlock, uint8_t(attribute & 3), count);
    if (character == ' ') return;
    SetCursor(row, column);
    WriteCells(uint8_t(character), uint8_t((attribute & 3) | kXor), count);
    return;
  }
  WriteCells(uint8_t(character), uint8_t(attribute), count);
}

// Draws a text from an absolute cell, one character at a time.
void txstring(const char* text, int attribute, int row, int column) {
  if (!text || !*text) return;
  int length = 0;
  while (text[length]) ++length;
  uint8_t bl = uint8_t(attribute);
  if (attribute & kInverse) {
    SetCursor(row, column);
    WriteCells(kSolidBlock, uint8_t(attribute & 3), length);
    bl = uint8_t((attribute & 3) | kXor);
  }
  for (int i = 0; i < length; ++i) {
    SetCursor(row, column + i);
    WriteCells(uint8_t(text[i]), bl, 1);
  }
}

// Writes word-wrapped text from a window's cursor; colour 0 means the window's colour.
void txputs(int wn, const char* text, int colour) {
  WindowRecord* w = OpenWindowRecord(wn);
  if (!w) return;
  if (!text) text = "";
  const int width = w->last_col + 1;
  int room;
  if (!(w->flags & kWinContinue) && w->cur_col != 0) {
    if (!(w->flags & kWinKeepPaging)) w->flags &= uint16_t(~kWinPagingActive);
    txnewline(*w);
    room = width;
  } else {
    room = width - w->cur_col;
  }
  if (colour == 0) colour = w->colour;
  if (w->paging_count < 0 || !(w->flags & kWinKeepPaging)) w->paging_count = w->cur_row;
  w->flags |= kWinPagingActive;
  bool wrapped = false;

  for (const char* p = text;;) {
    const Word word = txword(p);
    if (word.len == 0) break;
    const char* s = word.start;
    int len = word.len;
    int lead = word.lead;
    const bool must_move = (len > room && len <= width) || (len == width + 1 && lead == 1) ||
                           MoreRuleHolds(*w, word, len, room);
    if (must_move) {
      txnewline(*w);
      room = width;
      if (MoreRuleHolds(*w, word, len, room)) {
        txnewline(*w);
        if (w->last_row > 0) --w->cur_row;
      }
      if (lead == 1) {
        ++s;
        --len;
        lead = 0;  // the blank is gone; it must not be dropped twice
      }
      if (len == 1 && *s == '\n') len = 0;
    }
    if (wrapped && lead == 1) {
      wrapped = false;
      ++s;
      --len;
    }
    for (int i = 0; i < len; ++i) {
      if (s[i] == '\n') {
        txnewline(*w);
        room = width;
        continue;
      }
      txcell(uint8_t(s[i]), colour, w->top + w->cur_row, w->left + w->cur_col, 1);
      if (LayoutLog && s[i] != ' ' && LayoutLog->count < TextLayoutLog::kMost)
        LayoutLog->at[LayoutLog->count++] = uint16_t(w->cur_row * 256 + w->cur_col);
      --room;
      const int column = w->cur_col + 1;
      if (column > w->last_col) {
        txnewline(*w);
      } else {
        w->cur_col = uint8_t(column);
      }
      wrapped = (w->cur_col == 0);
      if (wrapped) room = width;
    }
    p = word.next;
  }
  w->flags &= uint16_t(~kWinContinue);
}

// Writes text and lets the next output continue on the same line.
void txputsc(int wn, const char* text, int colour) {
  txputs(wn, text, colour);
  txcont(wn);
}

// Places a text at a cell of a window, without wrapping or moving the cursor.
void txputsat(int wn, const char* text, int row, int column, int colour) {
  const WindowRecord* w = OpenWindowRecord(wn);
  if (!w || !text || !*text) return;
  if (colour == 0) colour = w->colour;
  txstring(text, colour, w->top + row, w->left + column);
}

bool txputline(int wn, const char* text, int row, int indent, int colour) {
  const WindowRecord* w = OpenWindowRecord(wn);
  if (!w || row < 0 || row > w->last_row) return false;
  if (!text) text = "";
  if (colour == 0) colour = w->colour;
  const int width = w->last_col + 1;
  int len = 0;
  while (text[len] != '\0' && text[len] != '\n') ++len;
  int column = indent < width - len ? indent : width - len;
  if (column < 0) column = 0;
  txcell(' ', colour, w->top + row, w->left, width);
  const int shown = len < width - column ? len : width - column;
  for (int i = 0; i < shown; ++i)
    txcell(uint8_t(text[i]), colour, w->top + row, w->left + column + i, 1);
  return shown == len && text[len] == '\0';
}

int txcolumns(int wn) {
  const WindowRecord* w = OpenWindowRecord(wn);
  return w ? w->last_col + 1 : 0;
}

// Inverts a run of cells in the colour found on the screen (or the window's colour).
void txinvert(int wn, int row, int column, int count) {
  const WindowRecord* w = OpenWindowRecord(wn);
  if (!w || count <= 0) return;
  const int r = w->top + row;
  const int c = w->left + column;
  SetCursor(r, c);
  int colour = w->colour;
  bool found = false;
  for (int k = 0; k < 4 && !found; ++k) {
    const int base = r * 320 + k * 80 + c * 2;
    for (int j = 0; j < 2 * count && !found; ++j) {
      const uint8_t b = pc::peekb(kDisplaySeg, uint16_t(base + j));
      if (b == 0) continue;
      for (int shift = 0; shift < 8; shift += 2) {
        if ((b >> shift) & 3) {
          colour = (b >> shift) & 3;
          break;
        }
      }
      found = true;
    }
  }
  WriteCells(kSolidBlock, uint8_t((colour & 3) | kXor), count);
}

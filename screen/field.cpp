// The one-line field editor (overwrite mode) and the classification of the
// keys that end an entry.
#include "screen/field.h"

#include <cstring>

#include "flow/runstate.h"
#include "machine/keyboard.h"
#include "machine/keys.h"
#include "screen/windows.h"

int16_t EditStart;
int16_t EditReplace;
char* EditMode;

namespace {

constexpr char kBlanks[] = "                                        ";  // 40 blanks
constexpr int kBlankCount = sizeof kBlanks - 1;

// The state of one editing run.
struct Edit {
  int wn, row, colour;
  char* text;
  int p;       // cursor position in the text
  int column;  // cursor column in the window
  int len;
  // A field wider than the window from its column on scrolls sideways: it
  // shows view characters from first, and is drawn whole at every key.
  int view = 0;  // 0 when the field fits
  int first = 0;
  int start = 0;  // the field's column
};

// Shows the part of a scrolling field around the cursor.
void ShowView(Edit& e) {
  if (e.p < e.first) e.first = e.p;
  if (e.p >= e.first + e.view) e.first = e.p - e.view + 1;
  char shown[kBlankCount + 1];
  int n = 0;
  for (; n < e.view && n < kBlankCount; ++n)
    shown[n] = e.first + n < e.len ? e.text[e.first + n] : ' ';
  shown[n] = '\0';
  txputsat(e.wn, shown, e.row, e.start, e.colour);
  e.column = e.start + e.p - e.first;
}

// Shows or hides the cursor by inverting its cell.
void ToggleCursor(const Edit& e) {
  txinvert(e.wn, e.row, e.column, 1);
}

// Removes k characters at the cursor and redraws the tail of the entry.
void DeleteAt(Edit& e, int k) {
  for (int left = e.view == 0 ? e.len - e.p : 0, at = e.column; left > 0;) {
    const int n = left < kBlankCount ? left : kBlankCount;
    txputsat(e.wn, kBlanks + (kBlankCount - n), e.row, at, e.colour);
    left -= n;
    at += n;
  }
  std::memmove(e.text + e.p, e.text + e.p + k, size_t(e.len - e.p - k + 1));
  e.len -= k;
  if (e.view == 0) txputsat(e.wn, e.text + e.p, e.row, e.column, e.colour);
}

}  // namespace

void ResetFieldEditor() {
  EditStart = 0;
  EditReplace = 0;
  EditMode = nullptr;
}

// Records an ending key in ExitRequested or KeyFlags; 1 when it is one.
int ClassifyKey(uint16_t code) {
  static constexpr uint16_t kFlagKeys[kKeyFlagCount] = {kKeyF1, kKeyF2, kKeyF3, kKeyF4, kKeyF5,
                                                        kKeyF6, kKeyF7, kKeyF8, kKeyUp, kKeyDown};
  if (code == kKeyEsc) {
    ExitRequested = 1;
    return 1;
  }
  for (int i = 0; i < kKeyFlagCount; ++i) {
    if (code == kFlagKeys[i]) {
      KeyFlags[i] = 1;
      return 1;
    }
  }
  return 0;
}

// Edits buffer in place until Enter (2) or an ending key (1).
int FieldEditor(int wn, int column, int row, char* buffer, int max_len, int colour) {
  if (!buffer) return 0;
  Edit e{wn, row, colour, buffer, 0, 0, int(std::strlen(buffer))};
  if (EditStart > e.len) EditStart = int16_t(e.len);
  e.p = EditStart < max_len - 1 ? EditStart : max_len - 1;
  if (EditMode != nullptr && (EditMode[0] == 'd' || EditMode[0] == 'j')) {
    e.p = e.len < max_len - 1 ? e.len : max_len - 1;
    EditStart = int16_t(e.p);
    EditMode[0] = EditMode[0] == 'd' ? 'c' : 'i';
  }
  bool replace = EditReplace != 0 && e.len > 0;
  EditReplace = 0;
  if (replace) e.p = e.len < max_len - 1 ? e.len : max_len - 1;
  if (e.p < 0) e.p = 0;
  e.column = column + e.p;
  e.start = column;
  if (const int room = txcolumns(wn) - column; max_len > room && room > 0) e.view = room;

  int status = 0;
  while (status == 0) {
    // Past the text the cell is left as it is, so the inverted cursor shows
    // against the field's own background whatever its colour.
    if (e.view != 0) ShowView(e);
    ToggleCursor(e);
    const uint16_t key = keyread();
    if (ClassifyKey(key)) {
      status = kFieldEndedByKey;
      break;
    }
    const uint8_t ch = uint8_t(key);
    const bool printable = ch >= 0x20 && ch <= 0x7A && key != kKeyEnter;
    if (replace && ch == ' ') {
      // A space bar pressed once too often after a message keeps the text.
      ToggleCursor(e);
      continue;
    }
    if (replace && printable) {
      // A new answer in place of the refused one: empty the field first.
      ToggleCursor(e);
      e.p = 0;
      e.column = column;
      DeleteAt(e, e.len);
    }
    if (key != kKeyEnter) replace = false;
    if (key == kKeyEnter) {
      status = kFieldEndedByEnter;
    } else if (key == kKeyLeft) {
      ToggleCursor(e);
      if (e.p > 0) --e.p, --e.column;
    } else if (key == kKeyRight) {
      ToggleCursor(e);
      if (e.p < e.len && e.p + 1 < max_len) ++e.p, ++e.column;
    } else if (key == kKeyBackspace) {
      ToggleCursor(e);
      if (e.p > 0) {
        --e.p, --e.column;
        DeleteAt(e, 1);
      }
    } else if (key == kKeyDel) {
      if (e.p < e.len) {
        DeleteAt(e, 1);
      } else {
        ToggleCursor(e);
      }
    } else if (key == kKeyEnd) {
      if (e.p < e.len) {
        DeleteAt(e, e.len - e.p);
      } else {
        ToggleCursor(e);
      }
    } else if (ch >= 0x20 && ch <= 0x7A && e.p < max_len) {
      e.text[e.p++] = char(ch);
      if (e.p - 1 == e.len) {
        e.text[e.p] = '\0';
        e.len = e.p;
      }
      const char shown[2] = {char(ch), '\0'};
      txputsat(wn, shown, row, e.column, colour);
      ++e.column;
      if (e.p == max_len) --e.p, --e.column;
    } else {
      ToggleCursor(e);
    }
  }
  ToggleCursor(e);
  return status;
}

// The grid commands of the script.
#include "lessons/gridscript.h"

#include <cstring>

#include "files/dsfile.h"
#include "lessons/faults.h"
#include "lessons/grid.h"
#include "lessons/lessonscreen.h"
#include "lessons/problem.h"
#include "lessons/script.h"
#include "screen/pictures.h"
#include "screen/windows.h"

namespace {

constexpr int kCellColour = 11;

bool IsLetterOrDigit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Whether a grid name is one of g01 to g11 (also g1 to g9).
bool NamesALayout(const char* name) {
  // Reads at most two digits and ignores the rest: "g5" gives 5, "g12" is refused. The caller has
  // already matched the 'g'.
  int number = 0, digits = 0;
  while (digits < 2 && name[1 + digits] >= '0' && name[1 + digits] <= '9')
    number = number * 10 + (name[1 + digits++] - '0');
  return digits > 0 && number >= 1 && number <= kGridLayouts;
}

}  // namespace

void SetGridPicture() {
  txclear(GridWindow);
  const uint16_t at = ScriptCursor;
  char name[kGridPictureName] = {};
  int length = 0;
  for (;;) {
    const char c = PeekScriptChar(ScriptCursor);
    // The mark that ends the name stays unread at the cursor; other characters that are not
    // letters or digits are skipped.
    if (c == '@' || c == '&' || c == '|') break;
    if (IsLetterOrDigit(c)) {
      // length counts on after name is full, so that a name over nine characters is noted below;
      // the rest of it is dropped.
      if (length < kGridPictureName - 1) name[length] = c;
      ++length;
    }
    NextScriptChar(&ScriptCursor);
  }
  if (length >= kGridPictureName) NoteScriptFault(kFaultGridName, at);
  if (LessonCheckMode) {
    if (const int file = dsopen(name, "r"))
      dsclose(file);
    else
      NoteScriptFault(kFaultPictureMissing, at);
  }
  ShowPicture(name, GridPictureX, GridPictureY);
  if (name[0] == 'g') {
    std::memcpy(GridPicture, name, sizeof GridPicture);
    GridLayout = int16_t(LayoutOfPicture(name));
    if (!NamesALayout(name)) NoteScriptFault(kFaultGridName, at);
  } else {
    // GridPicture keeps the last grid's name here; only the layout changes.
    GridLayout = 10;
  }
  EmptyCells();
}

void ClearGridCell(int n) {
  if (!CellInLayout(n)) return;
  const CellPlaceInfo place = CellPlace(n);
  char blanks[kGridCells * 2 + 1];
  const int width = place.width < int(sizeof blanks) - 1 ? place.width : int(sizeof blanks) - 1;
  std::memset(blanks, ' ', size_t(width));
  blanks[width] = '\0';
  txputsat(GridWindow, blanks, place.row, place.column, kCellColour);
  SetCellText("", n, 0);
}

void ClearGridEntries() {
  const int n = GridCellCount(GridLayout);
  // Keeps the top row and first column of a table: with n = 20 it starts at 6 and skips 10 and 15,
  // so cells 0 to 5 stay too. With n = 1 nothing is cleared.
  for (int i = n / 4 + 1; i <= n; ++i)
    if (i != n - n / 4 && i != n - n / 2) ClearGridCell(i);
}

void WriteCell(int n, const char* text, int centre) {
  if (!CellInLayout(n)) {
    NoteScriptFault(kFaultCellOutsideLayout, ScriptCursor);
    return;
  }
  // Empties the stored text first, since the new text is appended below, either to nothing or to
  // the centring blanks.
  ClearGridCell(n);
  CellPlaceInfo place = CellPlace(n);
  char shown[kEditBufferBytes];
  int length = int(std::strlen(text));
  if (length > place.width) {
    NoteScriptFault(kFaultCellTooWide, ScriptCursor);
    length = place.width;
  }
  std::memcpy(shown, text, size_t(length));
  shown[length] = '\0';
  if (centre) {
    // Width 10 and length 5 give k = 2; the two blanks are stored as well, so that the cell's text
    // lines up with what is drawn.
    const int k = (place.width - length) / 2;
    place.column += k;
    char blanks[kEditBufferBytes];
    std::memset(blanks, ' ', size_t(k));
    blanks[k] = '\0';
    SetCellText(blanks, n, 0);
  }
  if (!SetCellText(shown, n, 1)) NoteScriptFault(kFaultCellPoolFull, ScriptCursor);
  txputsat(GridWindow, shown, place.row, place.column, kCellColour);
}

// The solve-your-own screen: 21 free cells on the grid of "g04", moved
// between with Enter, F7, F8 and the arrow keys, and the calculator on F3.
#include "lessons/solveown.h"

#include <cstdint>
#include <cstring>

#include "calc/calcscreen.h"
#include "flow/runstate.h"
#include "lessons/grid.h"
#include "lessons/lessonscreen.h"
#include "lessons/problem.h"
#include "machine/keys.h"
#include "record/record.h"
#include "screen/field.h"
#include "screen/lines.h"
#include "screen/pictures.h"
#include "screen/windows.h"

namespace {

constexpr char kTitle[] = "Solve Your Own Word Problems";
constexpr char kLegend[] = " F8 : Tab Right    F3 : Calculator\n F7 : Tab Left     ESC : EXIT";
constexpr char kMethod1[] =
    "READ: Select facts. Identify unknown.\nPLAN: Write equation idea. Label grid.\n"
    "DATA: Enter facts into grid.\nPARTS: Figure the value of each part.";
constexpr char kMethod2[] =
    "WHOLE: Create equation for unknown.\nCOMPUTE: Use calculator for solution.\n"
    "CHECK: Reread problem. Complete grid.";
constexpr int kSolveLayout = 3;
// The number of the last cell, not a count: cells run from 0 to 20, so a loop over them must
// include it.
constexpr int kLastCell = 20;
constexpr int kCellColour = 11;

// The key that ended the editor, from the flags it set.
uint16_t EndingKey() {
  // Esc is tested first, so it wins over any key flag set along with it.
  if (ExitRequested) return kKeyEsc;
  // Entry i is the key for KeyFlags[i], so the two must keep the same order; with several flags
  // set, the lowest index wins.
  constexpr uint16_t kKeys[kKeyFlagCount] = {kKeyF1, kKeyF2, kKeyF3, kKeyF4, kKeyF5,
                                             kKeyF6, kKeyF7, kKeyF8, kKeyUp, kKeyDown};
  for (int i = 0; i < kKeyFlagCount; ++i)
    if (KeyFlags[i]) return kKeys[i];
  return 0;
}

}  // namespace

int NextSolveCell(int cell, uint16_t key) {
  switch (key) {
    case kKeyEnter:
    case kKeyF8:
      return cell == kLastCell ? 0 : cell + 1;
    case kKeyF7:
      return cell == 0 ? kLastCell : cell - 1;
    case kKeyUp:
      // Up from cells 0 to 4 goes to cell 20; from cell 20 it goes to 15.
      return cell < 5 ? kLastCell : cell - 5;
    case kKeyDown:
      if (cell == kLastCell) return 0;
      // A step past the end is cut back to cell 20: from 15 it lands there exactly, from 17 it
      // would reach 22.
      return cell + 5 > kLastCell ? kLastCell : cell + 5;
    default:
      return cell;
  }
}

void DrawSolveScreen() {
  ClearScreen();
  ShowPicture("solve", 0, 0);
  DrawLessonFrame();
  GridWindow = int16_t(OpenCellWindow(0, 3, 40, 9, kCellColour, 0));
  GridPictureX = 0;
  GridPictureY = 24;
  ClearHome(GridWindow);
  DrawFrame(0, 23, 160, 0, 3);  // a line across the screen above the grid
  ProblemWindow = int16_t(OpenCellWindow(0, 12, 40, 1, 0, 0));
  StepWindow = int16_t(OpenCellWindow(0, 13, 40, 7, 0, 0));
  MessageWindow = StepWindow;
  txputs(TitleWindow, kTitle, 9);
  txputs(StatusWindow, kLegend, 9);
  ShowPicture("g04", GridPictureX, GridPictureY);
  GridLayout = kSolveLayout;
  txputs(StepWindow, kMethod1, 1);
  txputs(StepWindow, kMethod2, 1);
  for (int cell = 0; cell <= kLastCell; ++cell) {
    const CellPlaceInfo place = CellPlace(cell);
    txputsat(GridWindow, CellText(cell), place.row, place.column, kCellColour);
  }
}

void SolveOwn() {
  GridLayout = kSolveLayout;
  EmptyCells();
  DrawSolveScreen();
  RecordSolveOwn(true);
  int cell = 0;
  for (;;) {
    const CellPlaceInfo place = CellPlace(cell);
    std::strncpy(EditBuffer, CellText(cell), kEditBufferBytes - 1);
    // strncpy adds no terminator when the text fills its count, so the last byte is set here.
    EditBuffer[kEditBufferBytes - 1] = '\0';
    // A filled cell is offered for correction; typing starts afresh.
    if (EditBuffer[0] != '\0') EditReplace = 1;
    const int status =
        FieldEditor(GridWindow, place.column, place.row, EditBuffer, place.width, kCellColour);
    // Stored before the ending key is looked at, so leaving by Esc keeps the text as well.
    SetCellText(EditBuffer, cell, 0);
    // Enter is reported by the status, so this path goes round EndingKey and the flags.
    if (status == kFieldEndedByEnter) {
      cell = NextSolveCell(cell, kKeyEnter);
      continue;
    }
    const uint16_t key = EndingKey();
    if (key == kKeyEsc) break;
    if (key == kKeyF3) {
      GoCalculator(EditBuffer, place.width);
      // Stored again because the calculator may have changed the buffer, and before the redraw,
      // which takes its texts from the cells.
      SetCellText(EditBuffer, cell, 0);
      DrawSolveScreen();
      // Tested after the redraw, which would otherwise write the method over the notice.
      if (CalcResultTooLong) {
        // Told in place of the method, which then comes back.
        ClearHome(StepWindow);
        txputs(StepWindow, kTooLongNotice, 2);
        ShowStatus(kSpacebarLine);
        PauseKey();
        ClearHome(StepWindow);
        txputs(StepWindow, kMethod1, 1);
        txputs(StepWindow, kMethod2, 1);
        ShowStatus(kLegend);
      }
    }
    // F3 moves nowhere, so after the calculator the same cell is edited again.
    cell = NextSolveCell(cell, key);
    // EndingKey takes the first flag set, so an F7 left standing would hide a later F8.
    ClearKeyFlags();
  }
  RecordSolveOwn(false);
  CloseLessonWindows();
  ProgramState = BackState;
}

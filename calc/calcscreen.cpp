// The calculator screen: decoration and windows, the key legend, help, and
// the cycle of editing the line, solving it, and waiting for the next key.
#include "calc/calcscreen.h"

#include <cstdint>
#include <cstring>

#include "calc/calcwin.h"
#include "calc/fraction.h"
#include "calc/parser.h"
#include "calc/solver.h"
#include "flow/runstate.h"
#include "machine/keyboard.h"
#include "machine/keys.h"
#include "record/record.h"
#include "screen/field.h"
#include "screen/lines.h"
#include "screen/windows.h"

int16_t CalcResultTooLong;

namespace {

constexpr int kInputColour = 11;

constexpr char kHelpText[] =
    "You may type in your own linear equations and solve them using the commands at the bottom "
    "of the screen. When you quit the calculator, the solution will appear in the answer grid. "
    "Numbers show as fractions if you type a / and no point, else as decimals. The grid gets "
    "the exact answer.";

// The line being edited, and what Esc puts into the field: the last
// result line, or (after a failed solve) the line itself.
char CalcLine[kCalcLineMax + 1];
char LastResult[kStepTextSize];
bool LastResultIsLine;
bool Solved;  // the last result came from a solve
bool FreshLine;
uint16_t CalcMode;

struct Shape {
  bool frame;
  int16_t x, y, width, height, colour;
};

// The decoration in drawing order; after the shapes named here the window
// beside them is opened (1 input, 2 result, 3 steps, 4 legend, 5 title).
struct DecorationStep {
  Shape shape;
  int8_t opens;
};
constexpr DecorationStep kDecoration[] = {
    {{false, 2, 5, 156, 185, 2}, 0},   // calculator body
    {{false, 12, 3, 136, 16, 1}, 0},   // title panel
    {{false, 14, 20, 137, 2, 0}, 0},   // its shadow below
    {{false, 149, 6, 2, 16, 0}, 0},    // its shadow to the right
    {{true, 11, 3, 138, 16, 3}, 1},    // its frame
    {{false, 12, 34, 136, 22, 1}, 0},  // result panel
    {{false, 14, 58, 137, 2, 0}, 0},   // its shadow below
    {{false, 149, 37, 2, 20, 0}, 0},   // its shadow to the right
    {{true, 11, 34, 138, 23, 3}, 2},   // its frame
    {{false, 25, 49, 114, 2, 0}, 0},   // result window shadow below
    {{false, 137, 42, 2, 8, 0}, 0},    // result window shadow to the right
    {{true, 23, 39, 114, 9, 2}, 3},    // result window frame
    {{false, 11, 153, 144, 3, 0}, 0},  // steps shadow below
    {{false, 153, 67, 2, 86, 0}, 0},   // steps shadow to the right
    {{true, 7, 63, 146, 89, 1}, 4},    // steps frame
    {{false, 15, 185, 136, 2, 0}, 0},  // legend shadow below
    {{false, 149, 162, 2, 24, 0}, 0},  // legend shadow to the right
    {{true, 11, 159, 138, 25, 3}, 5},  // legend frame
    {{false, 20, 6, 120, 2, 0}, 0},    // dark line over the title window
};

void OpenCalcWindow(int which) {
  switch (which) {
    case 1:
      // Dark ink on white, as the answer cells: a field that is seen.
      CalcInputWindow = int16_t(txini(8, 24, 304, 8, kInputColour, 0));
      ClearHome(CalcInputWindow);
      break;
    case 2:
      CalcResultWindow = int16_t(txini(48, 40, 224, 8, 11, 0));
      ClearHome(CalcResultWindow);
      break;
    case 3:
      CalcStepsWindow = int16_t(txini(16, 64, 288, 88, 11, kWinKeepPaging));
      ClearHome(CalcStepsWindow);
      break;
    case 4:
      CalcKeysWindow = int16_t(txini(24, 160, 272, 24, 9, 0));
      ClearHome(CalcKeysWindow);
      break;
    case 5:
      CalcTitleWindow = int16_t(txini(40, 8, 240, 8, 2, 0));
      break;
    default:
      break;
  }
}

// Solves the line in the current mode and keeps what Esc will hand back.
void Solve() {
  FractionMode = (std::strchr(CalcLine, '/') && !std::strchr(CalcLine, '.')) ? 1 : 0;
  ClearHome(CalcStepsWindow);
  // A fresh page: nothing of it scrolls away before the student has read it.
  if (WindowRecord* steps = OpenWindowRecord(CalcStepsWindow)) steps->paging_count = 0;
  const char* result = eqsolve(CalcLine, CalcMode);
  RecordCalculation(CalcLine, CalcError != 0 ? eqmessage(CalcError) : result);
  LastResultIsLine = CalcError != 0 && CalcError != kCalcManySolutions;
  Solved = !LastResultIsLine;
  std::strncpy(LastResult, result, kStepTextSize - 1);
  LastResult[kStepTextSize - 1] = '\0';
  if (CalcError != 0) {
    FreshLine = false;  // the line stays for correction
    CalcError = 0;
  }
}

// The mode of a key that asks for a solution, or 0.
uint16_t ModeOfKey(uint16_t key) {
  return (key == kKeyF2 || key == kKeyF4 || key == kKeyF6) ? key : 0;
}

// Edits the line until a request; false when the student pressed Esc.
bool EditLine() {
  for (;;) {
    const int status = FieldEditor(CalcInputWindow, 0, 0, CalcLine, kCalcLineMax, kInputColour);
    if (status == kFieldEndedByEnter) {
      CalcMode = kModeSteps;
      return true;
    }
    if (ExitRequested) {
      ExitRequested = 0;
      return false;
    }
    const bool help = KeyFlags[kFlagF1] != 0;
    uint16_t mode = 0;
    if (KeyFlags[kFlagF2]) mode = kModeSolve;
    if (KeyFlags[kFlagF4]) mode = kModeSteps;
    if (KeyFlags[kFlagF6]) mode = kModePrint;
    // F3, F5, F7, F8, Up and Down mean nothing here: editing goes on.
    ClearKeyFlags();
    if (help) calchelp();
    if (mode != 0) {
      CalcMode = mode;
      return true;
    }
  }
}

void CloseCalcWindows() {
  txclose(CalcTitleWindow);
  txclose(CalcInputWindow);
  txclose(CalcStepsWindow);
  txclose(CalcResultWindow);
  ResetCalcWindows();
}

}  // namespace

void calcdraw() {
  for (const DecorationStep& step : kDecoration) {
    const Shape& s = step.shape;
    if (s.frame)
      DrawFrame(s.x, s.y, s.width, s.height, s.colour);
    else
      FillBar(s.x, s.y, s.width, s.height, s.colour);
    OpenCalcWindow(step.opens);
  }
  ClearHome(CalcTitleWindow);
}

void calchelp() {
  // As tall as the steps window it covers, so the whole help fits at once.
  const int wn = txini(24, 64, 272, 88, 9, kWinKeepPaging);
  DrawFrame(11, 63, 138, 89, 2);
  ClearHome(wn);
  txputs(wn, kHelpText, 9);
  txputs(wn, " ", 9);
  txputs(wn, "     Press Any Key To Continue", 9);
  keyread();
  txclose(wn);
  ClearHome(CalcStepsWindow);
}

void calculator(char* field, int max_len) {
  if (field == nullptr || max_len < 0) return;
  // The line is edited in the calculator's own buffer, so a short field is
  // never written past its end.
  const char* start = field;
  while (*start == ' ') ++start;
  FreshLine = *start == '\0';
  std::strncpy(CalcLine, start, kCalcLineMax);
  CalcLine[kCalcLineMax] = '\0';
  // Until a solve, Esc hands back the field's own text: quitting at once
  // loses nothing the student had typed.
  std::strncpy(LastResult, start, kStepTextSize - 1);
  LastResult[kStepTextSize - 1] = '\0';
  LastResultIsLine = false;
  Solved = false;
  CalcResultTooLong = 0;

  calcdraw();
  txputs(CalcKeysWindow, "F1 - Help     F4 - Display Steps", 9);
  txputs(CalcKeysWindow, "F2 - Solve    F6 - Print Steps", 9);
  txputs(CalcKeysWindow, "    ESC - Quit Calculator", 9);
  txclose(CalcKeysWindow);
  CalcKeysWindow = 0;

  for (bool quit = false; !quit;) {
    ClearHome(CalcTitleWindow);
    ClearHome(CalcInputWindow);
    ClearHome(CalcStepsWindow);
    ClearHome(CalcResultWindow);
    txputs(CalcTitleWindow, "    C A L C U L A T O R", 3);
    if (FreshLine) {
      CalcLine[0] = '\0';
    } else {
      txputline(CalcInputWindow, CalcLine, 0, 0, kInputColour);
      FreshLine = true;
    }
    if (!EditLine()) break;
    Solve();
    for (;;) {
      const uint16_t key = keyread();
      if (const uint16_t mode = ModeOfKey(key)) {
        CalcMode = mode;
        Solve();
      } else if (key == kKeyF1) {
        calchelp();
      } else if (key == kKeyEsc) {
        quit = true;
        break;
      } else {
        break;  // a new cycle
      }
    }
  }
  // What goes back keeps its value: never a rounded or cut number.
  const char* result = LastResultIsLine ? CalcLine : Solved ? exactresult(max_len) : LastResult;
  if (result == nullptr || std::strlen(result) > size_t(max_len)) {
    CalcResultTooLong = 1;
  } else {
    std::memmove(field, result, std::strlen(result) + 1);
  }
  CloseCalcWindows();
}

void ResetCalcScreen() {
  CalcResultTooLong = 0;
  Solved = false;
  std::memset(CalcLine, 0, sizeof CalcLine);
  std::memset(LastResult, 0, sizeof LastResult);
  LastResultIsLine = false;
  FreshLine = false;
  CalcMode = 0;
}

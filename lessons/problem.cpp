// The step display, facts, hints, notices, the calculator and the redraw of
// the lesson screen.
#include "lessons/problem.h"

#include <cstring>

#include "calc/calcscreen.h"
#include "calc/parser.h"
#include "flow/runstate.h"
#include "lessons/grid.h"
#include "lessons/lessonscreen.h"
#include "lessons/markup.h"
#include "lessons/script.h"
#include "lessons/sections.h"
#include "machine/keyboard.h"
#include "machine/keys.h"
#include "record/record.h"
#include "screen/pictures.h"
#include "screen/windows.h"

// Draws the current step, its hints and notices in the step window and marks the matching facts in
// the problem text. StepHidden ties the display together: ShowStep acts only while it is 1 and
// HideStep only while it is 0, so each showing of a step is undone once. A table number selects a
// text's pointer cell and fact spans alike, with 0 for the prompt and 1 and 2 for the hints. Esc
// during a pause sets ExitRequested, which the fact and hint displays test before drawing further.
char EditBuffer[kEditBufferBytes];
int16_t StepHidden;
int16_t HintsShown;
int16_t HintIndex;
int16_t HintsRead;
int16_t PointerCell[kSpanTables];
int16_t AskingCell;
int16_t LessonCheckMode;
const StepObserver* StepWatch;

void ShowPhrase(int wn, const char* text, int p, int m, int column, int c1, int c2) {
  const int length = int(std::strlen(text));
  // With 10 characters, p = 8 and m = 5 leave m = 2; p = 10 still passes and gives an empty
  // phrase.
  if (p < 0 || p > length) return;
  if (m > length - p) m = length - p;  // a phrase longer than its text ends with it
  txsetcur(wn, 0, column);
  ShowSectionPart(wn, text, p, c1);
  txcont(wn);
  ShowSectionPart(wn, text + p, m, c2);
}

namespace {

constexpr int kCellColour = 11;

const char* TextOfTable(int table) {
  switch (table) {
    case 1:
      return SectionText(kHintTextCell1);
    case 2:
      return SectionText(kHintTextCell2);
    case 0:
      return SectionText(kPromptTextCell);
    default:
      // Tables from kMistakeSpanTable0 on map to mistake texts counted from 0; any other number
      // falls back to the prompt.
      if (table >= kMistakeSpanTable0 && table < kSpanTables)
        return SectionText(MistakeTextCell(table - kMistakeSpanTable0));
      return SectionText(kPromptTextCell);
  }
}

}  // namespace

void ShowStatus(const char* text) {
  ClearHome(StatusWindow);
  txputs(StatusWindow, text, 9);
}

void PauseKey() {
  if (LessonCheckMode) return;
  if (keyread() == kKeyEsc) ExitRequested = 1;
}

void ShowStep(const char* legend) {
  if (!StepHidden) return;
  StepHidden = 0;
  ClearHome(StepWindow);
  ShowStatus(legend);
  // An observer may have the step's characters logged as they are drawn.
  TextLayoutLog* watched = StepWatch != nullptr ? StepWatch->starts() : nullptr;
  if (watched != nullptr) LayoutLog = watched;
  const char* label = SectionText(kStepLabelCell);
  if (label[0] != '\0') {
    txputsc(StepWindow, label, 2);
    txputsc(StepWindow, ": ", 2);
  }
  // The label is drawn by now, so the log's count is the index where the prompt will start.
  const int prompt_from = LayoutLog ? LayoutLog->count : 0;
  ShowSection(StepWindow, SectionText(kPromptTextCell), 1);
  if (watched != nullptr) {
    // Logging ends before HighlightFacts, which draws parts of the prompt again and would log them
    // twice.
    LayoutLog = nullptr;
    StepWatch->drawn(prompt_from, label[0] != '\0' ? int(std::strlen(label)) + 2 : 0);
  }
  ToggleCell(PointerCell[0]);
  HighlightFacts(0, true);
  // The facts may have asked for the space bar one after another; while the
  // cell is edited the legend says which keys work.
  if (SpanTable[0].count > 1 && !ExitRequested) ShowStatus(legend);
}

void HideStep() {
  if (StepHidden) return;
  StepHidden = 1;
  // A second inversion restores the cell, so PointerCell[0] must not change while the step is
  // shown.
  ToggleCell(PointerCell[0]);
  HighlightFacts(0, false);
  ClearHome(StepWindow);
}

void ShowNotice(const char* text) {
  RecordNotice(text);
  HideStep();
  txputs(StepWindow, text, 2);
  ShowStatus(kSpacebarLine);
  PauseKey();
}

void ToggleCell(int cell) {
  if (cell == 0 || !CellInLayout(cell)) return;
  const CellPlaceInfo place = CellPlace(cell);
  txinvert(GridWindow, place.row, place.column, place.width);
}

void HighlightFacts(int table, bool on) {
  if (table < 0 || table >= kSpanTables) return;
  const SpanRecords& records = SpanTable[table];
  const int n = records.count;
  if (n == 0) return;
  const char* problem = SectionText(kProblemTextCell);
  // Redrawing the whole problem text in colour 1 removes its highlights; the step window is left
  // to the caller.
  if (!on) {
    txsetcur(ProblemWindow, 0, 0);
    ShowSection(ProblemWindow, problem, 1);
    return;
  }
  const char* text = TextOfTable(table);
  int column = 0, c1 = 2, c2 = 10;
  if (table == 0) {
    // The prompt follows the label and ": ", so a label of 6 characters puts it at column 8.
    const int label = int(std::strlen(SectionText(kStepLabelCell)));
    column = label != 0 ? label + 2 : 0;
    c1 = 1;
    c2 = 9;
  }
  for (int i = 0; i < n; ++i) {
    const FactSpan& span = records.spans[i];
    ShowPhrase(ProblemWindow, problem, span.problem_position, span.length, 0, 1, 9);
    if (!records.quiet)
      ShowPhrase(StepWindow, text, span.text_position, span.length, column, c1, c2);
    // Pauses fall only between facts: three facts wait twice, and the last stays highlighted on
    // return.
    if (i == n - 1) break;
    ShowStatus(kSpacebarLine);
    PauseKey();
    if (ExitRequested) return;
  }
}

void EndStepHints() {
  HintsRead = 0;
  HintIndex = 0;
}

void ShowHint() {
  if (HintsRead == 0) return;
  // With two hints read, the first showing gives table 1 and later ones table 2; with one read, it
  // is table 1 every time.
  const int table = HintsShown == 0 || HintsRead == 1 ? 1 : 2;
  const char* hint = TextOfTable(table);
  const int cell = PointerCell[table];
  HideStep();
  ShowSection(StepWindow, hint, 2);
  RecordHint(table);
  ToggleCell(cell);
  HighlightFacts(table, true);
  if (ExitRequested) return;  // Esc while the hint's facts waited
  ShowStatus(kSpacebarLine);
  PauseKey();
  if (ExitRequested) return;
  ToggleCell(cell);
  HighlightFacts(table, false);
  // Showing a single hint twice counts as trouble twice; from the third showing on, nothing is
  // added.
  if (HintsShown < 2) {
    ++TroubleCount;
    ++HintsShown;
  }
}

void GoCalculator(char* buffer, int length) {
  // The lesson windows stay closed on return, and RedrawLesson is what builds them again.
  CloseLessonWindows();
  ClearScreen();
  calculator(buffer, length);
  ClearKeyFlags();
  ExitRequested = 0;
  OpsFirst = 0;
  OpsSecond = 0;
}

void RedrawLesson() {
  ClearScreen();
  ShowPicture(CategoryStem, 0, 0);
  OpenLessonScreen();
  // Set directly because the step vanished with the cleared screen: HideStep would invert a cell
  // on the new grid, and a 0 left here would make ShowStep return without drawing.
  StepHidden = 1;
  txputsat(TitleWindow, LessonTitle, 0, 0, 9);
  txsetcur(ProblemWindow, 0, 0);
  ShowSection(ProblemWindow, SectionText(kProblemTextCell), 1);
  if (GridPicture[0] != '\0') ShowPicture(GridPicture, GridPictureX, GridPictureY);
  const int count = GridCellCount(GridLayout);
  for (int cell = 1; cell <= count; ++cell) {
    const CellPlaceInfo place = CellPlace(cell);
    txputsat(GridWindow, CellText(cell), place.row, place.column, kCellColour);
  }
}

void ResetProblemScreen() {
  std::memset(EditBuffer, 0, sizeof EditBuffer);
  StepHidden = 1;
  HintsShown = 0;
  HintIndex = 0;
  HintsRead = 0;
  std::memset(PointerCell, 0, sizeof PointerCell);
  AskingCell = 0;
  // This also ends checking and drops the observer, so a checker must set both after this call.
  LessonCheckMode = 0;
  StepWatch = nullptr;
}

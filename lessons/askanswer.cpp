// Asking for one grid cell until the answer is accepted.
#include "lessons/askanswer.h"

#include <cstring>

#include "calc/calcscreen.h"
#include "calc/fraction.h"
#include "calc/parser.h"
#include "calc/solver.h"
#include "flow/runstate.h"
#include "lessons/answer.h"
#include "lessons/answerkind.h"
#include "lessons/faults.h"
#include "lessons/grid.h"
#include "lessons/gridscript.h"
#include "lessons/layoutcheck.h"
#include "lessons/lessonloop.h"
#include "lessons/lessonscreen.h"
#include "lessons/markup.h"
#include "lessons/mistakes.h"
#include "lessons/problem.h"
#include "lessons/script.h"
#include "lessons/sections.h"
#include "machine/keyboard.h"
#include "record/record.h"
#include "screen/field.h"
#include "screen/windows.h"

namespace {

constexpr int kCellColour = 11;

// The calculator from a step wait starts empty and may fill a whole line.
constexpr int kWaitCalculatorLength = 40;

// The keys F1, F3 and F5 during a request; true when F5 skipped the problem.
bool FunctionKey(char* buffer, int length, int cell) {
  if (KeyFlags[kFlagF1]) {
    ShowHint();
  } else if (KeyFlags[kFlagF3]) {
    GoCalculator(buffer, length);
    if (cell != 0) SetCellText(buffer, cell, 0);
    RedrawLesson();
    if (CalcResultTooLong) ShowNotice(kTooLongNotice);
  } else if (KeyFlags[kFlagF5]) {
    RecordSkip();
    SkipToNextProblem();
    ClearKeyFlags();
    return true;
  }
  ClearKeyFlags();
  return false;
}

// "@i" with cell 0: the step is shown and any key but the function keys
// goes on.
void WaitOnStep() {
  for (;;) {
    ShowStep(kProblemLegend);
    if (LessonCheckMode) CheckHintLayout();
    // Esc while the step's facts waited for a key.
    if (LessonCheckMode || ExitRequested) return;
    AskingCell = -1;
    const uint16_t key = keyread();
    AskingCell = 0;
    if (!ClassifyKey(key) || ExitRequested) return;
    EditBuffer[0] = '\0';
    if (FunctionKey(EditBuffer, kWaitCalculatorLength, 0)) return;
    if (ExitRequested) return;
  }
}

// Whether the value of a plain expected answer ("12", "x=7/3") has a form
// that the calculator would write back into a cell of this width; solving
// an equation (the expected one, or one the cell holds) gives "x=" first.
bool ResultFits(int width, bool cell_equation) {
  Fraction coef, constant, value;
  if (fracsub(Parsed.lc, Parsed.rc, coef) != 0 || fracsub(Parsed.rk, Parsed.lk, constant) != 0)
    return true;
  const bool equation = coef.num != 0 || cell_equation;
  if (coef.num == 0) {
    value = Parsed.lk;
  } else if (fracdiv(constant, coef, value) != 0) {
    return true;
  }
  const int16_t shown_mode = FractionMode;
  bool fits = false;
  for (const int16_t mode : {kExactMode, kImproperMode}) {
    FractionMode = mode;
    const int length = int(std::strlen(fractext(value))) + (equation ? 2 : 0);
    if (length <= width) fits = true;
  }
  FractionMode = shown_mode;
  return fits;
}

// What the lesson checker looks at in a request instead of asking it.
void CheckRequest(int cell) {
  // A copy: parsing takes the calculator's stacks, which may move the block.
  char expected[kSectionBytes];
  std::strncpy(expected, SectionText(kExpectedAnswerCell), sizeof expected - 1);
  expected[sizeof expected - 1] = '\0';
  if (std::strcmp(expected, "&v") == 0) {
    UnknownLetter = 'x';
    UnknownLetterSet = 1;
    return;
  }
  if (HintsRead < 2) NoteScriptFault(kFaultHintsMissing, ScriptCursor);
  if (int(std::strlen(expected)) > CellPlace(cell).width)
    NoteScriptFault(kFaultAnswerTooWide, ScriptCursor);
  if (AnswerKind[0] == 'i' || AnswerKind[0] == 'j') {
    int16_t ops = 0;
    VariableLetter = SecondLetter = 0;  // each request has its own letter
    if (const int error = eqparse(expected, &ops)) {
      NoteScriptFault(kFaultAnswerUnreadable, ScriptCursor, error);
      CalcError = 0;
    } else if (IsPlainText(expected) &&
               !ResultFits(CellPlace(cell).width, std::strchr(CellText(cell), '=') != nullptr)) {
      NoteScriptFault(kFaultResultTooWide, ScriptCursor);
    }
  }
  SetCellText(expected, cell, 0);
}

// Asks for one cell until the answer is accepted, the problem is skipped or
// the student leaves.
void AskCell(int cell) {
  const CellPlaceInfo place = CellPlace(cell);
  std::strncpy(EditBuffer, CellText(cell), kEditBufferBytes - 1);
  EditBuffer[kEditBufferBytes - 1] = '\0';
  // An equation the request began on comes back after a refused answer, so
  // that the calculator can still solve it.
  char equation[kEditBufferBytes] = "";
  if (std::strchr(EditBuffer, '=') != nullptr) std::strcpy(equation, EditBuffer);
  // A filled cell is offered whole: typing replaces it, an arrow edits it.
  // The kinds that continue a text put the cursor after it instead.
  if (AnswerKind[0] != 'j' && AnswerKind[0] != 'd') EditReplace = 1;
  RecordRequestShown();
  for (;;) {
    ShowStep(kProblemLegend);
    if (ExitRequested) return;
    AskingCell = int16_t(cell);
    const int status =
        FieldEditor(GridWindow, place.column, place.row, EditBuffer, place.width, kCellColour);
    AskingCell = 0;
    SetCellText(EditBuffer, cell, 0);
    if (status == kFieldEndedByEnter) {
      if (CheckAndRecord(cell)) return;
      if (ExitRequested) return;
      if (equation[0] != '\0' && std::strcmp(EditBuffer, equation) != 0) {
        std::strcpy(EditBuffer, equation);
        ClearGridCell(cell);
        SetCellText(EditBuffer, cell, 0);
        txputsat(GridWindow, EditBuffer, place.row, place.column, kCellColour);
      }
      EditReplace = 1;  // the refused text stays, but typing starts afresh
    } else if (!ExitRequested) {
      const bool calculator = KeyFlags[kFlagF3] != 0;
      if (FunctionKey(EditBuffer, place.width, cell)) return;
      // The calculator's result is offered whole, as a refused text is.
      if (calculator && AnswerKind[0] != 'j' && AnswerKind[0] != 'd') EditReplace = 1;
    }
    if (ExitRequested) return;
  }
}

}  // namespace

void AskAnswer() {
  HintsShown = 0;
  if (PeekScriptChar(ScriptCursor) != '(') return;
  ++ParenDepth;
  NextScriptChar(&ScriptCursor);
  const int cell = ReadNumberArgument();
  if (cell == 0) {
    WaitOnStep();
    return;
  }
  const uint16_t at = ScriptCursor;
  if (ReadSection(AnswerKind, sizeof AnswerKind, ',') > int(sizeof AnswerKind) - 1)
    NoteScriptFault(kFaultArgumentTooLong, ScriptCursor);
  if (!ReadSectionText(kExpectedAnswerCell, ')')) return;
  if (!CellInLayout(cell)) {
    NoteScriptFault(kFaultCellOutsideLayout, at);
    ReadMistakes();
    return;
  }
  if (LessonCheckMode) {
    ShowStep(kProblemLegend);
    CheckHintLayout();
    CheckRequest(cell);  // placed at the request's own ')'
    ReadMistakes();
    CheckMistakes(cell);
  } else {
    ReadMistakes();
    AskCell(cell);
  }
  EndStepHints();
}

// Known wrong answers of a request and their feedback.
#include "lessons/mistakes.h"

#include <cstring>

#include "calc/parser.h"
#include "calc/solver.h"
#include "flow/runstate.h"
#include "lessons/answer.h"
#include "lessons/answerkind.h"
#include "lessons/faults.h"
#include "lessons/grid.h"
#include "lessons/layoutcheck.h"
#include "lessons/lessonloop.h"
#include "lessons/lessonscreen.h"
#include "lessons/markup.h"
#include "lessons/problem.h"
#include "lessons/script.h"
#include "lessons/sections.h"
#include "memory/partition.h"
#include "record/record.h"
#include "screen/windows.h"

int16_t MistakeCount;

namespace {

// Where each known wrong answer stands in its script's file, for the checker.
uint32_t MistakeOffset[kMistakesMax];

constexpr int kFeedbackColour = 2;

bool IsBlank(char c) {
  return c == ' ' || c == '\r' || c == '\n' || c == '\t';
}

// Passes over blanks and line breaks; true when "@m" follows, with the
// cursor after it. Otherwise the cursor stays on what follows the blanks.
bool AtMistakeCommand() {
  if (PeekScriptChar(ScriptCursor) == ')') NextScriptChar(&ScriptCursor);  // the request's own
  while (IsBlank(PeekScriptChar(ScriptCursor))) NextScriptChar(&ScriptCursor);
  if (PeekScriptChar(ScriptCursor) != '@') return false;
  NextScriptChar(&ScriptCursor);
  if (PeekScriptChar(ScriptCursor) == 'm') {
    NextScriptChar(&ScriptCursor);
    return true;
  }
  --ScriptCursor;  // another command: the dispatcher's
  return false;
}

// "&w(n)" right after a feedback text: the cell it points at.
void ReadPointer(int table) {
  if (PeekScriptChar(ScriptCursor) != '&') return;
  NextScriptChar(&ScriptCursor);
  if (PeekScriptChar(ScriptCursor) != 'w') {
    --ScriptCursor;
    return;
  }
  NextScriptChar(&ScriptCursor);
  if (PeekScriptChar(ScriptCursor) != '(') return;
  ++ParenDepth;
  NextScriptChar(&ScriptCursor);
  const uint16_t at = ScriptCursor;
  const int n = ReadNumberArgument();
  if (n != 0 && !CellInLayout(n)) NoteScriptFault(kFaultCellOutsideLayout, at);
  PointerCell[table] = int16_t(n);
}

// Whether the last equivalence test compared two never-true equations that
// say different things (0 = 30 and 0 = 300): as mistakes they differ.
bool DifferentContradictions() {
  const bool contradictions = Collected[0].coef.num == 0 && Collected[1].coef.num == 0 &&
                              Collected[0].constant.num != 0 && Collected[1].constant.num != 0;
  return contradictions && !(EquivFactor.den == 1 && (EquivFactor.num == 1 || EquivFactor.num == -1));
}

}  // namespace

void FreeMistakes() {
  for (int k = 0; k < kMistakesMax; ++k) {
    FreeHeld(MistakeAnswerCell(k));
    FreeHeld(MistakeTextCell(k));
    SpanTable[kMistakeSpanTable0 + k].count = 0;
    SpanTable[kMistakeSpanTable0 + k].quiet = 0;
    PointerCell[kMistakeSpanTable0 + k] = 0;
  }
  MistakeCount = 0;
}

void ReadMistakes() {
  FreeMistakes();
  const int16_t text_index = TextIndex;
  while (AtMistakeCommand()) {
    const uint16_t at = ScriptCursor;
    if (PeekScriptChar(ScriptCursor) != '(') {
      NoteScriptFault(kFaultMistakeFormat, at);
      continue;
    }
    ParenDepth = 1;
    NextScriptChar(&ScriptCursor);
    if (MistakeCount >= kMistakesMax) {
      // Read and dropped, so that the script goes on after it.
      NoteScriptFault(kFaultTooManyMistakes, at);
      TextIndex = kScratchSpanTable;
      ReadSectionText(kCellTextBufferCell, ')');
      if (PeekScriptChar(ScriptCursor) == ')') NextScriptChar(&ScriptCursor);
      ReadSectionText(kCellTextBufferCell, '@');
      FreeHeld(kCellTextBufferCell);
      ReadPointer(kScratchSpanTable);
      continue;
    }
    const int k = MistakeCount;
    MistakeOffset[k] = ScriptFileOffset(at);
    if (!ReadSectionText(MistakeAnswerCell(k), ')')) break;
    if (PeekScriptChar(ScriptCursor) == ')') NextScriptChar(&ScriptCursor);
    const int table = kMistakeSpanTable0 + k;
    SpanTable[table].count = 0;
    SpanTable[table].quiet = 0;
    PointerCell[table] = 0;
    TextIndex = int16_t(table);
    const bool read = ReadSectionText(MistakeTextCell(k), '@') != 0;
    ReadPointer(table);
    if (!read) break;
    // Line breaks before the next command are the file's layout, not the
    // feedback's: unlike other texts, a feedback ends with its last word.
    if (char* text = BlockText(MistakeTextCell(k))) {
      size_t n = std::strlen(text);
      while (n > 0 && IsBlank(text[n - 1])) text[--n] = '\0';
    }
    ++MistakeCount;
  }
  TextIndex = text_index;
}

int MatchMistake() {
  for (int k = 0; k < MistakeCount; ++k) {
    const int16_t error = CalcError;
    const int same = JudgeAgainst(EditBuffer, MistakeAnswerCell(k)) && !DifferentContradictions();
    CalcError = error;
    if (same) return k;
  }
  return -1;
}

void ShowMistake(int k) {
  ++TroubleCount;
  RecordFeedback(SectionText(MistakeTextCell(k)));
  const int table = kMistakeSpanTable0 + k;
  HideStep();
  ShowSection(StepWindow, SectionText(MistakeTextCell(k)), kFeedbackColour);
  ToggleCell(PointerCell[table]);
  HighlightFacts(table, true);
  if (ExitRequested) return;
  ShowStatus(kSpacebarLine);
  PauseKey();
  ToggleCell(PointerCell[table]);
  HighlightFacts(table, false);
}

void CheckMistakes(int cell) {
  if (std::strcmp(SectionText(kExpectedAnswerCell), "&v") == 0) return;  // the letter question
  const int width = CellPlace(cell).width;
  for (int k = 0; k < MistakeCount; ++k) {
    char answer[kSectionBytes];
    std::strncpy(answer, SectionText(MistakeAnswerCell(k)), sizeof answer - 1);
    answer[sizeof answer - 1] = '\0';
    const uint32_t at = MistakeOffset[k];
    if (int(std::strlen(answer)) > width) NoteScriptFaultAt(kFaultAnswerTooWide, at);
    if (AnswerKind[0] == 'i' || AnswerKind[0] == 'j') {
      int16_t ops = 0;
      VariableLetter = SecondLetter = 0;
      if (const int error = eqparse(answer, &ops)) {
        NoteScriptFaultAt(kFaultMistakeUnreadable, at, error);
        CalcError = 0;
        continue;
      }
    }
    const int16_t error = CalcError;
    if (JudgeAgainst(answer, kExpectedAnswerCell)) NoteScriptFaultAt(kFaultMistakeAccepted, at);
    for (int j = 0; j < k; ++j)
      if (JudgeAgainst(answer, MistakeAnswerCell(j)) && !DifferentContradictions()) {
        NoteScriptFaultAt(kFaultMistakeShadowed, at);
        break;
      }
    CalcError = error;
    CheckFeedbackLayout(kMistakeSpanTable0 + k, SectionText(MistakeTextCell(k)), kFeedbackColour);
  }
}

void ResetMistakes() {
  MistakeCount = 0;
  for (uint32_t& offset : MistakeOffset) offset = 0;
}

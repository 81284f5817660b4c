// The lesson loop: the dispatcher over a script's '@' and '&' commands.
#include "lessons/lessonloop.h"

#include <cstring>

#include "flow/runstate.h"
#include "lessons/answer.h"
#include "lessons/askanswer.h"
#include "lessons/faults.h"
#include "lessons/grid.h"
#include "lessons/gridscript.h"
#include "lessons/layoutcheck.h"
#include "lessons/lessonscreen.h"
#include "lessons/markup.h"
#include "lessons/problem.h"
#include "lessons/script.h"
#include "lessons/sections.h"
#include "memory/partition.h"
#include "record/record.h"
#include "screen/windows.h"

namespace {

constexpr char kTroubleAdvice[] =
    "If you are having trouble, you may want to exit and go back to a lower level.";
constexpr char kEasyAdvice[] =
    "This seems easy for you. You might want to go to the next level or category.";

// Where LoopMark stood when the current pass of a repeated problem began: a
// pass that takes no value would otherwise repeat for ever.
uint16_t PassMark;

// Reads through *cursor to the next '|', or to the next '@' followed by one
// of the letters in stops (by any letter when stops is empty), and leaves the
// cursor on that '|' or '@'. Returns '|' or the letter after the '@'.
char ScanTo(uint16_t* cursor, const char* stops) {
  for (;;) {
    const uint16_t before = *cursor;
    const char c = NextScriptChar(cursor);
    if (c == '|') {
      if (*cursor != before) --*cursor;
      return '|';
    }
    if (c != '@') continue;
    const char c2 = PeekScriptChar(*cursor);
    if (*stops == '\0' || (c2 != '\0' && std::strchr(stops, c2) != nullptr)) {
      --*cursor;
      return c2;
    }
  }
}

// The next problem ("@q"), or also the next group's "@f".
char ScanToProblem(uint16_t* cursor, bool stop_at_pass) {
  return ScanTo(cursor, stop_at_pass ? "qf" : "q");
}

// Past the rest of a value group, to the '@' or '|' that ends it: 'f' when
// another group follows.
char PassOverGroup(uint16_t* cursor) {
  return ScanTo(cursor, "");
}

// At '@q': does the problem end with '@f' and carry value groups? LoopMark
// scans ahead; at '@f' it stays just after it, on the first value.
void LookAhead() {
  LookingAhead = 1;
  LookAheadCut = 0;
  LoopMark = ScriptCursor;
  for (;;) {
    const char c = NextScriptChar(&LoopMark);
    if (c == '|') {
      LoopMark = 0;
      break;
    }
    if (c != '@') continue;
    const char c2 = PeekScriptChar(LoopMark);
    if (c2 == 'f') {
      NextScriptChar(&LoopMark);
      KeepFrom = LoopMark;
      LoopActive = 1;
      break;
    }
    if (c2 == 'q' || c2 == 'j') {
      LoopMark = 0;
      break;
    }
  }
  LookingAhead = 0;
}

// Two problems in a row that went very well or very badly bring advice.
void AdviceCheck() {
  const char* text = nullptr;
  if (PreviousTroubleCount >= 9 && TroubleCount >= 9)
    text = kTroubleAdvice;
  else if (PreviousTroubleCount <= 4 && TroubleCount <= 4)
    text = kEasyAdvice;
  if (text == nullptr) return;
  TroubleCount = PreviousTroubleCount = 0;
  RecordAdvice(text);
  ClearHome(StepWindow);
  txputs(StepWindow, text, 1);
  PauseKey();
}

void ReadProblem() {
  ReadSectionText(kProblemTextCell, '@');
  HideStep();
  ClearHome(ProblemWindow);
  if (LessonCheckMode)
    DrawProblemChecked(SectionText(kProblemTextCell));
  else
    ShowSection(ProblemWindow, SectionText(kProblemTextCell), 1);
}

// '@q' and '@j': a counted or an uncounted problem.
void StartProblem(bool counted) {
  ProblemStart = uint16_t(ScriptCursor - 2);
  FreeHeld(kStepLabelCell);
  EndStepHints();
  if (counted) {
    if (LoopActive == 0) LookAhead();
    PassMark = LoopMark;
    UnknownLetter = 0;
    UnknownLetterSet = 0;
    if (TroubleCount != 0 && PreviousTroubleCount != 0) {
      AdviceCheck();
      if (ExitRequested) return;
    }
    PreviousTroubleCount = TroubleCount;
    TroubleCount = 1;
  } else {
    TroubleCount = PreviousTroubleCount = 0;
    // An uncounted problem is never repeated.
    LoopMark = 0;
    LoopActive = 0;
    LookAheadCut = 0;
  }
  ReadProblem();
  RecordProblemStart();
}

// '@f': the end of a pass of a repeated problem.
void EndPass() {
  if (!ProblemRepeated() || ScriptCursor != KeepFrom) {
    // The '@f' of a problem too long to keep: noted once, the rest of its
    // values are passed over as text.
    if (LookAheadCut != 0) {
      if (LookAheadCut == 1) NoteScriptFaultAt(kFaultProblemTooLong, LookAheadCutOffset);
      LookAheadCut = 2;
    } else {
      NoteScriptFault(kFaultLoopWithoutProblem, uint16_t(ScriptCursor - 2));
    }
    return;
  }
  if (LoopActive == 1) {
    if (LoopMark == PassMark) {
      // A pass that took no value: the groups are passed over.
      NoteScriptFault(kFaultValuesUnused, LoopMark);
      while (PassOverGroup(&LoopMark) == 'f') {
        NextScriptChar(&LoopMark);  // over the "@f" between two groups
        NextScriptChar(&LoopMark);
      }
      LoopActive = 0;
    } else if (PeekScriptChar(LoopMark) != '@') {
      // Values of this pass's group are left over: on to the next group.
      NoteScriptFault(kFaultValuesUnused, LoopMark);
      if (PassOverGroup(&LoopMark) != 'f') LoopActive = 0;
    }
  }
  ScriptCursor = LoopActive == 1 ? ProblemStart : LoopMark;
}

void ReadHint() {
  const int text = HintIndex == 0 ? 1 : 2;
  SpanTable[text].count = 0;
  SpanTable[text].quiet = 0;
  PointerCell[text] = 0;
  HintIndex = int16_t(text);
  TextIndex = int16_t(text);
  ReadSectionText(text == 1 ? kHintTextCell1 : kHintTextCell2, '@');
  if (text == 2) HintIndex = 0;
  if (HintsRead < 2) ++HintsRead;
}

void RunCommand(char c) {
  switch (c) {
    case 'q':
      StartProblem(true);
      break;
    case 'j':
      StartProblem(false);
      break;
    case 'p':
      HideStep();
      SpanTable[0].count = 0;
      SpanTable[0].quiet = 0;
      PointerCell[0] = 0;
      TextIndex = 0;
      ReadSectionText(kPromptTextCell, '@');
      break;
    case 'r':
      ReadSectionText(kStepLabelCell, '@');
      break;
    case 'h':
      ReadHint();
      break;
    case 'c':
      ClearGridEntries();
      break;
    case 'd':
      SetGridPicture();
      break;
    case 'i':
      AskAnswer();
      break;
    case 's':
      Praise();
      break;
    case 'f':
      EndPass();
      break;
    case 'm':
      // Feedback that no request reads: its text is passed over.
      NoteScriptFault(kFaultMistakeAlone, uint16_t(ScriptCursor - 2));
      break;
    default:
      break;
  }
}

// '&' letter '(' number ',' text ')'.
void RunArgumentCommand() {
  const char letter = NextScriptChar(&ScriptCursor);
  if (PeekScriptChar(ScriptCursor) != '(') return;
  ++ParenDepth;
  NextScriptChar(&ScriptCursor);
  const uint16_t at = ScriptCursor;
  const int n = ReadNumberArgument();
  if (letter == 'w') {
    if (n != 0 && !CellInLayout(n)) NoteScriptFault(kFaultCellOutsideLayout, at);
    PointerCell[TextIndex] = int16_t(n);
    return;
  }
  if (letter != 'c' && letter != 'd') return;
  if (n != 0) {
    if (ParenDepth == 0) return;
    if (!ReadSectionText(kCellTextBufferCell, ')')) return;
    WriteCell(n, SectionText(kCellTextBufferCell), letter == 'c');
    FreeHeld(kCellTextBufferCell);
    return;
  }
  HideStep();
  if (ParenDepth == 0) return;
  SpanTable[0].count = 0;
  SpanTable[0].quiet = 0;
  PointerCell[0] = 0;
  TextIndex = 0;
  if (!ReadSectionText(kPromptTextCell, ')')) return;
  ShowStep(kSpacebarLine);
  if (!ExitRequested) PauseKey();  // Esc may have come while its facts waited
  FreeHeld(kPromptTextCell);
}

}  // namespace

int ReadNumberArgument() {
  char number[5];
  const uint16_t at = ScriptCursor;
  if (ReadSection(number, sizeof number, ',') > int(sizeof number) - 1)
    NoteScriptFault(kFaultArgumentTooLong, at);
  int n = 0;
  for (const char* p = number; *p != '\0'; ++p) n = n * 10 + (*p - '0');
  return n;
}

void SkipToNextProblem() {
  SkipIntoNextFile = 0;
  char stop;
  if (LoopMark != 0) {
    stop = ScanToProblem(&LoopMark, true);
    if (stop == 'f') {
      ScriptCursor = ProblemStart;
    } else {
      ScriptCursor = LoopMark;
      LoopActive = 0;
    }
  } else {
    stop = ScanToProblem(&ScriptCursor, false);
  }
  if (stop == '|' && CurrentLevel == 1) SkipIntoNextFile = 1;
  TroubleCount = PreviousTroubleCount = 0;
}

void RunLessonSet() {
  FileNumber = 1;
  if (!LoadNextScript()) return;
  for (;;) {
    const char c = NextScriptChar(&ScriptCursor);
    if (c == '|') {
      if (!LoadNextScript()) return;  // the set ends; the texts stay until the next load
      if (SkipIntoNextFile) SkipToNextProblem();
    } else if (c == '@') {
      // Every command starts outside parentheses: an argument list that a
      // faulty command left open must not change how later texts read.
      ParenDepth = 0;
      RunCommand(NextScriptChar(&ScriptCursor));
    } else if (c == '&') {
      ParenDepth = 0;
      RunArgumentCommand();
    }
    if (ExitRequested == 1) {
      ReleaseScript();
      return;
    }
  }
}

void ResetLessonLoop() {
  PassMark = 0;
}

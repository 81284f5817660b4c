// Answer checking: the letter question, the sign notices, judging by value
// or by symbols, the wrong-answer line and the praise.
#include "lessons/answer.h"

#include <cstring>

#include "calc/parser.h"
#include "calc/solver.h"
#include "flow/runstate.h"
#include "lessons/answerkind.h"
#include "lessons/lessonscreen.h"
#include "lessons/markup.h"
#include "lessons/problem.h"
#include "lessons/script.h"
#include "lessons/sections.h"
#include "machine/random.h"
#include "machine/strings.h"
#include "memory/partition.h"
#include "screen/field.h"
#include "screen/windows.h"

namespace {

constexpr const char* kPraise[] = {"Good job, ", "Nice work, ", "Awesome, ", "Very good, "};
constexpr const char* kWrong[] = {" is not right, ", " is wrong, ", " is incorrect, "};
constexpr char kLetterNotice[] = "Please enter a one letter variable.";
constexpr char kDollarNotice[] = "Please do not use the dollar sign ($).";
constexpr char kPercentNotice[] = "Please enter percentages in decimal form.";
constexpr char kSimplifyNotice[] = "Please simplify your answer. You may use the calculator.";

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The letter question: one letter, alone or before a blank.
int AnswerLetter() {
  const char* p = EditBuffer;
  while (*p == ' ') ++p;
  if (IsLetter(p[0]) && (p[1] == ' ' || p[1] == '\0')) {
    UnknownLetter = p[0];
    UnknownLetterSet = 1;
    return 1;
  }
  ShowNotice(kLetterNotice);
  return 0;
}

// The decimal value of the digits after an answer kind's letter.
int KindCount(const char* digits) {
  int n = 0;
  for (const char* p = digits; *p != '\0' && n < 1000; ++p) n = n * 10 + (*p - '0');
  return n;
}

}  // namespace

int CheckAnswer() {
  const char* expected = SectionText(kExpectedAnswerCell);
  if (std::strcmp(expected, "&v") == 0) return AnswerLetter();
  for (const char* p = EditBuffer; *p != '\0'; ++p) {
    if (*p == '$') {
      ShowNotice(kDollarNotice);
      return 0;
    }
    if (*p == '%') {
      ShowNotice(kPercentNotice);
      return 0;
    }
  }
  if (JudgeAnswer()) {
    if (AnswerKind[0] == 'i' && OpsFirst == 1 && OpsSecond == 0) {
      ShowNotice(kSimplifyNotice);
      return 0;
    }
    FreeHeld(kExpectedAnswerCell);
    OpsFirst = OpsSecond = 0;
    EditStart = 0;
    return 1;
  }
  if (CalcError != 0) {
    HideStep();
    eqerror(CalcError, StepWindow);
    PauseKey();
    CalcError = 0;
    return 0;
  }
  TryAgain();
  return 0;
}

int JudgeAnswer() {
  // A copy: the calculator's stacks come from the partition, and taking them
  // may move the expected answer's block.
  char expected[kSectionBytes];
  std::strncpy(expected, SectionText(kExpectedAnswerCell), sizeof expected - 1);
  expected[sizeof expected - 1] = '\0';
  switch (AnswerKind[0]) {
    case 'i': {
      if (EditBuffer[0] == '\0') return 0;
      char typed[kEditBufferBytes];
      CutAtWord(EditBuffer, typed, sizeof typed);
      return eqequiv(typed, expected);
    }
    case 'c': {
      char typed[kEditBufferBytes], wanted[kSectionBytes];
      KeepSymbols(EditBuffer, typed, sizeof typed);
      KeepSymbols(expected, wanted, sizeof wanted);
      return SamePrefix(typed, wanted, KindCount(AnswerKind + 1));
    }
    default:
      return 1;
  }
}

void CutAtWord(const char* text, char* out, int size) {
  int n = 0, run = 0;
  for (const char* p = text; *p != '\0' && n < size - 1; ++p) {
    run = IsLetter(*p) ? run + 1 : 0;
    if (run == 2) {
      --n;  // the first of the two letters goes too
      break;
    }
    out[n++] = *p;
  }
  out[n] = '\0';
}

void KeepSymbols(const char* text, char* out, int size) {
  int n = 0;
  for (const char* p = text; *p != '\0' && n < size - 1; ++p) {
    const char c = *p;
    if ((c >= '0' && c <= '9') || IsLetter(c) || std::strchr("+-*/=", c) != nullptr)
      out[n++] = upcase(c);
  }
  out[n] = '\0';
}

int SamePrefix(const char* a, const char* b, int n) {
  for (int i = 0; i < n; ++i) {
    if (upcase(a[i]) != upcase(b[i])) return 0;
    if (a[i] == '\0') return 1;
  }
  return 1;
}

void TryAgain() {
  ++TroubleCount;
  HideStep();
  txputsc(StepWindow, EditBuffer[0] != '\0' ? EditBuffer : "That", 1);
  txputsc(StepWindow, kWrong[rnd(3)], 1);
  txputsc(StepWindow, StudentName, 1);
  txputs(StepWindow, ", try again.", 1);
  ShowStatus(kSpacebarLine);
  PauseKey();
}

void Praise() {
  HideStep();
  txputsc(StepWindow, kPraise[rnd(4)], 1);
  txputsc(StepWindow, StudentName, 1);
  txputs(StepWindow, ".", 1);
  ShowStatus(kSpacebarLine);
  PauseKey();
  ClearHome(StepWindow);
}

// Answer checking: the letter question, the sign notices, judging by value
// or by symbols, the wrong-answer line and the praise.
#include "lessons/answer.h"

#include <algorithm>
#include <cstring>

#include "calc/parser.h"
#include "calc/solver.h"
#include "flow/runstate.h"
#include "lessons/answerkind.h"
#include "lessons/lessonscreen.h"
#include "lessons/markup.h"
#include "lessons/mistakes.h"
#include "lessons/problem.h"
#include "lessons/script.h"
#include "lessons/sections.h"
#include "machine/random.h"
#include "machine/strings.h"
#include "memory/partition.h"
#include "record/record.h"
#include "screen/field.h"
#include "screen/windows.h"

namespace {

constexpr const char* kPraise[] = {"Good job, ", "Nice work, ", "Awesome, ", "Very good, "};
constexpr const char* kWrong[] = {" is not right, ", " is wrong, ", " is incorrect, "};
constexpr char kLetterNotice[] = "Please enter a one letter variable.";
constexpr char kDollarNotice[] = "Please do not use the dollar sign ($).";
constexpr char kPercentNotice[] = "Please enter percentages in decimal form.";
constexpr char kSimplifyNotice[] = "Please simplify your answer. You may use the calculator.";
constexpr char kTranslateNotice[] =
    "Please enter the equation that the words give, before you solve it.";
constexpr int kLetterMax = 2;  // "x=" before a bare value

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

// What judging by value found beyond right and wrong.
enum Verdict : int { kJudgedWrong, kJudgedRight, kNotSimplified, kSolvedNotTranslated };
Verdict LastVerdict;

// The first letter of a text, or 0.
char FirstLetter(const char* text) {
  for (const char* p = text; *p != '\0'; ++p)
    if (IsLetter(*p)) return *p;
  return 0;
}

bool IsWholeOrUnitFraction(Fraction f) {
  return f.num != 0 && (f.den == 1 || f.num == 1 || f.num == -1);
}

// Judges typed against expected by value. A value and "letter=value" stand
// for each other; the expected letter typed in the other case is that
// letter. Where the expected equation still holds operations (the equation
// from the words), the typed one must be it up to moving terms and clearing
// numbers: the same equation times a whole number or one over one.
Verdict JudgeByValue(char* typed, const char* expected) {
  if (const char letter = FirstLetter(expected)) {
    const char other = char(letter ^ 0x20);
    for (char* p = typed; *p != '\0'; ++p)
      if (*p == other) *p = letter;
  }
  const bool typed_equation = std::strchr(typed, '=') != nullptr;
  const bool expected_equation = std::strchr(expected, '=') != nullptr;
  char converted[kEditBufferBytes + kLetterMax];
  if (typed_equation && !expected_equation && FirstLetter(expected) == 0 && IsPlainText(typed)) {
    // "n=29" or "29=n" for 29: the number's side alone.
    const char* eq = std::strchr(typed, '=');
    const bool letter_left = FirstLetter(eq + 1) == 0;
    const char* letter_side = letter_left ? typed : eq + 1;
    while (*letter_side == ' ') ++letter_side;
    const char* from = letter_left ? eq + 1 : typed;
    const size_t n = letter_left ? std::strlen(from) : size_t(eq - typed);
    std::memcpy(converted, from, n);
    converted[n] = '\0';
    // Only a letter alone, not "-n=29".
    if (IsLetter(letter_side[0]) && FirstLetter(converted) == 0) typed = converted;
  } else if (!typed_equation && expected_equation && FirstLetter(typed) == 0 &&
             IsPlainText(expected) && FirstLetter(expected) != 0) {
    // 5 for "x=5": the letter equals the value typed.
    converted[0] = FirstLetter(expected);
    converted[1] = '=';
    const size_t n = std::min(std::strlen(typed), sizeof converted - 3);
    std::memcpy(converted + 2, typed, n);
    converted[2 + n] = '\0';
    typed = converted;
  }
  if (!eqequiv(typed, expected)) return kJudgedWrong;
  if (expected_equation && OpsSecond != 0) {
    if (OpsFirst == 0) return kSolvedNotTranslated;
    return IsWholeOrUnitFraction(EquivFactor) ? kJudgedRight : kJudgedWrong;
  }
  return OpsFirst == 1 && OpsSecond == 0 ? kNotSimplified : kJudgedRight;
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
    if (AnswerKind[0] == 'i' && LastVerdict == kNotSimplified) {
      ShowNotice(kSimplifyNotice);
      return 0;
    }
    if (AnswerKind[0] == 'i' && LastVerdict == kSolvedNotTranslated) {
      ShowNotice(kTranslateNotice);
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
    RecordCalcMessage(eqmessage(CalcError));
    PauseKey();
    CalcError = 0;
    return 0;
  }
  if (const int k = MatchMistake(); k >= 0) {
    ShowMistake(k);
    return 0;
  }
  TryAgain();
  return 0;
}

int JudgeAnswer() {
  return JudgeAgainst(EditBuffer, kExpectedAnswerCell);
}

int JudgeAgainst(const char* answer, uint16_t cell) {
  // A copy: the calculator's stacks come from the partition, and taking them
  // may move the expected answer's block.
  char expected[kSectionBytes];
  std::strncpy(expected, SectionText(cell), sizeof expected - 1);
  expected[sizeof expected - 1] = '\0';
  LastVerdict = kJudgedWrong;
  switch (AnswerKind[0]) {
    case 'i':
    case 'j': {  // 'j' and 'd' are 'i' and 'c' with the cursor after the text
      if (answer[0] == '\0') return expected[0] == '\0' ? 1 : 0;
      char typed[kEditBufferBytes];
      CutAtWord(answer, typed, sizeof typed);
      LastVerdict = JudgeByValue(typed, expected);
      return LastVerdict != kJudgedWrong ? 1 : 0;
    }
    case 'c':
    case 'd': {
      char typed[kEditBufferBytes], wanted[kSectionBytes];
      KeepSymbols(answer, typed, sizeof typed);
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
    if ((c >= '0' && c <= '9') || IsLetter(c) || std::strchr("+-*/=.", c) != nullptr)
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

// The linear solver: solves a typed equation the way the student is taught
// and shows each stage as a step line; and the equivalence test of two
// texts that the answer checking uses.
#pragma once

#include <cstdint>

#include "calc/fraction.h"

// Modes: the key that asked for the solution.
constexpr uint16_t kModeSolve = 0x3C00;  // F2: the result only
constexpr uint16_t kModeSteps = 0x3E00;  // F4: the steps too
constexpr uint16_t kModePrint = 0x4000;  // F6: the steps on paper as well

// Solves text in a mode; returns the result line, or the text itself (from
// its first non-blank) when solving failed. CalcError holds 0 or the code.
const char* eqsolve(const char* text, uint16_t mode);
// 1 when both texts parse and mean the same equation (the coefficient and
// constant of one are the other's times a non-zero factor, kept in
// EquivFactor) or the same expression; an equation never matches an
// expression. OpsFirst and OpsSecond say whether each text still holds an
// operation: a number as the calculator writes it holds none.
int eqequiv(const char* first, const char* second);
extern Fraction EquivFactor;

// 1 when each side of text is a number as the calculator writes it (a whole
// number, a decimal, a fraction in lowest terms, a mixed number, each may
// have a sign) or one letter with or without a sign.
int IsPlainText(const char* text);

// The collected form coefficient·V = constant, in two slots.
struct CollectedSlot {
  Fraction coef;
  Fraction constant;
};
extern CollectedSlot Collected[2];
// coefficient = lc - rc, constant = rk - lk; 0 or an error code.
int eqcollect(int slot, Fraction lc, Fraction lk, Fraction rc, Fraction rk);
// Divides the slot's constant by its coefficient, showing the division and
// its result unless the mode is F2; 0 or an error code.
int eqdivide(int slot, uint16_t mode);

// Step patterns: 'C' the next fraction, 'V' the variable letter, '!' the end.
// A line is rendered whole: the buffer holds four mixed fractions of the
// largest parts, and the windows wrap what is wider than they are.
constexpr int kStepTextSize = 160;
extern char StepText[kStepTextSize];
const char* steptext(const char* pattern, const Fraction* values);

// Where a step goes: the steps window, or the printer and the steps window.
enum StepTarget : int16_t { kToWindow = 0, kToPrinter = 1 };
void showstep(const char* line, int target);
const char* showresult(const char* pattern, const Fraction* values);
// The pattern and values of the last result line shown, so that the result
// can be written again in another number form.
struct ResultRecord {
  char pattern[8];
  Fraction values[2];
};
extern ResultRecord LastResultShown;
// The last result in an exact form that fits width characters and reads
// back as the same value (a decimal when exact, else a mixed number, else a
// fraction), or nullptr when none fits.
const char* exactresult(int width);
// Ends the line in the steps window.
void endstepline();

// Every line the last solve showed, in order, for callers without a screen.
enum ShownKind : int16_t { kShownStep, kShownResult, kShownMessage };
struct ShownLine {
  int16_t kind;
  char text[kStepTextSize];
};
constexpr int kShownMax = 16;
extern ShownLine ShownLines[kShownMax];
extern int16_t ShownCount;
void RecordShown(int kind, const char* text);

void ResetSolver();

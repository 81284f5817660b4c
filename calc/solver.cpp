// Solving a linear equation the taught way: bring both sides to normal
// form, collect the variable terms on the left and the constants on the
// right, combine, divide by the coefficient. And the equivalence test.
#include "calc/solver.h"

#include <cstdint>
#include <cstring>

#include "calc/calcwin.h"
#include "calc/fraction.h"
#include "calc/parser.h"
#include "calc/printer.h"
#include "files/errors.h"
#include "screen/windows.h"

CollectedSlot Collected[2];

namespace {

// Shows the message of a code where the calculator shows its errors. The
// blown-stack message is as wide as the steps window and goes there.
void ShowError(int code) {
  if (code == kCalcStackBlown) {
    ClearHome(CalcStepsWindow);
    txputs(CalcStepsWindow, eqmessage(code), 3);
  } else {
    eqerror(code, CalcTitleWindow);
  }
  RecordShown(kShownMessage, eqmessage(code));
}

// Ends a solve with an error: the message, and the text handed back.
const char* Fail(int code, const char* text) {
  CalcError = int16_t(code);
  ShowError(code);
  return text;
}

bool IsZero(Fraction f) {
  return f.num == 0;
}

Fraction Negated(Fraction f) {
  return Fraction{-f.num, f.den};
}

}  // namespace

int eqcollect(int slot, Fraction lc, Fraction lk, Fraction rc, Fraction rk) {
  CollectedSlot& s = Collected[slot & 1];
  const int e = fracsub(lc, rc, s.coef);
  return e != 0 ? e : fracsub(rk, lk, s.constant);
}

int eqdivide(int slot, uint16_t mode) {
  CollectedSlot& s = Collected[slot & 1];
  if (mode != kModeSolve) {
    endstepline();
    const Fraction division[2] = {s.constant, s.coef};
    showstep(steptext("V=(C)/(C)!", division), mode == kModePrint ? kToPrinter : kToWindow);
    endstepline();
  }
  Fraction quotient;
  const int e = fracdiv(s.constant, s.coef, quotient);
  if (e != 0) return e;
  s.constant = quotient;
  if (mode != kModeSolve)
    showstep(steptext("V=C!", &s.constant), mode == kModePrint ? kToPrinter : kToWindow);
  return 0;
}

const char* eqsolve(const char* text, uint16_t mode) {
  ShownCount = 0;
  const int target = mode == kModePrint ? kToPrinter : kToWindow;
  if (text == nullptr) text = "";
  while (*text == ' ') ++text;

  VariableLetter = 0;
  SecondLetter = 0;
  const int parse_error = eqparse(text, &OpsFirst);
  if (VariableLetter == 0) VariableLetter = SecondLetter = 'A';
  ParsedEquation eq = Parsed;

  if (mode != kModeSolve) {
    if (mode == kModePrint) {
      LastError = 0;  // a printer back on line is tried afresh
      if (prtext("Equation To Be Solved:\n") != 0) ShowPrinterNotReady();
    }
    showstep(text, target);
    endstepline();
  }
  if (parse_error != 0) return Fail(parse_error, text);

  // The parse leaves them reduced already; reducing again changes nothing
  // and cannot fail for parts in range.
  fracreduce(eq.lc.num, eq.lc.den, eq.lc);
  fracreduce(eq.rc.num, eq.rc.den, eq.rc);
  fracreduce(eq.lk.num, eq.lk.den, eq.lk);
  fracreduce(eq.rk.num, eq.rk.den, eq.rk);

  if (std::strchr(text, '=') == nullptr) {
    const Fraction expr[2] = {eq.lc, eq.lk};
    if (mode != kModeSolve) {
      const char* line = steptext("CV+C!", expr);
      if (std::strcmp(line, text) != 0) {
        showstep(line, target);
        endstepline();
      }
    }
    return showresult("CV+C!", expr);
  }

  const Fraction normal[4] = {eq.lc, eq.lk, eq.rc, eq.rk};
  if (mode != kModeSolve) {
    const char* line = steptext("CV+C=CV+C!", normal);
    if (std::strcmp(line, text) != 0) {
      showstep(line, target);
      endstepline();
    }
  }
  // Compared by value, so a fraction the factor table leaves unreduced
  // still equals its reduced form.
  if (fracequal(eq.lc, eq.rc)) {
    if (fracequal(eq.lk, eq.rk)) {
      CalcError = kCalcManySolutions;
      ShowError(kCalcManySolutions);
      const Fraction sides[2] = {eq.lk, eq.rk};
      return showresult("C=C!", sides);
    }
    return Fail(kCalcNoSolution, text);
  }

  int e = eqcollect(0, eq.lc, eq.lk, eq.rc, eq.rk);
  if (e != 0) return Fail(e, text);
  CollectedSlot& s = Collected[0];
  if (mode != kModeSolve) {
    const bool simple = (IsZero(eq.rc) && IsZero(eq.lk)) || (IsZero(eq.lc) && IsZero(eq.rk));
    if (!simple) {
      const Fraction collected[4] = {eq.lc, Negated(eq.rc), eq.rk, Negated(eq.lk)};
      showstep(steptext("CV+CV=C+C!", collected), target);
      endstepline();
      const Fraction combined[2] = {s.coef, s.constant};
      showstep(steptext("CV=C!", combined), target);
    }
  }
  if (s.coef.num != s.coef.den && !IsZero(s.constant)) {
    e = eqdivide(0, mode);
    if (e != 0) return Fail(e, text);
  }
  return showresult("V=C!", &s.constant);
}

Fraction EquivFactor;

int eqequiv(const char* first, const char* second) {
  EquivFactor = Fraction{1, 1};
  VariableLetter = 0;
  SecondLetter = 0;
  if (first == nullptr || second == nullptr) return 0;
  if (eqparse(first, &OpsFirst) != 0) return 0;
  const ParsedEquation a = Parsed;
  if (eqparse(second, &OpsSecond) != 0) return 0;
  const ParsedEquation b = Parsed;
  if (VariableLetter == 0) VariableLetter = SecondLetter = 'A';
  // A number as the calculator writes it is no operation left to do.
  if (IsPlainText(first)) OpsFirst = 0;
  if (IsPlainText(second)) OpsSecond = 0;

  const bool first_equation = std::strchr(first, '=') != nullptr;
  if (first_equation != (std::strchr(second, '=') != nullptr)) return 0;
  int e = eqcollect(0, a.lc, a.lk, a.rc, a.rk);
  if (e == 0) e = eqcollect(1, b.lc, b.lk, b.rc, b.rk);
  if (e != 0) {
    CalcError = int16_t(e);
    return 0;
  }
  const CollectedSlot& s0 = Collected[0];
  const CollectedSlot& s1 = Collected[1];
  if (!first_equation)
    return fracequal(s0.coef, s1.coef) && fracequal(s0.constant, s1.constant) ? 1 : 0;

  // The same equation: one (coefficient, constant) pair is the other's
  // times a non-zero factor. So an identity matches only an identity, a
  // contradiction only a contradiction.
  const bool c0 = s0.coef.num != 0, k0 = s0.constant.num != 0;
  const bool c1 = s1.coef.num != 0, k1 = s1.constant.num != 0;
  if (c0 != c1 || (!c0 && k0 != k1)) return 0;
  if (!c0 && !k0) return 1;
  // c0·k1 = c1·k0, compared by value from the exact products.
  const int64_t ln = int64_t(s0.coef.num) * s1.constant.num;
  const int64_t ld = int64_t(s0.coef.den) * s1.constant.den;
  const int64_t rn = int64_t(s1.coef.num) * s0.constant.num;
  const int64_t rd = int64_t(s1.coef.den) * s0.constant.den;
  if (!fracsame(ln, ld, rn, rd)) return 0;
  const int f = c0 ? fracdiv(s0.coef, s1.coef, EquivFactor) : fracdiv(s0.constant, s1.constant, EquivFactor);
  if (f != 0) EquivFactor = Fraction{0, 1};  // too large to say; no whole factor either
  return 1;
}

void ResetSolver() {
  Collected[0] = Collected[1] = CollectedSlot{{0, 1}, {0, 1}};
  EquivFactor = Fraction{1, 1};
  std::memset(StepText, 0, sizeof StepText);
  ShownCount = 0;
}

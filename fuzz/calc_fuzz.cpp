// Fuzz target for the calculator: arbitrary bytes as the typed line, through
// the parser and the solver in every mode and rendering to the result line,
// and as the two texts of an equivalence test. Besides the sanitizers it
// checks that a solution satisfies its equation exactly.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "calc/calc.h"
#include "calc/fraction.h"
#include "calc/parser.h"
#include "calc/solver.h"
#include "flow/program.h"
#include "pc/host.h"

namespace {

constexpr size_t kMaxText = 256;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// Every shown line is a terminated string within its buffer.
void CheckShownLines() {
  Check(ShownCount >= 0 && ShownCount <= kShownMax);
  for (int i = 0; i < ShownCount; ++i)
    Check(std::memchr(ShownLines[i].text, '\0', kStepTextSize) != nullptr);
  Check(std::memchr(StepText, '\0', kStepTextSize) != nullptr);
}

// A fraction in the calculator's range: positive denominator, parts that
// can be negated.
void CheckFraction(Fraction f) {
  Check(f.den > 0 && f.num != INT32_MIN);
}

// lc·s + lk = rc·s + rk for the solution s, when the arithmetic fits.
void CheckSolution(const ParsedEquation& eq, Fraction s) {
  Fraction a, b, left, right, diff;
  if (fracmul(eq.lc, s, a) || fracmul(eq.rc, s, b)) return;
  const Fraction minus_lk{-eq.lk.num, eq.lk.den};
  const Fraction minus_rk{-eq.rk.num, eq.rk.den};
  if (fracsub(a, minus_lk, left) || fracsub(b, minus_rk, right)) return;
  if (fracsub(left, right, diff)) return;
  Check(diff.num == 0);
}

// What F3 would write back into the widest cell reads back as the solution,
// and so does the result line as shown in fraction mode.
void CheckReadBack(Fraction solution) {
  if (std::strcmp(LastResultShown.pattern, "V=C!") != 0) return;
  char line[kStepTextSize];
  const char* exact = exactresult(38);
  if (exact == nullptr) return;
  std::strncpy(line, exact, sizeof line - 1);
  line[sizeof line - 1] = '\0';
  VariableLetter = SecondLetter = 0;
  int16_t ops = 0;
  Check(eqparse(line, &ops) == 0);
  Check(fracequal(Parsed.rk, solution) && Parsed.lc.num == 1 && Parsed.lc.den == 1);
  Check(IsPlainText(line) == 1);
}

void SolveIn(const char* text, uint16_t mode, int fraction_mode) {
  FractionMode = int16_t(fraction_mode);
  const char* result = eqsolve(text, mode);
  Check(result != nullptr);
  Check(CalcError >= 0 && CalcError <= kCalcErrorCount);
  CheckShownLines();
  if (CalcError == 0) {
    const ParsedEquation eq = Parsed;
    CheckFraction(eq.lc);
    CheckFraction(eq.lk);
    CheckFraction(eq.rc);
    CheckFraction(eq.rk);
    if (std::strchr(text, '=') != nullptr) {
      CheckFraction(Collected[0].constant);
      CheckSolution(eq, Collected[0].constant);
      CheckReadBack(Collected[0].constant);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = false;
  if (!ready) {
    pc::power_on(pc::Config{});
    ResetProgram();
    ready = true;
  }
  char text[kMaxText + 1];
  const size_t n = size < kMaxText ? size : kMaxText;
  std::memcpy(text, data, n);
  text[n] = '\0';

  SolveIn(text, kModeSteps, 0);
  SolveIn(text, kModeSteps, 1);
  SolveIn(text, kModeSolve, 0);

  // The same bytes split at the first newline as an answer and its key.
  char* split = std::strchr(text, '\n');
  if (split != nullptr) {
    *split = '\0';
    const int same = eqequiv(text, split + 1);
    Check(same == 0 || same == 1);
    Check(CalcError >= 0 && CalcError <= kCalcErrorCount);
  }
  CalcError = 0;
  return 0;
}

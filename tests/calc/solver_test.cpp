// Solving: the steps shown, the result line, the errors, and the
// equivalence test.
#include "calc/solver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calc/calc.h"
#include "calc/fraction.h"
#include "calc/parser.h"
#include "flow/program.h"
#include "pc/host.h"

namespace {

class SolverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::power_on(pc::Config{});
    ResetProgram();
  }
};

// Solves as the calculator does (fractions when the text has a '/' and no
// '.'), and lists what was shown: steps joined by " | ", then "=> result",
// then "! message" for each message.
std::string Solve(const char* text, uint16_t mode = kModeSteps) {
  FractionMode = std::strchr(text, '/') && !std::strchr(text, '.') ? 1 : 0;
  const char* result = eqsolve(text, mode);
  std::string s;
  for (int i = 0; i < ShownCount; ++i) {
    const ShownLine& l = ShownLines[i];
    if (l.kind == kShownStep) s += (s.empty() ? "" : " | ") + std::string(l.text);
  }
  s += " => " + std::string(result);
  for (int i = 0; i < ShownCount; ++i)
    if (ShownLines[i].kind == kShownMessage) s += " ! " + std::string(ShownLines[i].text);
  return s;
}

struct SolveCase {
  const char* text;
  const char* shown;
  int error;
};

TEST_F(SolverTest, StepsAndResults) {
  const SolveCase cases[] = {
      {"3x-5=10", "3x-5=10 | 3x=10+5 | 3x=15 | x=(15)/(3) | x=5 => x=5", 0},
      {"2(x+3)=4x", "2(x+3)=4x | 2x+6=4x | 2x-4x=-6 | -2x=-6 | x=(-6)/(-2) | x=3 => x=3", 0},
      {"x/2+1/3=5/6",
       "x/2+1/3=5/6 | 1/2x+1/3=5/6 | 1/2x=5/6-1/3 | 1/2x=1/2 | x=(1/2)/(1/2) | x=1 => x=1", 0},
      {"-x=4", "-x=4 | -1x=4 | x=(4)/(-1) | x=-4 => x=-4", 0},
      {"5=2x", "5=2x | x=(-5)/(-2) | x=2.5 => x=2.5", 0},
      {"x+1=3", "x+1=3 | x=3-1 | x=2 => x=2", 0},
      {"2x=0", "2x=0 => x=0", 0},
      {"3x=7", "3x=7 | x=(7)/(3) | x=2.333 => x=2.333", 0},
      {"3x=7/1", "3x=7/1 | 3x=7 | x=(7)/(3) | x=2 1/3 => x=2 1/3", 0},
      {"x=5", "x=5 => x=5", 0},
      {"   x=5", "x=5 => x=5", 0},
      {"3/4x=1/2", "3/4x=1/2 | x=(1/2)/(3/4) | x=2/3 => x=2/3", 0},
      {"0.75x=0.5", "0.75x=0.5 | x=(0.5)/(0.75) | x=0.667 => x=0.667", 0},
      {"2x-3x+4", "2x-3x+4 | -1x+4 => -1x+4", 0},
      {"5+5", "5+5 | 10 => 10", 0},
      {"x+1=x+2", "x+1=x+2 => x+1=x+2 !  No Possible Solution", 11},
      {"2x+3=2x+3", "2x+3=2x+3 => 3=3 ! More Than One Solution", 12},
      {"4=4", "4=4 => 4=4 ! More Than One Solution", 12},
      {"x/(-2)=-x/2", "x/(-2)=-x/2 | -1/2x=-1/2x => 0=0 ! More Than One Solution", 12},
      {"2=3", "2=3 => 2=3 !  No Possible Solution", 11},
      {"x*x=1", "x*x=1 => x*x=1 !   Not a Linear Equation", 10},
      {"7=y-3", "7=y-3 | -y=-3-7 | -1y=-10 | y=(-10)/(-1) | y=10 => y=10", 0},
  };
  for (const SolveCase& c : cases) {
    EXPECT_EQ(Solve(c.text), c.shown) << c.text;
    EXPECT_EQ(CalcError, c.error) << c.text;
  }
}

TEST_F(SolverTest, SolveModeShowsOnlyTheResult) {
  EXPECT_EQ(Solve("3x-5=10", kModeSolve), " => x=5");
  EXPECT_EQ(Solve("x=y", kModeSolve), " => x=y ! More Than One Variable");
}

TEST_F(SolverTest, TheLetterOfATextWithoutOne) {
  EXPECT_EQ(Solve("2=3"), "2=3 => 2=3 !  No Possible Solution");
  EXPECT_EQ(VariableLetter, 'A');
  EXPECT_EQ(Solve("0x=0"), "0x=0 | 0=0 => 0=0 ! More Than One Solution");
}

// Equal values whose fractions are not in the same form still compare
// equal: 337·337/337 stays unreduced by the factor table.
TEST_F(SolverTest, UnreducedFractionsCompareByValue) {
  EXPECT_EQ(Solve("113569/337x=337x+1", kModeSolve),
            " => 113569/337x=337x+1 !  No Possible Solution");
  EXPECT_EQ(CalcError, kCalcNoSolution);
  EXPECT_EQ(eqequiv("113569/337=x", "x=337"), 1);
}

TEST_F(SolverTest, LongLinesAreRenderedWhole) {
  const char* result = eqsolve("999997/7x+999998/9=999997/11x+999/13", kModeSteps);
  EXPECT_EQ(CalcError, 0);
  EXPECT_STREQ(result, ShownLines[ShownCount - 1].text);
  bool long_line = false;
  for (int i = 0; i < ShownCount; ++i)
    if (std::strlen(ShownLines[i].text) > 39) long_line = true;
  EXPECT_TRUE(long_line);
}

TEST_F(SolverTest, OverflowInTheSolveIsReported) {
  FractionMode = 1;
  // The combined coefficient's denominator no longer fits.
  EXPECT_EQ(Solve("x/999999-x/999998=1", kModeSolve),
            " => x/999999-x/999998=1 !   Numbers Too Large");
  EXPECT_EQ(CalcError, kCalcNumbersTooLarge);
  // Collecting the terms overflows.
  EXPECT_EQ(Solve("x/65536=x/65535+1", kModeSolve), " => x/65536=x/65535+1 !   Numbers Too Large");
  EXPECT_EQ(CalcError, kCalcNumbersTooLarge);
}

// The same equation: coefficient and constant proportional with a non-zero
// factor. Always-true and never-true equations match only their own kind,
// and an equation never matches an expression.
TEST_F(SolverTest, Equivalence) {
  struct Case {
    const char* first;
    const char* second;
    int same, ops_first, ops_second, error;
  };
  const Case cases[] = {
      {"x=5", "2x=10", 1, 0, 1, 0},     {"x=5", "x=6", 0, 0, 0, 0},
      {"2+3", "5", 1, 1, 0, 0},         {"x=5", "y=5", 0, 0, 0, kCalcTwoVariables},
      {"x=5", "5=x", 1, 0, 0, 0},       {"x=5", "5", 0, 0, 0, 0},
      {"2x+1", "1+2x", 1, 1, 1, 0},     {"2x+1", "2x", 0, 1, 1, 0},
      {"x=1/3", "x=0.333", 0, 0, 0, 0}, {"x=5", "x=", 0, 0, 0, kCalcSyntax},
      // Texts that look right.
      {"0=0", "12", 0, 0, 0, 0},        {"0=0", "x=5", 0, 0, 0, 0},
      {"x=x", "x=5", 0, 0, 0, 0},       {"3=3", "x=5", 0, 0, 0, 0},
      {"29+12=41", "n+12=41", 0, 1, 1, 0}, {"41=41", "n+12=41", 0, 0, 1, 0},
      {"x=x", "2x+6", 0, 0, 1, 0},      {"x=-3", "2x+6", 0, 0, 1, 0},
      {"1=2", "x=5", 0, 0, 0, 0},       {"x=x+1", "x=5", 0, 1, 0, 0},
      // Identities and contradictions among themselves.
      {"x=x", "0=0", 1, 0, 0, 0},       {"x=x+1", "1=2", 1, 1, 0, 0},
      {"x=x+1", "0=0", 0, 1, 0, 0},
      // Numbers as the calculator writes them hold no operation.
      {"x=2 1/3", "x=7/3", 1, 0, 0, 0}, {"3/4", "0.75", 1, 0, 0, 0},
      {"6/8", "0.75", 1, 1, 0, 0},      {"-2 1/2", "-2.5", 1, 0, 0, 0},
      // A common factor above 331 is one the calculator itself leaves.
      {"x=-2 78946837/460679427", "x=-1000305691/460679427", 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    OpsFirst = OpsSecond = -1;
    EXPECT_EQ(eqequiv(c.first, c.second), c.same) << c.first << " ~ " << c.second;
    if (c.error == 0) {
      EXPECT_EQ(OpsFirst, c.ops_first) << c.first;
      EXPECT_EQ(OpsSecond, c.ops_second) << c.second;
    }
    EXPECT_EQ(CalcError, c.error) << c.first << " ~ " << c.second;
  }
}

// The factor between two forms of one equation tells a translation from a
// different equation with the same root.
TEST_F(SolverTest, EquivalenceFactor) {
  struct Case {
    const char* first;
    const char* second;
    Fraction factor;
  };
  const Case cases[] = {
      {"31=7+2n", "2n+7=31", {-1, 1}},
      {"5x+10(2x)=300", "0.05x+0.1(2x)=3", {100, 1}},
      {"n/8=6", "n/6=8", {3, 4}},
      {"p=7", "3p+4=25", {1, 3}},
      {"1=2", "3=5", {1, 2}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(eqequiv(c.first, c.second), 1) << c.first;
    EXPECT_TRUE(fracequal(EquivFactor, c.factor)) << c.first << ": " << EquivFactor.num << "/"
                                                   << EquivFactor.den;
  }
}

TEST_F(SolverTest, StepTextRendering) {
  VariableLetter = 'x';
  FractionMode = 0;
  const Fraction zeros[4] = {{0, 1}, {0, 1}, {0, 1}, {0, 1}};
  EXPECT_STREQ(steptext("CV+C=CV+C!", zeros), "0=0");
  const Fraction v[4] = {{-1, 1}, {4, 1}, {1, 1}, {-3, 1}};
  EXPECT_STREQ(steptext("CV+C=CV+C!", v), "-1x+4=x-3");
  const Fraction w[4] = {{1, 1}, {0, 1}, {0, 1}, {-2, 1}};
  EXPECT_STREQ(steptext("CV+CV=C+C!", w), "x=-2");
}

}  // namespace

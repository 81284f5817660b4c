// Repeated problems: a problem closed by "@f" runs once per value group, its
// slots filled in reading order; F5 goes on to the next group or problem.
#include <gtest/gtest.h>

#include <string>

#include "lessons/grid.h"
#include "lessons/markup.h"
#include "lessons/script.h"
#include "tests/lessons/script_fixture.h"

namespace {

using namespace lessons_test;

class RepeatTest : public ScriptTest {
 protected:
  // The step window's first row only.
  static std::string StepLine() { return Line(17); }
};

// Two passes, the slots of the problem, the prompt, the hints and the
// expected answer filled in that order; the pass that takes the last value
// still ends with its praise, and then the script goes on after the groups.
TEST_F(RepeatTest, TwoPassesThenTheNextProblem) {
  Run("@q A number is {} more than {}. @d g01 @pIt is {}. @h Add {}. @h Type {}. @i(6,i,{}) @s @f" +
      Groups({{"7", "12", "the sum", "7 and 12", "19", "19"},
              {"3", "20", "more", "3 and 20", "23", "23"}}) +
      "@j Next. @i(0) |");
  EXPECT_EQ(ProblemLine(), " A number is 7 more than 12.");
  EXPECT_EQ(StepLine(), "It is the sum.");
  EXPECT_EQ(LoopActive, 1);
  Press(kKeyF1);
  EXPECT_EQ(StepLine(), " Add 7 and 12.");
  Space();
  Press(kKeyF1);
  EXPECT_EQ(StepLine(), " Type 19.");
  Space();
  Answer("23");  // the next group's answer is wrong here
  Space();
  Answer("19");
  Space();  // the praise
  EXPECT_EQ(ProblemLine(), " A number is 3 more than 20.");
  EXPECT_EQ(StepLine(), "It is more.");
  EXPECT_EQ(LoopActive, 0);       // the last value is taken
  EXPECT_STREQ(CellText(6), "");  // the grid starts afresh with "@d"
  Press(kKeyF1);
  EXPECT_EQ(StepLine(), " Add 3 and 20.");
  Space();
  Answer("23");
  EXPECT_TRUE(Contains(StepLine(), ", Anna.")) << StepLine();
  Space();
  EXPECT_EQ(ProblemLine(), " Next.");
  Press(kKeyEnter);
  EXPECT_TRUE(AtNextLevelQuestion());
  EXPECT_TRUE(FaultCodes().empty());
}

// F5 in the first pass starts the second at once, even with a slot of the
// pass still unread; F5 in the last pass goes on to the next problem. Each
// skip starts the counts afresh, so no advice comes.
TEST_F(RepeatTest, SkipDuringEachPass) {
  Run("@q Pass {}. @d g01 @pFirst. @i(6,i,1) @pSecond {}. @i(7,i,2) @f" +
      Groups({{"one", "a"}, {"two", "b"}}) + "@q Next. @pLast. @i(0) |");
  EXPECT_EQ(ProblemLine(), " Pass one.");
  Answer("5");
  Space();
  EXPECT_EQ(TroubleCount, 2);
  Press(kKeyF5);
  EXPECT_EQ(ProblemLine(), " Pass two.");
  EXPECT_EQ(StepLine(), "First.");
  EXPECT_EQ(TroubleCount, 1);
  EXPECT_EQ(PreviousTroubleCount, 0);
  Answer("1");
  EXPECT_EQ(StepLine(), "Second b.");
  Press(kKeyF5);
  EXPECT_EQ(ProblemLine(), " Next.");
  EXPECT_EQ(StepLine(), "Last.");
  EXPECT_EQ(LoopActive, 0);
  Press(kKeyEnter);
  EXPECT_TRUE(AtNextLevelQuestion());
  EXPECT_TRUE(FaultCodes().empty());
}

// A problem after the groups, or a problem without groups, is not repeated.
TEST_F(RepeatTest, ProblemsWithoutGroupsRunOnce) {
  Run("@q First {}. @i(0) @f" + Groups({{"a"}}) + "@q Second. @i(0) @q Third. @i(0) |");
  EXPECT_EQ(ProblemLine(), " First a.");
  Press(kKeyEnter);
  EXPECT_EQ(ProblemLine(), " Second.");
  Press(kKeyEnter);
  EXPECT_TRUE(Contains(StepLine(), "This seems easy")) << StepLine();
  Space();
  EXPECT_EQ(ProblemLine(), " Third.");
  Press(kKeyEnter);
  EXPECT_TRUE(AtNextLevelQuestion());
}

}  // namespace

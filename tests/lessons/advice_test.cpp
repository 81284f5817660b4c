// The counts behind the advice (wrong answers and hints per problem), the
// two advice texts, and F5 skipping to the next problem and the next file.
#include <gtest/gtest.h>

#include <string>

#include "lessons/script.h"
#include "tests/lessons/script_fixture.h"

namespace {

using namespace lessons_test;

class AdviceTest : public ScriptTest {
 protected:
  // Works a problem asking for 1: wrong answers and hints first.
  void Work(int wrong, int hints, const char* right) {
    for (int i = 0; i < wrong; ++i) {
      Answer("9");
      Space();
    }
    for (int i = 0; i < hints; ++i) {
      Press(kKeyF1);
      Space();
    }
    Answer(right);
  }
};

constexpr char kEasy[] =
    "This seems easy for you. You might want to go to the next level or category.";
constexpr char kTrouble[] =
    "If you are having trouble, you may want to exit and go back to a lower level.";

// Two problems in a row judged when the third starts, one file per case
// (the counts restart with every file).
TEST_F(AdviceTest, TextsAfterTwoProblems) {
  const struct {
    int wrong1, hints1, wrong2, hints2;
    const char* advice;  // nullptr: none
  } cases[] = {
      {3, 0, 3, 0, kEasy},     // counts 4 and 4
      {8, 0, 8, 0, kTrouble},  // 9 and 9
      {4, 0, 8, 0, nullptr},   // 5 and 9
      {3, 0, 8, 0, nullptr},   // 4 and 9
      {8, 0, 3, 0, nullptr},   // 9 and 4
      {0, 0, 1, 3, kEasy},     // 1 and 4: the third hint does not count
      {0, 0, 2, 3, nullptr},   // 1 and 5
      {6, 2, 6, 3, kTrouble},  // 9 and 9 with hints
  };
  const std::string script =
      "@q One. @d g01 @pOne? @h H1. @h H2. @i(6,i,1) @q Two. @pTwo? @h H1. @h H2. @i(6,i,1) "
      "@q Three. @i(0) @q Four. @i(0) @q Five. @i(0) |";
  for (size_t i = 0; i < std::size(cases); ++i)
    Write("numb" + std::to_string(i + 1) + "l1", script);
  StartLessons();
  for (const auto& c : cases) {
    const std::string name = std::to_string(c.wrong1) + "/" + std::to_string(c.hints1) + " " +
                             std::to_string(c.wrong2) + "/" + std::to_string(c.hints2);
    const int count1 = 1 + c.wrong1 + (c.hints1 < 2 ? c.hints1 : 2);
    const int count2 = 1 + c.wrong2 + (c.hints2 < 2 ? c.hints2 : 2);
    Work(c.wrong1, c.hints1, "1");
    EXPECT_EQ(PreviousTroubleCount, count1) << name;
    Work(c.wrong2, c.hints2, "1");
    if (c.advice != nullptr) {
      EXPECT_EQ(StepLine(), c.advice) << name;
      EXPECT_EQ(ProblemLine(), " Two.") << name;
      Space();
    }
    EXPECT_EQ(ProblemLine(), " Three.") << name;
    Press(kKeyEnter);
    // After an advice the counts restart, so the fourth problem brings none;
    // without one, Two and Three are judged at the fourth.
    const bool advice_at_four = c.advice == nullptr && count2 <= 4;
    if (advice_at_four) {
      EXPECT_EQ(StepLine(), kEasy) << name;
      Space();
    }
    EXPECT_EQ(ProblemLine(), " Four.") << name;
    Press(kKeyEnter);
    if (!advice_at_four) {
      EXPECT_EQ(StepLine(), kEasy) << name;  // Three and Four, 1 and 1
      Space();
    }
    EXPECT_EQ(ProblemLine(), " Five.") << name;
    Press(kKeyEnter);
  }
  EXPECT_TRUE(AtNextLevelQuestion());
}

// '@j' problems reset the counts, and so does a skip.
TEST_F(AdviceTest, UncountedProblemsAndSkipsResetTheCounts) {
  Run("@q One. @i(0) @j Between. @i(0) @q Two. @i(0) @q Three. @d g01 @i(6,i,1) @q Four. "
      "@i(0) @q Five. @i(0) @q Six. @i(0) |");
  Press(kKeyEnter);
  EXPECT_EQ(TroubleCount, 0);
  Press(kKeyEnter);
  EXPECT_EQ(ProblemLine(), " Two.");
  Press(kKeyEnter);
  EXPECT_EQ(ProblemLine(), " Three.");  // Two alone is not judged
  Answer("9");
  Space();
  Press(kKeyF5);
  EXPECT_EQ(TroubleCount, 1);
  EXPECT_EQ(PreviousTroubleCount, 0);
  EXPECT_EQ(ProblemLine(), " Four.");
  Press(kKeyEnter);
  EXPECT_EQ(ProblemLine(), " Five.");  // Three was skipped: Four alone is not judged
  EXPECT_EQ(StepLine(), "");
  Press(kKeyEnter);
  EXPECT_EQ(StepLine(), kEasy);  // Four and Five: 1 and 1
}

// F5 on the last problem of a file at level 1 goes on to the next file's
// first problem, past its opening text; at other levels the opening runs.
TEST_F(AdviceTest, SkipFromTheLastProblemOfAFile) {
  for (int level : {1, 2}) {
    const std::string l = "l" + std::to_string(level);
    Write("numb1" + l, "@q Last of one. @d g01 @i(6,i,1) |");
    Write("numb2" + l, "@j Opening of two. @i(0) @q First of two. @i(0) |");
  }
  StartLessons(1);
  EXPECT_EQ(ProblemLine(), " Last of one.");
  Press(kKeyF5);
  EXPECT_EQ(ProblemLine(), " First of two.");
  Press(kKeyEnter);
  EXPECT_TRUE(AtNextLevelQuestion());
  Press(test::CharKey('y'));
  EXPECT_EQ(ProblemLine(), " Last of one.");
  Press(kKeyF5);
  EXPECT_EQ(ProblemLine(), " Opening of two.");
  Press(kKeyEnter);
  EXPECT_EQ(ProblemLine(), " First of two.");
  EXPECT_EQ(SkipIntoNextFile, 0);
}

// F5 while a step waits (cell 0) skips as well.
TEST_F(AdviceTest, SkipFromAStepWait) {
  Run("@q One. @pWait. @i(0) @pStill one. @i(0) @q Two. @i(0) |");
  Press(kKeyF5);
  EXPECT_EQ(ProblemLine(), " Two.");
}

}  // namespace

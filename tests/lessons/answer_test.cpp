// Judging typed answers: the letter question, the notices, the wrong-answer
// line, judging by value and by symbols, and the praise.
#include "lessons/answer.h"

#include <gtest/gtest.h>

#include <string>

#include "lessons/grid.h"
#include "lessons/markup.h"
#include "lessons/script.h"
#include "tests/lessons/script_fixture.h"

namespace {

using namespace lessons_test;

TEST(AnswerText, CutAtWord) {
  const struct {
    const char* text;
    const char* cut;
  } cases[] = {
      {"12 dollars", "12 "}, {"x+3", "x+3"}, {"2xy", "2"},       {"ab", ""},
      {"x=5 m", "x=5 m"},    {"", ""},       {"3.5 x", "3.5 x"},
  };
  for (const auto& c : cases) {
    char out[42];
    CutAtWord(c.text, out, sizeof out);
    EXPECT_STREQ(out, c.cut) << c.text;
  }
}

TEST(AnswerText, KeepSymbols) {
  const struct {
    const char* text;
    const char* kept;
  } cases[] = {
      {"3.5 x", "35X"},
      {"a b c d", "ABCD"},
      {"(x+1)*2, y/3=-z", "X+1*2Y/3=-Z"},
      {"$%&!", ""},
  };
  for (const auto& c : cases) {
    char out[42];
    KeepSymbols(c.text, out, sizeof out);
    EXPECT_STREQ(out, c.kept) << c.text;
  }
}

TEST(AnswerText, SamePrefix) {
  const struct {
    const char* a;
    const char* b;
    int n, same;
  } cases[] = {
      {"ABCD", "ABC", 3, 1}, {"ABCD", "ABC", 4, 0}, {"abc", "ABC", 3, 1}, {"AB", "AB", 9, 1},
      {"AB", "ABC", 9, 0},   {"X", "Y", 0, 1},      {"", "", 3, 1},       {"ABX", "ABY", 2, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SamePrefix(c.a, c.b, c.n), c.same) << c.a << "/" << c.b << "/" << c.n;
}

class AnswerTest : public ScriptTest {
 protected:
  // A notice: shown in the step window with the spacebar line; the key goes
  // back to the cell.
  void ExpectNotice(const std::string& text) {
    EXPECT_EQ(StepLine(), text);
    EXPECT_EQ(Status(), "       Press Spacebar to Continue\n\n");
    Space();
  }
  // The wrong-answer line, in one of its three wordings.
  void ExpectWrong(const std::string& typed) {
    const std::string line = StepLine();
    EXPECT_TRUE(line == typed + " is not right, Anna, try again." ||
                line == typed + " is wrong, Anna, try again." ||
                line == typed + " is incorrect, Anna, try again.")
        << line;
    Space();
  }
};

// "&v" as the expected answer asks for the unknown's letter.
TEST_F(AnswerTest, LetterQuestion) {
  Run("@q A number. @d g01 @pA letter? @i(1,c1,&v) @pAgain? @i(2,c1,&v)\n"
      "@q Another. @d g01 @pA letter? @i(1,c1,&v) @pIt is &v. @i(0) |");
  for (const char* entry : {"", "xy", "5", "  "}) {
    Answer(entry);
    ExpectNotice("Please enter a one letter variable.");
  }
  EXPECT_EQ(UnknownLetterSet, 0);
  Answer(" x");
  EXPECT_EQ(UnknownLetter, 'x');
  // Once chosen, "&v" is the letter: the next request expects it.
  EXPECT_EQ(StepLine(), "Again?");
  Answer("y");
  ExpectWrong("y");
  Answer("x");
  // The next problem asks again.
  EXPECT_EQ(UnknownLetterSet, 0);
  Answer("q r");
  EXPECT_EQ(UnknownLetter, 'q');
  EXPECT_EQ(StepLine(), "It is q.");
  EXPECT_EQ(TroubleCount, 1);  // notices are not wrong answers
  EXPECT_EQ(PreviousTroubleCount, 2);
}

// Kind 'i': by value. The notices come before the judgement and do not
// count; every wrong answer does.
TEST_F(AnswerTest, JudgedByValue) {
  Run("@q A number. @d g01 @pHow much? @i(6,i,12) @pThe equation? @i(7,i,x=5) @s @i(0) |");
  const struct {
    const char* typed;
    const char* notice;  // nullptr: the wrong-answer line
    int trouble;         // TroubleCount after it
  } tries[] = {
      {"$12", "Please do not use the dollar sign ($).", 1},
      {"12 $", "Please do not use the dollar sign ($).", 1},
      {"12%", "Please enter percentages in decimal form.", 1},
      {"3*4", "Please simplify your answer. You may use the calculator.", 1},
      {"13", nullptr, 2},
      {"", nullptr, 3},
  };
  for (const auto& t : tries) {
    Answer(t.typed);
    if (t.notice != nullptr)
      ExpectNotice(t.notice);
    else
      ExpectWrong(t.typed[0] != '\0' ? t.typed : "That");
    EXPECT_EQ(TroubleCount, t.trouble) << t.typed;
  }
  // A text the calculator cannot read gets its message, and does not count.
  Answer("1#");
  EXPECT_EQ(StepLine(), "Undefined Symbol");
  Space();
  EXPECT_EQ(TroubleCount, 3);
  // A word after the number is cut off.
  Answer("12 dollars");
  EXPECT_EQ(StepLine(), "The equation?");
  // The same equation, but not simplified.
  Answer("2x=10");
  ExpectNotice("Please simplify your answer. You may use the calculator.");
  Answer("x=5");
  const std::string praise = StepLine();
  EXPECT_TRUE(praise == "Good job, Anna." || praise == "Nice work, Anna." ||
              praise == "Awesome, Anna." || praise == "Very good, Anna.")
      << praise;
  EXPECT_EQ(Status(), "       Press Spacebar to Continue\n\n");
  Space();
  EXPECT_EQ(TroubleCount, 3);
}

// Kind 'c' followed by a count: the first symbols compared; any other kind
// takes what is typed.
TEST_F(AnswerTest, JudgedBySymbols) {
  Run("@q A number. @d g01 @pSymbols. @i(8,c3,abc) @pNone. @i(9,c0,abc) @pOther. @i(11,z,abc) "
      "@pDone. @i(0) |");
  Answer("abd");
  ExpectWrong("abd");
  Answer("ab");
  ExpectWrong("ab");
  Answer("a b c d");
  EXPECT_EQ(StepLine(), "None.");
  Answer("anything");
  EXPECT_EQ(StepLine(), "Other.");
  Answer("");
  EXPECT_EQ(StepLine(), "Done.");
  EXPECT_EQ(TroubleCount, 3);
}

}  // namespace

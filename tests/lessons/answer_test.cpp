// Judging typed answers: the letter question, the notices, the wrong-answer
// line, judging by value and by symbols, and the praise.
#include "lessons/answer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
      {"3.5 x", "3.5X"},  // the point counts: 25 is not 2.5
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

// Judging by value as a teacher would: what only looks right is refused,
// the right value in another form is taken, and a translation must be the
// equation from the words. Each request's tries end with its right answer.
TEST_F(AnswerTest, JudgedAsATeacherWould) {
  constexpr const char* kRight = "";
  constexpr const char* kWrongLine = nullptr;
  constexpr char kSimplify[] = "Please simplify your answer. You may use the calculator.";
  constexpr char kTranslate[] =
      "Please enter the equation that the words give, before you solve it.";
  struct Try {
    const char* typed;
    const char* outcome;  // kWrongLine, a notice, or kRight
  };
  struct Request {
    const char* kind;
    const char* expected;
    std::vector<Try> tries;
  };
  const Request requests[] = {
      {"i", "12",
       {{"0=0", kWrongLine}, {"12=12", kWrongLine}, {"x=x", kWrongLine}, {"n=13", kWrongLine},
        {"-n=12", kWrongLine}, {"24/2", kSimplify}, {"n=12", kRight}}},
      {"i", "x=5",
       {{"x=x", kWrongLine}, {"3=3", kWrongLine}, {"1=2", kWrongLine}, {"2x=10", kSimplify},
        {"5", kRight}}},
      {"i", "0.75", {{"6/8", kSimplify}, {"3/4", kRight}}},
      {"i", "7/3", {{"2.333", kWrongLine}, {"2 1/3", kRight}}},
      {"i", "x=3.5", {{"x=3 1/2", kRight}}},
      {"i", "n+12=41",
       {{"29+12=41", kWrongLine}, {"41=41", kWrongLine}, {"n=29", kTranslate},
        {"41=n+12", kRight}}},
      {"i", "n/6=8", {{"n/8=6", kWrongLine}, {"n=48", kTranslate}, {"8=n/6", kRight}}},
      {"i", "2x+6", {{"x=x", kWrongLine}, {"x=-3", kWrongLine}, {"2(x+3)", kRight}}},
      {"i", "0.05x+0.1(2x)=3", {{"x+2x=3", kWrongLine}, {"5x+10(2x)=300", kRight}}},
      {"i", "2n+7=31", {{"N=12", kTranslate}, {"31=7+2N", kRight}}},
      {"c3", "2.5", {{"25", kWrongLine}, {"2.5", kRight}}},
  };
  std::string script = "@q A number. @d g11 ";
  for (const Request& r : requests)
    script += std::string("@pAsk. @i(1,") + r.kind + "," + r.expected + ") ";
  script += "@pDone. @i(0) |";
  Run(script);
  int wrong = TroubleCount;
  for (const Request& r : requests) {
    for (const Try& t : r.tries) {
      ASSERT_EQ(StepLine(), "Ask.") << t.typed << " for " << r.expected;
      Answer(t.typed);
      if (t.outcome == kWrongLine) {
        ExpectWrong(t.typed);
        ++wrong;
      } else if (t.outcome[0] != '\0') {
        ExpectNotice(t.outcome);
      }
      EXPECT_EQ(TroubleCount, wrong) << t.typed << " for " << r.expected;
    }
  }
  EXPECT_EQ(StepLine(), "Done.");
}

// After a refused answer the text stays, but the first printable key
// replaces it whole, while an arrow first makes it editable; an equation
// the request began on comes back, so that the calculator solves it again.
TEST_F(AnswerTest, RetypingIsSafe) {
  Run("@q A number. @d g11 @pHow many? @i(1,i,38) "
      "@pSolve it. &d(1,10d=430)@i(1,i,d=43) @pDone. @i(0) |");
  const int trouble = TroubleCount;
  Answer("39");
  ExpectWrong("39");
  EXPECT_STREQ(CellText(1), "39");
  Type("38");  // not "38" typed over "39"
  Press(kKeyEnter);
  ASSERT_EQ(StepLine(), "Solve it.");
  EXPECT_STREQ(CellText(1), "10d=430");
  Type("d=42");
  Press(kKeyEnter);
  ExpectWrong("d=42");
  EXPECT_STREQ(CellText(1), "10d=430");
  Press(kKeyF3);
  Press(kKeyEnter);
  Press(kKeyEsc);
  EXPECT_STREQ(CellText(1), "d=43");
  Press(kKeyEnter);
  EXPECT_EQ(StepLine(), "Done.");
  EXPECT_EQ(TroubleCount, trouble + 2);
}

// "@m" after a request names a known wrong answer: typed in any form the
// request's judge takes for it, its feedback replaces the wrong-answer line,
// with its facts highlighted; it still counts as wrong.
TEST_F(AnswerTest, KnownWrongAnswersGetTheirFeedback) {
  Run("@q A number less &h8&h is 12. @d g11 @pIn letters? @i(1,i,n-8)\n"
      "@m(8-n)'Less than' turns the order round: start from the &hnumber&h.\n"
      "@m(n+8)Less means take away. @m(n-9)Never shown: no match.\n"
      "@pSymbols? @i(1,c2,ab)@m(ba)Turned round. "
      "@pMeet? @i(1,i,2n+30=330)@m(n=n+30)Not equal. @m(30=330)Not subtracted. @pDone. @i(0) |");
  const int trouble = TroubleCount;
  Answer("-n+8");
  EXPECT_EQ(StepLine(), "'Less than' turns the order round: start from the number.");
  EXPECT_EQ(Status(), "       Press Spacebar to Continue\n\n");
  Space();
  Answer("8+n");
  EXPECT_EQ(StepLine(), "Less means take away.");
  Space();
  Answer("n-7");
  ExpectWrong("n-7");
  EXPECT_EQ(TroubleCount, trouble + 3);
  Answer("n-8");
  ASSERT_EQ(StepLine(), "Symbols?");
  Answer("b a");
  EXPECT_EQ(StepLine(), "Turned round.");
  Space();
  Answer("ab");
  // Never-true equations are one mistake only when they say the same.
  ASSERT_EQ(StepLine(), "Meet?");
  Answer("n+30-n=330");
  EXPECT_EQ(StepLine(), "Not subtracted.");
  Space();
  Answer("2n+30=330");
  EXPECT_EQ(StepLine(), "Done.");
}

// Facts shown one after another wait for the space bar; then, while the cell
// is edited, the status line names the keys, so a space is not invited
// into the answer.
TEST_F(AnswerTest, TheLegendStaysWhileACellIsEdited) {
  Run("@q Add 4 and 5. @d g11 @pAdd &h4&h and &h5&h. @hA@hB@i(1,i,9) @pDone. @i(0) |");
  EXPECT_EQ(Status(), "       Press Spacebar to Continue\n\n");
  Space();
  EXPECT_EQ(Status(), "  F1 : HELP         F5 : Skip Problem\n  F3 : Calculator   ESC : EXIT\n");
  Answer("9");
  EXPECT_EQ(StepLine(), "Done.");
}

}  // namespace

// The problem screen while a cell is asked for: the pointer cell and the
// marked facts in colour, hints, the calculator and back, Esc.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/runstate.h"
#include "lessons/grid.h"
#include "lessons/markup.h"
#include "lessons/problem.h"
#include "lessons/script.h"
#include "tests/lessons/script_fixture.h"

namespace {

using namespace lessons_test;

class ProblemScreen : public ScriptTest {
 protected:
  // Whether the cells of a screen row from column, count of them, show
  // their glyphs inverted: paper in the colour the text's ink has elsewhere.
  static bool Highlighted(int row, int column, int count) {
    for (int c = column; c < column + count; ++c) {
      const pc::Cell cell = CellAt(row, c);
      if (cell.code != ' ' && cell.paper == 0) return false;
    }
    return true;
  }
  static bool Plain(int row, int column, int count) {
    for (int c = column; c < column + count; ++c)
      if (CellAt(row, c).paper != 0) return false;
    return true;
  }
};

// The prompt's pointer cell shows inverted and its two facts are
// highlighted one after the other, in the problem and in the prompt.
TEST_F(ProblemScreen, PointerCellAndFactsInColour) {
  Run("@q A number is 7 more than 12. @d g01 @pThe &hnumber&h is &h7 more&h.&w(6) "
      "@i(1,c1,&v) @pNo facts. @i(0) |");
  // Grid row 2 (screen row 9): cell 6 at columns 9 to 16 inverted, its
  // neighbours in the grid's colour.
  EXPECT_EQ(CellAt(9, 9).paper, 0);
  EXPECT_EQ(CellAt(9, 16).paper, 0);
  EXPECT_EQ(CellAt(9, 8).paper, 3);
  EXPECT_EQ(CellAt(9, 17).paper, 3);
  // The first fact: "number" in the problem (row 2, from column 3) and in
  // the prompt (row 17, from column 4); the spacebar line waits.
  EXPECT_TRUE(Highlighted(2, 3, 6));
  EXPECT_TRUE(Highlighted(17, 4, 6));
  EXPECT_TRUE(Plain(2, 10, 15));
  EXPECT_EQ(Status(), "       Press Spacebar to Continue\n\n");
  EXPECT_EQ(CellAt(2, 3).paper, 1);  // cyan, the problem's colour
  Space();
  // The second stays highlighted; the first is printed plain again.
  EXPECT_TRUE(Highlighted(2, 13, 6));
  EXPECT_TRUE(Highlighted(17, 14, 6));
  EXPECT_TRUE(Plain(2, 0, 12));
  EXPECT_EQ(Problem(), " A number is 7 more than 12.\n\n\n\n\n");
  Answer("n");
  // The next prompt takes the step away: cell and facts back to normal.
  EXPECT_EQ(Line(17), "No facts.");
  EXPECT_EQ(CellAt(9, 9).paper, 3);
  EXPECT_TRUE(Plain(2, 0, 30));
}

// Facts marked with "&q" are highlighted in the problem only; facts of a
// hint are shown with the hint.
TEST_F(ProblemScreen, QuietFactsAndFactsOfAHint) {
  Run("@q Sue is 7 and Tom is 12. @d g01 @pFind &qTom&q. @h See &h12&h.&w(2) @h Not &hSue&h. "
      "@i(6,i,1) |");
  // Each text's facts went into its own table.
  EXPECT_EQ(SpanTable[0].count, 1);
  EXPECT_EQ(SpanTable[1].count, 1);
  EXPECT_EQ(SpanTable[2].count, 1);
  EXPECT_EQ(SpanTable[2].spans[0].problem_position, 1);
  EXPECT_EQ(Line(17), "Find .");
  EXPECT_TRUE(Highlighted(2, 14, 3));
  EXPECT_TRUE(Plain(17, 0, 6));
  Press(kKeyF1);
  EXPECT_EQ(Line(17), " See 12.");
  EXPECT_TRUE(Highlighted(2, 21, 2));
  EXPECT_TRUE(Highlighted(17, 5, 2));
  EXPECT_EQ(CellAt(7, 18).paper, 0);  // the hint's cell, 2, inverted
  Space();
  EXPECT_EQ(CellAt(7, 18).paper, 3);
  EXPECT_TRUE(Plain(2, 21, 2));
  Press(kKeyF1);
  EXPECT_EQ(Line(17), " Not Sue.");
  EXPECT_TRUE(Highlighted(2, 1, 3));
  EXPECT_TRUE(Highlighted(17, 5, 3));
  Space();
}

// The first two hints count as trouble, later ones do not; the first F1
// shows the first hint, every later one the second.
TEST_F(ProblemScreen, HintsAndTheirCounts) {
  Run("@q A number. @d g01 @pAsk. @h The first hint. @h The second hint. @i(6,i,1) |");
  const struct {
    const char* hint;
    int trouble;
  } presses[] = {{" The first hint.", 2}, {" The second hint.", 3}, {" The second hint.", 3}};
  for (const auto& p : presses) {
    Press(kKeyF1);
    EXPECT_EQ(Line(17), p.hint);
    EXPECT_EQ(Status(), "       Press Spacebar to Continue\n\n");
    Space();
    EXPECT_EQ(TroubleCount, p.trouble);
  }
  EXPECT_EQ(Line(17), "Ask.");  // the step comes back
  // F7 and F8 leave the cursor in the same cell.
  Press(kKeyF8);
  Press(kKeyF7);
  Answer("1");
  EXPECT_TRUE(AtNextLevelQuestion());
}

// Hints belong to the step they were written for: after its answer, a step
// without hints shows nothing on F1 (and counts nothing), and a step with one
// hint shows that one again instead of a hint of an earlier step.
TEST_F(ProblemScreen, HintsBelongToTheirStep) {
  Run("@q One. @d g01 @pAsk. @h First. @h Second. @i(6,i,1) @pWait. @i(0) "
      "@q Two. @d g01 @pAgain. @h Only one. @i(6,i,2) |");
  Answer("1");
  EXPECT_EQ(Line(17), "Wait.");
  Press(kKeyF1);
  EXPECT_EQ(Line(17), "Wait.");
  EXPECT_EQ(TroubleCount, 1);
  Press(kKeyEnter);
  EXPECT_EQ(Line(17), "Again.");
  for (int i = 0; i < 2; ++i) {
    Press(kKeyF1);
    EXPECT_EQ(Line(17), " Only one.");
    Space();
  }
  Answer("2");
  EXPECT_TRUE(AtNextLevelQuestion());
}

// Esc while a hint waits: the hint stays on the screen, nothing more is
// counted, and the lesson ends.
TEST_F(ProblemScreen, EscDuringAHint) {
  Run("@q A number. @d g01 @pAsk. @h The first hint. @h Two. @i(6,i,1) @q Never. |");
  Press(kKeyF1);
  Press(kKeyEsc);
  EXPECT_EQ(TroubleCount, 1);
  EXPECT_EQ(ScriptFile, 0);  // the script is closed
  EXPECT_EQ(ProgramState, kStateCategoryMenu);
  EXPECT_EQ(Row(3).substr(5, 27), "Learn Word Problem Concepts");
}

// Esc at any wait of a lesson ends it: the script is closed and the
// category menu comes back.
TEST_F(ProblemScreen, EscAtEveryWait) {
  const struct {
    const char* wait;
    const char* script;
    std::vector<uint16_t> keys;  // before the Esc
    const char* shown = "";      // in the step window then, when given
  } cases[] = {
      {"step", "@j A. @i(0)", {}},
      {"cell", "@q A. @d g01 @i(6,i,1)", {}},
      {"notice", "@q A. @d g01 @i(1,c1,&v)", {kKeyEnter}},
      {"wrong answer", "@q A. @d g01 @i(6,i,1)", {test::CharKey('9'), kKeyEnter}},
      {"praise", "@j A. @s", {}},
      {"advice", "@q A. @i(0) @q B. @i(0) @q C.", {kKeyEnter, kKeyEnter}},
      {"cell text step", "@j A. &c(0,Look.)", {}},
      {"first of two facts, cell text step", "@q a b &c(0,The &ha&h and &hb&h.)", {}},
      {"first of two facts, step", "@q a b @pThe &ha&h and &hb&h. @i(0)", {}},
      {"first of two facts, cell", "@q a b @d g01 @pThe &ha&h and &hb&h. @i(6,i,1)", {}},
      {"hint", "@q A. @d g01 @h Hint. @h Two. @i(6,i,1)", {kKeyF1}, " Hint."},
      // No '@p' here: the facts of the prompts before, in lessons that
      // ended, are gone with their texts.
      {"first of two facts, hint",
       "@q a b @d g01 @h &ha&h &hb&h. @h Two. @i(6,i,1)",
       {kKeyF1},
       " a b."},
  };
  bool first = true;
  for (const auto& c : cases) {
    Write("numb1l1", std::string(c.script) + " @j Never shown. @i(0) |");
    if (first)
      StartLessons();
    else
      Choose(0), Choose(0);  // Number, Level 1
    first = false;
    for (uint16_t key : c.keys) Press(key);
    if (c.shown[0] != '\0') {
      EXPECT_EQ(Line(17), c.shown) << c.wait;
    }
    Press(kKeyEsc);
    EXPECT_EQ(ProgramState, kStateCategoryMenu) << c.wait;
    EXPECT_EQ(ExitRequested, 0) << c.wait;
    EXPECT_EQ(ScriptFile, 0) << c.wait;
    EXPECT_FALSE(Contains(pc::screen_text(), "Never")) << c.wait;
  }
}

// F3 opens the calculator on the cell's text; after Esc there the lesson
// screen is built again with the calculator's result in the cell, and the
// lesson goes on.
TEST_F(ProblemScreen, CalculatorRoundTrip) {
  Run("@q Twice a number is 10. @d g01 @rSOLVE@pSolve it. @i(6,i,x=5) @pThen. @i(0) |");
  Answer("2x=10");
  EXPECT_TRUE(Contains(Step(), "Please simplify your answer.")) << Step();
  Space();
  Press(kKeyF3);
  EXPECT_EQ(Row(3).substr(1, 5), "2x=10");  // the calculator's line
  Press(kKeyEnter);
  Press(kKeyEsc);  // leaves the calculator only
  EXPECT_EQ(ExitRequested, 0);
  EXPECT_STREQ(CellText(6), "x=5");
  EXPECT_EQ(GridText(2, 9, 8), "x=5     ");
  EXPECT_EQ(Line(0), "    Learn Number Problem Concepts");
  EXPECT_EQ(Line(2), " Twice a number is 10.");
  EXPECT_EQ(Line(17), "SOLVE: Solve it.");
  Press(kKeyEnter);                     // the calculator's result is accepted
  EXPECT_EQ(Line(17), "SOLVE: Then.");  // the label stays until the next "@r"
  // From a step wait the calculator starts empty.
  Press(kKeyF3);
  EXPECT_EQ(Row(3).substr(1, 5), "     ");
  Press(kKeyEsc);
  EXPECT_EQ(Line(17), "SOLVE: Then.");  // the label stays until the next "@r"
  Press(kKeyEnter);
  EXPECT_TRUE(AtNextLevelQuestion());
}

}  // namespace

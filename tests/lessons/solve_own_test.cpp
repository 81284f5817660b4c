#include <gtest/gtest.h>

#include "flow/runstate.h"
#include "lessons/grid.h"
#include "lessons/solveown.h"
#include "machine/keys.h"
#include "pc/host.h"
#include "tests/lessons/lessons_fixture.h"

namespace {

using test::ScreenRow;

TEST(SolveCells, MovementKeys) {
  const struct {
    int cell;
    uint16_t key;
    int next;
  } cases[] = {
      {20, kKeyEnter, 0}, {20, kKeyF8, 0},  {0, kKeyF7, 20}, {7, kKeyEnter, 8},  {7, kKeyF7, 6},
      {3, kKeyUp, 20},    {20, kKeyUp, 15}, {12, kKeyUp, 7}, {17, kKeyDown, 20}, {20, kKeyDown, 0},
      {4, kKeyDown, 9},   {7, kKeyF1, 7},   {7, kKeyF5, 7},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NextSolveCell(c.cell, c.key), c.next) << c.cell << " " << c.key;
}

class SolveOwnTest : public lessons_test::LessonsTest {
 protected:
  void SetUp() override {
    LessonsTest::SetUp();
    BootToMainMenu();
    Choose(2);  // Solve Your Own Word Problems
  }
};

TEST_F(SolveOwnTest, ShowsTheTitleTheMethodAndTheKeys) {
  EXPECT_EQ(ProgramState, kStateSolveOwn);
  EXPECT_EQ(ScreenRow(0).substr(4, 28), "Solve Your Own Word Problems");
  EXPECT_EQ(ScreenRow(13).substr(0, 37), "READ: Select facts. Identify unknown.");
  EXPECT_EQ(ScreenRow(19).substr(0, 37), "CHECK: Reread problem. Complete grid.");
  EXPECT_EQ(ScreenRow(21).substr(2, 15), "F8 : Tab Right ");
}

pc::Cell CellAt(int row, int column) {
  static pc::Cell cells[25][40];
  pc::read_cells(cells);
  return cells[row][column];
}

// The cursor in an empty cell stands out from the cell's background,
// whatever that is (here no grid picture is drawn behind it).
TEST_F(SolveOwnTest, TheCursorInAnEmptyCellIsSeen) {
  EXPECT_EQ(CellAt(3, 0).code, ' ');
  EXPECT_NE(CellAt(3, 0).paper, CellAt(3, 1).paper);
  Type("7");
  EXPECT_EQ(CellAt(3, 0).code, '7');
  EXPECT_NE(CellAt(3, 1).paper, CellAt(3, 2).paper);  // the cursor moved on
}

TEST_F(SolveOwnTest, CellsTakeTheirWidthsAndKeepTheirTexts) {
  Type("123456");                 // cell 0 holds 5: the sixth replaces the fifth
  EXPECT_STREQ(CellText(0), "");  // stored when the edit ends
  Press(kKeyEnter);
  EXPECT_STREQ(CellText(0), "12346");
  Press(kKeyF7);
  Press(kKeyF7);  // cell 20, the full-width line
  Type(std::string(40, 'a'));
  Press(kKeyUp);
  EXPECT_EQ(std::string(CellText(20)), std::string(38, 'a'));
  EXPECT_EQ(ScreenRow(11).substr(1, 38), std::string(38, 'a'));
}

TEST_F(SolveOwnTest, CalculatorResultComesBackIntoTheCell) {
  for (int i = 0; i < 7; ++i) Press(kKeyF8);  // cell 7: column 13, row 2, width 10
  Type("2x=10");
  Press(kKeyF3);
  EXPECT_EQ(ScreenRow(3).substr(1, 5), "2x=10");  // the calculator's line
  Press(kKeyEnter);
  Press(kKeyEsc);  // only the calculator ends
  EXPECT_EQ(ProgramState, kStateSolveOwn);
  EXPECT_STREQ(CellText(7), "x=5");
  EXPECT_EQ(ScreenRow(5).substr(13, 3), "x=5");
  Press(kKeyLeft);  // the cursor is still in cell 7; an arrow edits the text
  Type("6");
  Press(kKeyEnter);
  EXPECT_STREQ(CellText(7), "x=6");
  Press(kKeyF7);  // back to the filled cell: typing starts afresh
  Type("y");
  Press(kKeyEnter);
  EXPECT_STREQ(CellText(7), "y");
}

// A result with no exact form that fits the cell leaves the cell as it was
// and says so, again and again, with the screen whole each time.
TEST_F(SolveOwnTest, AResultTooLongForTheCellIsToldAndLeavesTheCell) {
  Type("13x=3");  // cell 0 holds five characters; x=3/13 takes six
  for (int i = 0; i < 10; ++i) {
    Press(kKeyF3);
    Press(kKeyEnter);
    Press(kKeyEsc);
    EXPECT_EQ(ScreenRow(13).substr(0, 37), "The answer is too long for this cell.");
    Press(' ');
    EXPECT_EQ(ScreenRow(13).substr(0, 37), "READ: Select facts. Identify unknown.");
    EXPECT_STREQ(CellText(0), "13x=3");
    EXPECT_EQ(ScreenRow(3).substr(0, 5), "13x=3");
  }
}

TEST_F(SolveOwnTest, EscLeavesAndTheNextVisitStartsEmpty) {
  Type("7");
  Press(kKeyEnter);
  Press(kKeyEsc);
  EXPECT_EQ(ProgramState, kStateMainMenu);
  Press(kKeyEnter);  // the menu opens on this choice
  EXPECT_EQ(ProgramState, kStateSolveOwn);
  EXPECT_STREQ(CellText(0), "");
  EXPECT_EQ(ScreenRow(3).substr(0, 5), "     ");
}

}  // namespace

#include "flow/menu.h"

#include <gtest/gtest.h>

#include <cstring>

#include "flow/runstate.h"
#include "tests/flow/flow_fixture.h"

namespace {

using test::ScreenRow;

struct LayoutCase {
  int menu;
  const char* name;
  MenuRows rows;  // top and height of heading, choices, footer
};

// The layout rule: heading, choice and footer rows of each menu, also with
// the longest name (the greeting still takes one line).
TEST(MenuLayout, RowsOfEachMenu) {
  const LayoutCase cases[] = {
      {kMenuMain, "Bob", {1, 5, 8, 9, 19, 4}},
      {kMenuMain, "Abcdefghijklmnopqrs", {1, 5, 8, 9, 19, 4}},
      {kMenuCategory, "Bob", {3, 2, 7, 9, 18, 4}},
      {kMenuLevel, "Bob", {4, 2, 8, 7, 17, 4}},
  };
  for (const LayoutCase& c : cases) {
    std::strcpy(GreetingLine, "Hello, ");
    std::strcat(GreetingLine, c.name);
    ComputeMenuMetrics();
    const MenuRows r = MenuLayout(c.menu);
    EXPECT_EQ(r.header_top, c.rows.header_top) << c.menu << c.name;
    EXPECT_EQ(r.header_height, c.rows.header_height) << c.menu << c.name;
    EXPECT_EQ(r.choice_top, c.rows.choice_top) << c.menu << c.name;
    EXPECT_EQ(r.choice_height, c.rows.choice_height) << c.menu << c.name;
    EXPECT_EQ(r.footer_top, c.rows.footer_top) << c.menu << c.name;
    EXPECT_EQ(r.footer_height, c.rows.footer_height) << c.menu << c.name;
  }
}

// One-line choices are highlighted over their width; two-line ones as the
// 20-column window wraps them, at the last blank of the first 20 columns.
TEST(MenuLayout, HighlightOfOneAndTwoLineChoices) {
  ComputeMenuMetrics();
  const MenuTable* main_menu = MenuOf(kMenuMain);
  const struct {
    int item, count, count2;
  } cases[] = {{3, 12, 0}, {4, 18, 8}, {5, 19, 8}, {6, 4, 0}};
  for (const auto& c : cases) {
    const HighlightSpan span = ChoiceHighlight(main_menu->items[c.item]);
    EXPECT_EQ(span.count, c.count) << main_menu->items[c.item].text;
    EXPECT_EQ(span.count2, c.count2) << main_menu->items[c.item].text;
  }
  const HighlightSpan level = ChoiceHighlight(MenuOf(kMenuLevel)->items[1]);
  EXPECT_EQ(level.count, 18);
  EXPECT_EQ(level.count2, 0);
}

class MainMenuTest : public flow_test::FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    BootToMainMenu();
  }
  // The highlighted cells of the choice window, as the student sees them.
  static bool Lit(int row, int first, int count) {
    for (int c = first; c < first + count; ++c)
      if (!Dark(row, c)) return false;
    return !Dark(row, first + count);
  }
};

TEST_F(MainMenuTest, ShowsGreetingAndFourChoices) {
  EXPECT_EQ(ScreenRow(3).substr(5, 10), "Hello, Bob");
  EXPECT_EQ(ScreenRow(8).substr(12, 12), "Introduction");
  EXPECT_EQ(ScreenRow(16).substr(12, 4), "Exit");
  EXPECT_TRUE(Lit(8, 12, 12));
}

TEST_F(MainMenuTest, HighlightMovesAndWrapsAround) {
  Press(kKeyDown);  // a two-line choice
  EXPECT_FALSE(Dark(8, 12));
  EXPECT_TRUE(Lit(10, 12, 18));
  EXPECT_TRUE(Lit(11, 12, 8));
  Press(kKeyUp);
  Press(kKeyUp);  // from the first choice to the last
  EXPECT_TRUE(Lit(16, 12, 4));
  EXPECT_FALSE(Dark(8, 12));
  Press(test::CharKey('x'));  // any other key moves down, round to the first
  EXPECT_TRUE(Lit(8, 12, 12));
  EXPECT_FALSE(Dark(16, 12));
}

TEST_F(MainMenuTest, ExitChoiceEndsTheProgram) {
  Press(kKeyUp);
  Press(kKeyEnter);
  EXPECT_FALSE(pc::program_running());
  EXPECT_EQ(pc::exit_status(), 0);
}

TEST_F(MainMenuTest, EscGoesBackToTheNameEntryAndMenuRemembersTheChoice) {
  Press(kKeyDown);
  Press(kKeyDown);
  Press(kKeyEnter);  // Solve Your Own Word Problems
  EXPECT_EQ(ProgramState, kStateSolveOwn);
  Press(kKeyEsc);
  EXPECT_EQ(ProgramState, kStateMainMenu);
  EXPECT_TRUE(Lit(13, 12, 19));
  EXPECT_TRUE(Lit(14, 12, 8));
  Press(kKeyEsc);
  EXPECT_EQ(ProgramState, kStateNameEntry);
  EXPECT_EQ(ScreenRow(10).substr(6, 3), "Bob");
  for (int i = 0; i < 3; ++i) Press(kKeyRight);
  Type("by");
  Press(kKeyEnter);
  EXPECT_EQ(ScreenRow(3).substr(5, 12), "Hello, Bobby");
  EXPECT_TRUE(Lit(13, 12, 19));
}

}  // namespace

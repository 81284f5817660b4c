// Every command of a lesson script, run through the whole program as a
// student meets it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lessons/grid.h"
#include "lessons/markup.h"
#include "lessons/problem.h"
#include "lessons/script.h"
#include "tests/lessons/script_fixture.h"

namespace {

using namespace std::string_literals;
using namespace lessons_test;
using test::CharKey;

class ScriptCommands : public lessons_test::ScriptTest {};

// One script that uses each '@' command and the cell commands, worked from
// its opening text to its end.
TEST_F(ScriptCommands, AScriptWorkedFromStartToEnd) {
  Run("text that no command reads @j Welcome\\nhere. @pPress a key. @i(0)\n"
      "@q A number is 7 more than 12. @d g01 @rREAD@pChoose a letter for the number.&w(6)"
      "@h First hint.&w(1)@h Second hint. @i(1,c1,&v)\n"
      "@x an unknown command and its text are passed over @i without its arguments "
      "@r@pWrite it for &v. @i(6,i,&v=19) @s\n"
      "&c(2,15) &d(3,15) &e without arguments &c(0,Look at the grid.) @c @i(0) |");
  // '@j': the problem text ("\n" breaks the line); '@i(0)' shows the step.
  EXPECT_EQ(Problem(), " Welcome\nhere.\n\n\n\n");
  EXPECT_EQ(Step(), "Press a key.\n\n\n");
  EXPECT_EQ(Status(), "  F1 : HELP         F5 : Skip Problem\n  F3 : Calculator   ESC : EXIT\n");
  EXPECT_EQ(TroubleCount, 0);
  Press(CharKey('a'));  // any key goes on
  // '@q', '@d', '@r', '@p', '&w': the label, the prompt, its pointer cell.
  EXPECT_EQ(Problem(), " A number is 7 more than 12.\n\n\n\n\n");
  EXPECT_EQ(Step(), "READ: Choose a letter for the number.\n\n\n");
  EXPECT_EQ(GridLayout, 0);
  EXPECT_STREQ(GridPicture, "g01");
  EXPECT_EQ(PointerCell[0], 6);
  EXPECT_EQ(PointerCell[1], 1);
  EXPECT_EQ(TroubleCount, 1);
  // '@h' twice, F1 shows them in turn.
  Press(kKeyF1);
  EXPECT_EQ(Step(), " First hint.\n\n\n");
  Space();
  Press(kKeyF1);
  EXPECT_EQ(Step(), " Second hint.\n\n\n");
  Space();
  // '@i' with the letter question; "&v" takes the letter from then on.
  Answer("n");
  EXPECT_EQ(UnknownLetter, 'n');
  EXPECT_EQ(Step(), "Write it for n.\n\n\n");
  Answer("n=19");
  EXPECT_STREQ(CellText(6), "n=19");
  // '@s': praise by name.
  EXPECT_TRUE(Contains(Step(), ", Anna.")) << Step();
  Space();
  // '&c' centres, '&d' puts at the left, an unknown '&' letter does
  // nothing; '&c' with cell 0 shows its text as a step until a key.
  EXPECT_EQ(Step(), "Look at the grid.\n\n\n");
  EXPECT_EQ(Status(), "       Press Spacebar to Continue\n\n");
  EXPECT_EQ(GridText(0, 18, 8), "   15   ");
  EXPECT_STREQ(CellText(2), "   15");
  EXPECT_EQ(GridText(0, 27, 8), "15      ");
  EXPECT_STREQ(CellText(3), "15");
  Space();
  // '@c' clears the entry cells but keeps the headings (1 to 5) and the
  // cells 10 and 15.
  EXPECT_STREQ(CellText(6), "");
  EXPECT_EQ(GridText(2, 9, 8), "        ");
  EXPECT_STREQ(CellText(2), "   15");
  Press(kKeyEnter);
  EXPECT_TRUE(AtNextLevelQuestion());
  EXPECT_TRUE(FaultCodes().empty()) << FaultCodes()[0];
}

// '@c' on each kind of layout: which cells it clears.
TEST_F(ScriptCommands, ClearingTheGridKeepsHeadingsAndTwoCells) {
  const struct {
    const char* grid;
    int cells;
    std::vector<int> kept;  // besides the first quarter
  } cases[] = {
      {"g01", 20, {10, 15}}, {"g02", 16, {8, 12}}, {"g03", 12, {6, 9}},
      {"g06", 6, {3, 5}},    {"g07", 11, {6, 9}},  {"g10", 13, {7, 10}},
  };
  std::string script;
  for (const auto& c : cases) {
    script += "@j x @d "s + c.grid;
    for (int i = 1; i <= c.cells; ++i) script += " &d(" + std::to_string(i) + ",a)";
    script += " @c @i(0)\n";
  }
  Run(script + "|");
  for (const auto& c : cases) {
    for (int i = 1; i <= c.cells; ++i) {
      const bool kept =
          i <= c.cells / 4 || std::find(c.kept.begin(), c.kept.end(), i) != c.kept.end();
      EXPECT_STREQ(CellText(i), kept ? "a" : "") << c.grid << " cell " << i;
    }
    Press(kKeyEnter);
  }
  EXPECT_TRUE(AtNextLevelQuestion());
}

}  // namespace

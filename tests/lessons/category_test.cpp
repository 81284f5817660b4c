#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "files/datadir.h"
#include "flow/runstate.h"
#include "lessons/script.h"
#include "tests/lessons/lessons_fixture.h"

namespace {

using test::ScreenRow;

class CategoryTest : public lessons_test::LessonsTest {
 protected:
  // From the main menu to the level menu of a category (0 Number ... 4 Mixture).
  void ToLevelMenu(int category) {
    BootToMainMenu();
    Choose(1);  // Learn Word Problem Concepts
    Choose(category);
  }
  bool AtQuestion() { return ScreenRow(6).substr(2, 36) == "Do you want to go to the next level?"; }
  bool AtCategoryMenu() { return ScreenRow(3).substr(5, 27) == "Learn Word Problem Concepts"; }
};

TEST_F(CategoryTest, LevelMenuHeadsWithTheCategoryAndEscGoesBack) {
  ToLevelMenu(3);
  EXPECT_EQ(ProgramState, 11);
  EXPECT_EQ(ScreenRow(4).substr(5, 20), "Learn Money Problem ");
  EXPECT_EQ(ScreenRow(5).substr(5, 8), "Concepts");
  EXPECT_EQ(ScreenRow(8).substr(12, 18), "Level 1 (Tutorial)");
  Press(kKeyDown);
  Press(kKeyEsc);
  EXPECT_EQ(ProgramState, kStateCategoryMenu);
  EXPECT_EQ(CurrentLevel, 1);
  EXPECT_TRUE(AtCategoryMenu());
}

// A set without files ends at once; the next-level question follows, Y goes
// up a level, and anything else back to the category menu.
TEST_F(CategoryTest, NextLevelQuestion) {
  ToLevelMenu(0);
  Choose(2);  // Level 3
  EXPECT_EQ(CurrentLevel, 3);
  EXPECT_TRUE(AtQuestion());
  EXPECT_EQ(ScreenRow(7).substr(2, 8), "(Y or N)");
  Press(test::CharKey('y'));
  EXPECT_EQ(CurrentLevel, 4);
  // Level 4 completes the category.
  EXPECT_EQ(ScreenRow(6).substr(11, 18), "Category Complete:");
  EXPECT_EQ(ScreenRow(7).substr(5, 29), "Learn Number Problem Concepts");
  EXPECT_EQ(ScreenRow(20).substr(6, 26), "Press Spacebar to Continue");
  Press(test::CharKey(' '));
  EXPECT_TRUE(AtCategoryMenu());
  EXPECT_EQ(ProgramState, kStateCategoryMenu);
  // The level stays chosen for the next category; N leaves at once.
  Choose(1);         // Age
  Press(kKeyEnter);  // the level menu opens on the level chosen last
  EXPECT_EQ(CurrentLevel, 3);
  Press(test::CharKey('n'));
  EXPECT_TRUE(AtCategoryMenu());
  EXPECT_EQ(CurrentLevel, 3);
}

// The files of a set run one after another until one is missing.
TEST_F(CategoryTest, SetRunsItsFilesInOrder) {
  Write("numb1l2", "text @q a problem |");
  Write("numb2l2", "|");
  ToLevelMenu(0);
  Choose(1);  // Level 2
  EXPECT_TRUE(AtQuestion());
  EXPECT_STREQ(ScriptName, "numb3l2");
  EXPECT_EQ(FileNumber, 4);
}

TEST_F(CategoryTest, SetEndsAfterItsNinthFile) {
  for (char n = '1'; n <= '9'; ++n) Write(std::string("dist") + n + "l1", "|");
  ToLevelMenu(2);
  Press(kKeyEnter);
  EXPECT_TRUE(AtQuestion());
  EXPECT_STREQ(ScriptName, "dist9l1");
}

// A script without its closing '|' ends where its text ends.
TEST_F(CategoryTest, ScriptWithoutItsEndMarkEnds) {
  Write("age1l1", "no end mark");
  ToLevelMenu(1);
  Press(kKeyEnter);
  EXPECT_TRUE(AtQuestion());
}

TEST_F(CategoryTest, IntroductionWithoutFilesReturnsToTheMainMenu) {
  BootToMainMenu();
  Press(kKeyEnter);  // Introduction
  EXPECT_EQ(ProgramState, kStateMainMenu);
  EXPECT_EQ(CurrentLevel, 1);
  EXPECT_EQ(ScreenRow(3).substr(5, 10), "Hello, Ann");
}

// Reading a long script through the buffer: every character in order, the
// refills seamless, and '|' at the end of the text.
TEST_F(CategoryTest, LongScriptStreamsThroughTheBuffer) {
  std::string text;
  for (int i = 0; text.size() < 50000; ++i) text += "line " + std::to_string(i) + "\n";
  Write("long", text);
  std::string read;
  pc::load([&read] {
    std::strcpy(DataDir, "A:\\ZOT");
    if (!LoadScript("long")) return;
    for (size_t i = 0; i < 60000; ++i) {
      const char c = NextScriptChar(&ScriptCursor);
      if (c == '|') break;
      read += c;
    }
    ReleaseScript();
  });
  pc::run();
  EXPECT_EQ(read, text);
}

TEST_F(CategoryTest, ScriptOfExactlyTheBufferLessOneFitsWhole) {
  const std::string text(22015, 'a');
  Write("fits", text);
  std::string read;
  int open_after_load = -1;
  pc::load([&] {
    std::strcpy(DataDir, "A:\\ZOT");
    if (!LoadScript("fits")) return;
    open_after_load = ScriptFile != 0;
    for (size_t i = 0; i < 30000; ++i) {
      const char c = NextScriptChar(&ScriptCursor);
      if (c == '|') break;
      if (c != '\0') read += c;
    }
    ReleaseScript();
  });
  pc::run();
  EXPECT_EQ(read, text);
  EXPECT_EQ(open_after_load, 1);
}

}  // namespace

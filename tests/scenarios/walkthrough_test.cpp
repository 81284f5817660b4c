// The walk-through of demos/walkthrough.keys, played by the zot launcher:
// every stop's screen text, the menu highlight in its screenshots, and the
// exit status.
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Plays the key script once for the whole suite, then lets each test look at what that one run
// left in a temporary folder. The script's stops leave a text file and a screenshot under the
// stop's name; Row reads the first and Inverted the second, while the exit status is kept apart.
// The tests only read these results, so they do not depend on each other's order.
class Walkthrough : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "zot-walkthrough-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // The run starts inside the temporary folder, so files named without a path land there and go
    // away with it. The script itself is therefore given by its path in the source tree.
    const std::string command = "cd " + dir_.string() + " && " + ZOT_ZOT_PATH +
                                " --headless --keys " + ZOT_SOURCE_DIR +
                                "/demos/walkthrough.keys > out 2>&1";
    const int raw = std::system(command.c_str());
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  // Row r of a stop's screen text, without trailing blanks.
  static std::string Row(const std::string& stop, int r) {
    // Rows count from 0, so row 2 takes three reads. Leading blanks stay, which makes the expected
    // strings check the column too. A file that cannot be opened gives an empty string.
    std::ifstream in(dir_ / (stop + ".txt"));
    std::string line;
    for (int i = 0; i <= r && std::getline(in, line); ++i) {
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
  }

  // Whether the cell at (row, column) of a stop's screenshot shows inverted
  // menu text: mostly black where the choice window is white.
  static bool Inverted(const std::string& stop, int row, int column) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const std::string path = (dir_ / (stop + ".png")).string();
    // A screenshot that cannot be opened counts as not inverted.
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // One grey byte a pixel, set before the buffer is sized because PNG_IMAGE_SIZE depends on the
    // format. It also lets a pixel be found at y * width + x.
    image.format = PNG_FORMAT_GRAY;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    int black = 0;
    // A text cell covers 16 by 16 pixels of the screenshot: row 8, column 12 is y 128 to 143 and x
    // 192 to 207.
    for (int y = 16 * row; y < 16 * row + 16; ++y)
      for (int x = 16 * column; x < 16 * column + 16; ++x)
        black += pixels[size_t(y) * image.width + size_t(x)] < 40 ? 1 : 0;
    // More than half of the cell's 256 pixels must be dark, so the strokes of a letter do not
    // decide the result.
    return black > 128;
  }

  // Static because gtest makes a new fixture object for each test, while the run's results must
  // outlast them all.
  static fs::path dir_;
  static int status_;
};

fs::path Walkthrough::dir_;
// No program exits with -1, so a run that did not take place cannot pass for status 0.
int Walkthrough::status_ = -1;

TEST_F(Walkthrough, EndsThroughExitWithStatusZero) {
  EXPECT_EQ(status_, 0);
}

TEST_F(Walkthrough, TitleAndNamesPages) {
  EXPECT_EQ(Row("01-title", 22), "  Algebra Word Problems, Step by Step");
  EXPECT_EQ(Row("01-title", 23), " Press a key to begin, or C for credits");
  EXPECT_EQ(Row("02-names", 2), "      WORD PROBLEM LESSONS");
  EXPECT_EQ(Row("02-names", 4), "                    PROGRAM DESIGN");
  EXPECT_EQ(Row("03-names2", 2), "         THE PARTS OF TALLYWISE");
  EXPECT_EQ(Row("03-names2", 4), "  Seven-Step Method  Answer Grid");
}

TEST_F(Walkthrough, NameEntryAndMainMenu) {
  EXPECT_EQ(Row("04-welcome", 6), "      WELCOME TO TALLYWISE");
  EXPECT_EQ(Row("04-welcome", 10), "      bob");
  const std::string menu = "05-main-menu";
  EXPECT_EQ(Row(menu, 3), "     Hello, Bob");
  EXPECT_EQ(Row(menu, 5), "     What would you like to do?");
  EXPECT_EQ(Row(menu, 8), "            Introduction");
  EXPECT_EQ(Row(menu, 10), "            Learn Word Problem");
  EXPECT_EQ(Row(menu, 11), "            Concepts");
  EXPECT_EQ(Row(menu, 13), "            Solve Your Own Word");
  EXPECT_EQ(Row(menu, 14), "            Problems");
  EXPECT_EQ(Row(menu, 16), "            Exit");
  EXPECT_EQ(Row(menu, 19), "     Use arrow keys to select,");
  EXPECT_EQ(Row(menu, 22), "     Press ESC to Exit");
}

TEST_F(Walkthrough, HighlightWrapsAroundAndIsRemembered) {
  // Column 12 is the first letter of the menu's entries, which are indented by 12 blanks.
  EXPECT_TRUE(Inverted("05-main-menu", 8, 12));  // Introduction
  EXPECT_FALSE(Inverted("05-main-menu", 16, 12));
  EXPECT_TRUE(Inverted("06-main-menu-up", 16, 12));  // Up on the first: Exit
  EXPECT_FALSE(Inverted("06-main-menu-up", 8, 12));
  EXPECT_TRUE(Inverted("07-main-menu-down", 8, 12));  // Down on the last: Introduction
  EXPECT_FALSE(Inverted("07-main-menu-down", 16, 12));
  // Back from the category menu, the menu opens on the choice made last.
  EXPECT_TRUE(Inverted("11-main-menu-again", 10, 12));
  // This entry takes two rows, 10 and 11, and the highlight must cover both.
  EXPECT_TRUE(Inverted("11-main-menu-again", 11, 12));
  EXPECT_FALSE(Inverted("11-main-menu-again", 8, 12));
  // And back from Solve Your Own, on that line.
  EXPECT_TRUE(Inverted("17-main-menu-solve", 13, 12));
  EXPECT_TRUE(Inverted("17-main-menu-solve", 14, 12));
  EXPECT_FALSE(Inverted("17-main-menu-solve", 10, 12));
}

TEST_F(Walkthrough, CategoryAndLevelMenus) {
  EXPECT_EQ(Row("08-category-menu", 3), "     Learn Word Problem Concepts");
  EXPECT_EQ(Row("08-category-menu", 7), "            Number");
  EXPECT_EQ(Row("08-category-menu", 15), "            Mixture");
  EXPECT_EQ(Row("09-level-menu", 4), "     Learn Distance Problem");
  EXPECT_EQ(Row("09-level-menu", 5), "     Concepts");
  EXPECT_EQ(Row("09-level-menu", 8), "            Level 1 (Tutorial)");
  EXPECT_EQ(Row("09-level-menu", 14), "            Level 4");
  EXPECT_EQ(Row("10-category-menu-again", 3), "     Learn Word Problem Concepts");
  EXPECT_TRUE(Inverted("10-category-menu-again", 11, 12));  // Distance, remembered
}

TEST_F(Walkthrough, SolveYourOwnWithTheCalculator) {
  EXPECT_EQ(Row("12-solve", 0), "    Solve Your Own Word Problems");
  EXPECT_EQ(Row("12-solve", 13), "READ: Select facts. Identify unknown.");
  EXPECT_EQ(Row("12-solve", 19), "CHECK: Reread problem. Complete grid.");
  EXPECT_EQ(Row("12-solve", 22), "  F7 : Tab Left     ESC : EXIT");
  EXPECT_EQ(Row("13-solve-typed", 3), "2x=10");
  EXPECT_EQ(Row("14-calculator", 1), "         C A L C U L A T O R");
  // Only the first six characters are compared, so whatever else stands on this calculator row
  // does not matter.
  EXPECT_EQ(Row("14-calculator", 3).substr(0, 6), " 2x=10");
  EXPECT_NE(Row("15-calculator-solved", 5).find("x=5"), std::string::npos);
  // The solution now stands on row 3, where the typed equation 2x=10 was at the earlier stop.
  EXPECT_EQ(Row("16-solve-result", 3), "x=5");
  EXPECT_EQ(Row("16-solve-result", 0), "    Solve Your Own Word Problems");
}

}  // namespace

// Reading the screen back as text: glyphs recognised in any colour, inverse
// and exclusive-or cells, box shapes from the table at vector 1Fh.
#include <string>

#include "tests/pc_video/video_fixture.h"

namespace video_test {
namespace {

// One line of the screen text, without its line end.
std::string Line(const std::string& text, int row) {
  size_t start = 0;
  for (int i = 0; i < row; ++i) start = text.find('\n', start) + 1;
  return text.substr(start, text.find('\n', start) - start);
}

class ScreenReadTest : public VideoTest {
 protected:
  void SetUp() override {
    VideoTest::SetUp();
    SetMode(4);
  }
};

TEST_F(ScreenReadTest, BlankScreenIsTwentyFiveLinesOfForty) {
  std::string blank;
  for (int i = 0; i < 25; ++i) blank += std::string(40, ' ') + "\n";
  EXPECT_EQ(pc::screen_text(), blank);
  SetMode(3);  // no four-colour screen: blank whatever memory holds
  EXPECT_EQ(pc::screen_text(), blank);
  EXPECT_EQ(pc::cell_char(0, 0), ' ');
}

TEST_F(ScreenReadTest, TextInEachColourOnAnyBackground) {
  Text(0, 0, "Level 1 (Tutorial)", 1);
  Text(1, 3, "x=5", 2);
  Text(2, 39, "~", 3);
  std::string text = pc::screen_text();
  EXPECT_EQ(Line(text, 0), "Level 1 (Tutorial)" + std::string(22, ' '));
  EXPECT_EQ(Line(text, 1), "   x=5" + std::string(34, ' '));
  EXPECT_EQ(Line(text, 2), std::string(39, ' ') + "~");
  // Characters drawn over a solid cell of another colour still read.
  InstallBoxTable();
  Cursor(5, 5);
  Put(128, 2);
  Put('k', 1 | 0x80);  // 2 XOR 1: the shape in colour 3 on colour 2
  EXPECT_EQ(pc::cell_char(5, 5), 'k');
}

TEST_F(ScreenReadTest, InverseAndCursorCellsReadAsTheirCharacters) {
  InstallBoxTable();
  // Inverse cells as the window layer draws them: solid, then the character by XOR.
  Cursor(3, 0);
  Put(128, 3, 4);
  Text(3, 0, "Menu", 3 | 0x80);
  EXPECT_EQ(Line(pc::screen_text(), 3), "Menu" + std::string(36, ' '));
  // A highlighted run inverted back, and an XOR cursor block over a character.
  Cursor(3, 0);
  Put(128, 3 | 0x80, 4);
  EXPECT_EQ(CellPixels(3, 1), ShapePixels(RomShape('e').data(), 3, 0));
  EXPECT_EQ(pc::cell_char(3, 1), 'e');
  Put(128, 1 | 0x80);
  EXPECT_EQ(pc::cell_char(3, 0), 'M');
  // A cursor block over a blank cell is one colour: no character.
  Cursor(3, 10);
  Put(128, 1 | 0x80);
  EXPECT_EQ(pc::cell_char(3, 10), ' ');
}

TEST_F(ScreenReadTest, BoxShapesReadAsUnicode) {
  InstallBoxTable();
  const char* expected[] = {"█", "┌", "─", "┐", "│", "┘", "└", "╔", "═", "╗", "║", "╝", "╚"};
  for (int c = 0; c < 13; ++c) {
    Cursor(1, c);
    Put(uint8_t(128 + c), 3);
  }
  EXPECT_EQ(pc::cell_char(1, 1), 129);
  std::string line = " ";  // the solid block alone is one colour: no character
  for (int c = 1; c < 13; ++c) line += expected[c];
  EXPECT_EQ(Line(pc::screen_text(), 1), line + std::string(27, ' '));
  // A solid cell with a character cut out reads as that character.
  Cursor(2, 0);
  Put(128, 2);
  Put('.', 2 | 0x80);
  EXPECT_EQ(pc::cell_char(2, 0), '.');
  // Codes past the box shapes are recognised but shown as '?'.
  pc::pokeb(kTableSeg, 20 * 8 + 3, 0x81);
  Cursor(4, 0);
  Put(148, 1);
  EXPECT_EQ(pc::cell_char(4, 0), 148);
  EXPECT_EQ(Line(pc::screen_text(), 4)[0], '?');
  // A changed table is noticed.
  pc::pokeb(kTableSeg, 20 * 8 + 3, 0x42);
  EXPECT_EQ(pc::cell_char(4, 0), ' ');
}

TEST_F(ScreenReadTest, UnknownShapesAndMixedCellsReadAsBlank) {
  // A shape that is no glyph.
  Video(0x0C01, 0, 0, 0);
  Video(0x0C01, 0, 7, 7);
  EXPECT_EQ(pc::cell_char(0, 0), ' ');
  // A glyph with a stray pixel of a third colour.
  Text(1, 1, "Z", 1);
  EXPECT_EQ(pc::cell_char(1, 1), 'Z');
  Video(0x0C02, 0, 8, 8);
  EXPECT_EQ(pc::cell_char(1, 1), ' ');
  // Out of range cells.
  EXPECT_EQ(pc::cell_char(-1, 0), ' ');
  EXPECT_EQ(pc::cell_char(25, 0), ' ');
  EXPECT_EQ(pc::cell_char(0, 40), ' ');
}

}  // namespace
}  // namespace video_test

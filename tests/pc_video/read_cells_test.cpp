// The cells of the screen with their glyphs' colours, as the terminal
// front-end draws them.
#include "tests/pc_video/video_fixture.h"

namespace video_test {
namespace {

class ReadCellsTest : public VideoTest {
 protected:
  void SetUp() override {
    VideoTest::SetUp();
    SetMode(4);
    InstallBoxTable();
  }
  static pc::Cell At(int row, int column) {
    static pc::Cell cells[25][40];
    pc::read_cells(cells);
    return cells[row][column];
  }
};

bool Same(const pc::Cell& a, const pc::Cell& b) {
  return a.code == b.code && a.ink == b.ink && a.paper == b.paper;
}

TEST_F(ReadCellsTest, GlyphsWithTheirInkAndPaper) {
  Text(0, 0, "M", 2);  // many pixels: still the ink, not the paper
  Cursor(1, 0);
  Put(128, 3);
  Put('W', 3 | 0x80);  // cut out of a white block: black ink on white
  Cursor(2, 0);
  Put(128, 1);
  Put(130, 1 | 0x80);
  EXPECT_TRUE(Same(At(0, 0), pc::Cell{'M', 2, 0}));
  EXPECT_TRUE(Same(At(1, 0), pc::Cell{'W', 0, 3}));
  EXPECT_TRUE(Same(At(2, 0), pc::Cell{130, 0, 1}));
  // A blank cell and a solid one: blanks of their colour.
  EXPECT_TRUE(Same(At(0, 1), pc::Cell{' ', 0, 0}));
  Cursor(3, 3);
  Put(128, 2);
  EXPECT_TRUE(Same(At(3, 3), pc::Cell{' ', 2, 2}));
  // A piece of a picture: no glyph, code 0.
  Video(0x0C01, 0, 40, 40);
  EXPECT_EQ(At(5, 5).code, 0);
  // Not the four-colour mode: blanks.
  SetMode(3);
  EXPECT_TRUE(Same(At(0, 0), pc::Cell{' ', 0, 0}));
}

}  // namespace
}  // namespace video_test

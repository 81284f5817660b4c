// Pictures drawn from their files: the bounds test, streaming in pieces,
// files that end early or do not exist, and the title's notice lines.
#include <gtest/gtest.h>

#include "files/dsfile.h"
#include "tests/pictures/file_fixture.h"

namespace {

using namespace picture_test;

// A picture of many short runs of changing colour, longer than one piece.
std::vector<uint8_t> BusyPicture(int height, int columns) {
  std::vector<PicRun> runs;
  int left = height * columns, i = 0;
  for (; left > 0; ++i) {
    const int rows = 1 + i % 4 < left ? 1 + i % 4 : left;
    runs.push_back({uint8_t(i * 37 + 11), rows});
    left -= rows;
  }
  return MakePicture(height, 4 * columns, runs);
}

TEST_F(PictureFileTest, BoundsTestAtTheBottomAndRightEdges) {
  const struct {
    int height, columns, x, y;
    bool drawn;
  } cases[] = {
      {192, 1, 0, 0, true},   {192, 1, 0, 1, false},  // 192 rows fit only from row 0
      {1, 40, 0, 0, true},    {1, 40, 7, 0, false},   // 160 units fit only from column 0
      {8, 2, 119, 184, true}, {8, 2, 119, 185, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.height << " rows, " << c.columns << " columns at (" << c.x
                                    << ", " << c.y << ")");
    std::vector<uint8_t> f = SolidPicture(c.height, c.columns, 3);
    f[kPicPalette] = 0;
    f[kPicBackground] = 4;
    Write("pic", f);
    Run([&] { DrawPictureFile("pic", c.x, c.y); });
    const int xs = PictureColumn(c.x);
    EXPECT_EQ(Pixel(2 * xs, c.y), c.drawn ? 3 : 0);
    EXPECT_EQ(pc::hardware().palette, c.drawn ? 0 : 1);  // colours unchanged when refused
    EXPECT_EQ(pc::hardware().background, c.drawn ? 4 : 0);
  }
}

TEST_F(PictureFileTest, StreamedPiecesDrawWhatTheMemoryPathDraws) {
  // 40 columns of 150 rows in runs of 1 to 4: some 2400 runs, 15 pieces.
  const std::vector<uint8_t> f = BusyPicture(150, 40);
  ASSERT_GT(f.size(), 10u * 252u);
  Write("busy", f);
  Run([&] { DrawPictureFile("busy", 0, 21); });
  const std::vector<uint8_t> from_file = Screen();
  Run([&] { DrawPictureMemory(f.data(), f.size(), 0, 21); });
  EXPECT_EQ(from_file, Screen());
  EXPECT_NE(Row(21, 0, 320), std::string(320, '0'));
}

TEST_F(PictureFileTest, FileThatEndsEarlyStopsTheReaderAndIsClosed) {
  // The header announces 600 runs (900 bytes); the file holds 400 bytes of them.
  std::vector<uint8_t> f = BusyPicture(100, 10);
  f[2] = uint8_t(600 & 0xFF);
  f[3] = uint8_t(600 >> 8);
  f.resize(6 + 400);
  Write("short", f);
  Write("other", {1, 2, 3});
  int before = 0, after = 0;
  Run([&] {
    before = dsopen("other", "r");
    dsclose(before);
    DrawPictureFile("short", 0, 0);
    after = dsopen("other", "r");
    dsclose(after);
  });
  EXPECT_NE(before, 0);
  EXPECT_EQ(after, before);  // the picture's file was closed again
  EXPECT_EQ(Cells(24), "");  // an early end is not a read error
  // What arrived was drawn, as the memory path draws the same bytes.
  const std::vector<uint8_t> from_file = Screen();
  Run([&] { DrawPictureMemory(f.data(), f.size(), 0, 0); });
  EXPECT_EQ(from_file, Screen());
  EXPECT_NE(Row(0, 0, 8), "00000000");
}

TEST_F(PictureFileTest, TooShortForItsHeaderDrawsNothing) {
  for (size_t length : {0u, 1u, 5u}) {
    SCOPED_TRACE(length);
    std::vector<uint8_t> f = SolidPicture(4, 1, 3);
    f[kPicBackground] = 6;
    f.resize(length);
    Write("tiny", f);
    Run([&] { DrawPictureFile("tiny", 0, 0); });
    EXPECT_EQ(pc::hardware().background, 0);
    EXPECT_EQ(Row(0, 0, 8), "00000000");
  }
}

TEST_F(PictureFileTest, MissingPictureDrawsNothingAndSaysNothing) {
  Run([] { ShowPicture("nothere", 0, 0); });
  EXPECT_EQ(FirstPainted(0), -1);
  EXPECT_EQ(Cells(24), "");
}

TEST_F(PictureFileTest, TitlePrintsItsNoticeLinesWithOrWithoutItsFile) {
  for (bool present : {true, false}) {
    SCOPED_TRACE(present);
    if (present)
      Write("title", SolidPicture(176, 40, 1));
    else
      Remove("title");
    Run([] { ShowPicture("title", 0, 0); });
    EXPECT_EQ(Pixel(0, 0), present ? 1 : 0);
    EXPECT_EQ(Cells(22), "  Algebra Word Problems, Step by Step");
    EXPECT_EQ(Cells(23), " Press a key to begin, or C for credits");
  }
}

}  // namespace

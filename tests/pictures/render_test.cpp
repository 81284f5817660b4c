// The run painter through the memory path: positions, packing, runs that
// cross columns, patterns, odd rows and data that announces too much.
#include <gtest/gtest.h>

#include "pc/host.h"
#include "tests/pictures/picture_fixture.h"

namespace {

using namespace picture_test;

TEST_F(PictureTest, PositionsAreStretchedByEightSevenths) {
  const struct {
    int x, column, pixel;
  } cases[] = {{0, 0, 0}, {7, 8, 16}, {21, 24, 48}, {56, 64, 128}, {6, 6, 12}, {127, 145, 288}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(PictureColumn(c.x), c.column);
    ClearScreen();
    Draw(SolidPicture(4, 1, 3), c.x, 40);
    EXPECT_EQ(FirstPainted(40), c.pixel);
    EXPECT_EQ(Row(40, c.pixel, 8), "33333333");
  }
}

TEST_F(PictureTest, OddStretchedColumnRoundsDownToTheByte) {
  // x = 4 stretches to column 4 (even); x = 5 to 5, which starts at pixel 8 too.
  Draw(SolidPicture(1, 1, 2), 5, 0);
  EXPECT_EQ(FirstPainted(0), 8);
}

TEST_F(PictureTest, PatternPixelsAreDoubledLeftToRight) {
  Draw(MakePicture(1, 4, {{0b11100100, 1}}), 0, 0);
  EXPECT_EQ(Row(0, 0, 8), "33221100");
}

TEST_F(PictureTest, OddCountUnpacksThreeEntriesFromFiveBytes) {
  // Entries (B0, B1 >> 4), (B2, B1 & 15), (B3, B4 >> 4) in one column of 6 rows.
  std::vector<uint8_t> f = {1, 0, 3, 0, 6, 4, 0x55, 0x21, 0xAA, 0xFF, 0x30};
  ASSERT_EQ(f.size(), 6u + 5u);
  Draw(f, 0, 0);
  const char* expected[6] = {"11111111", "11111111", "22222222",
                             "33333333", "33333333", "33333333"};
  for (int y = 0; y < 6; ++y) EXPECT_EQ(Row(y, 0, 8), expected[y]) << "row " << y;
  EXPECT_EQ(Row(6, 0, 8), "00000000");
}

TEST_F(PictureTest, RunCarriesOnAtTheTopOfTheNextColumn) {
  // A column of 10 rows: 5 rows of colour 1 leave 5 rows, then a run of 15
  // fills those 5 and 10 more from the top of the next column.
  Draw(MakePicture(10, 12, {{0x55, 5}, {0xFF, 15}, {0xAA, 3}}), 0, 20);
  for (int y = 20; y < 25; ++y) EXPECT_EQ(Row(y, 0, 16), "1111111133333333") << y;
  for (int y = 25; y < 30; ++y) EXPECT_EQ(Row(y, 0, 16), "3333333333333333") << y;
  EXPECT_EQ(Row(30, 0, 16), "0000000000000000");
  // The third run starts the third column at its top.
  for (int y = 20; y < 30; ++y) EXPECT_EQ(Row(y, 16, 8), y < 23 ? "22222222" : "00000000") << y;
}

TEST_F(PictureTest, EveryColumnStartsOnTheRowParityOfTheTop) {
  // Started on an odd row, each column alternates banks from that row down.
  Draw(SolidPicture(3, 2, 1), 0, 101);
  for (int x : {0, 8}) {
    EXPECT_EQ(Pixel(x, 100), 0);
    EXPECT_EQ(Pixel(x, 101), 1);
    EXPECT_EQ(Pixel(x, 102), 1);
    EXPECT_EQ(Pixel(x, 103), 1);
    EXPECT_EQ(Pixel(x, 104), 0);
  }
}

TEST_F(PictureTest, ZeroRunsPaintNothing) {
  Draw(MakePicture(2, 4, {{0xFF, 0}, {0x55, 2}}), 0, 0);
  EXPECT_EQ(Row(0, 0, 8), "11111111");
  EXPECT_EQ(Row(1, 0, 8), "11111111");
}

TEST_F(PictureTest, SetsPaletteAndBackgroundFromTheFile) {
  Draw(MakePicture(1, 4, {{0, 1}}, 0, 9), 0, 0);
  EXPECT_EQ(pc::hardware().palette, 0);
  EXPECT_EQ(pc::hardware().background, 9);
}

TEST_F(PictureTest, CountBeyondTheDataReadsOnlyWhatIsThere) {
  // The header announces 1000 runs, but two are present.
  std::vector<uint8_t> f = MakePicture(4, 4, {{0xFF, 2}, {0x55, 2}});
  f[2] = 0xE8;
  f[3] = 0x03;
  Draw(f, 0, 0);
  EXPECT_EQ(Row(1, 0, 8), "33333333");
  EXPECT_EQ(Row(3, 0, 8), "11111111");
  EXPECT_EQ(Row(4, 0, 8), "00000000");
}

TEST_F(PictureTest, PictureTooBigForItsPlaceIsCutAtTheScreenEdges) {
  // This path has no bounds test: 255 rows from row 190 and 40 columns from
  // pixel 288 are cut off at the bottom and right edges instead of wrapping
  // round into other rows.
  Draw(SolidPicture(255, 40, 3), 127, 190);
  EXPECT_EQ(Row(190, 280, 40), "0000000033333333333333333333333333333333");
  EXPECT_EQ(Row(199, 312, 8), "33333333");
  int painted = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) painted += Pixel(x, y) != 0;
  EXPECT_EQ(painted, 10 * 32);
}

TEST_F(PictureTest, HeightZeroPaintsNothingAndEnds) {
  Draw(MakePicture(0, 4, {{0xFF, 15}}), 0, 0);
  EXPECT_EQ(Row(0, 0, 8), "00000000");
}

TEST_F(PictureTest, HeaderShorterThanSixBytesIsIgnored) {
  const uint8_t f[4] = {0, 5, 1, 0};
  DrawPictureMemory(f, sizeof f, 0, 0);
  EXPECT_EQ(pc::hardware().background, 0);
}

}  // namespace

// Lines, frames, bars and shadows in display memory, and refused lines.
#include "screen/lines.h"

#include <string>
#include <vector>

#include "machine/keys.h"
#include "screen_fixture.h"

namespace {

using screen_test::Cells;
using screen_test::Pixel;
using screen_test::ScreenTest;

// A pixel rectangle, inclusive, in screen pixels.
struct Rect {
  int x0, y0, x1, y1, colour;
};

// Compares pixel rows first..last with rectangles painted on black.
void ExpectPixels(int first, int last, const std::vector<Rect>& rects) {
  int wrong = 0;
  for (int y = first; y <= last; ++y) {
    for (int x = 0; x < 320; ++x) {
      int want = 0;
      for (const Rect& r : rects)
        if (x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1) want = r.colour;
      if (Pixel(x, y) != want && ++wrong <= 5)
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << Pixel(x, y) << ", want " << want;
    }
  }
}

// Fills one pixel row with colour 1 straight in display memory.
void PrefillRow(int y) {
  for (int b = 0; b < pc::kCgaBytesPerRow; ++b)
    pc::pokeb(pc::kCgaSegment, pc::cga_offset(y, b), 0x55);
}

TEST_F(ScreenTest, LinesSetExactlyTheirPixels) {
  struct Case {
    int x, y, length, colour;
  };
  const Case cases[] = {
      {0, 0, 160, 3},   // a whole row
      {1, 10, 1, 2},    // two pixels inside one byte
      {1, 4, 3, 3},     // partial byte, then a whole one
      {3, 7, 4, 0},     // odd row, partial bytes at both ends, colour 0
      {150, 0, 10, 1},  // ends on pixel 319
      {0, 191, 1, 2},   // the last row a line may use
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.length << "," << c.colour);
    txsetup(0, 1);
    PrefillRow(c.y);
    LastError = -1;
    grline(c.x, c.y, c.length, c.colour);
    EXPECT_EQ(LastError, 0);
    const int first = c.y > 0 ? c.y - 1 : 0;
    ExpectPixels(first, c.y + 1,
                 {{0, c.y, 319, c.y, 1}, {2 * c.x, c.y, 2 * (c.x + c.length) - 1, c.y, c.colour}});
  }
}

TEST_F(ScreenTest, RefusedLinesReportErrorTenAndWaitForAKey) {
  struct Case {
    int x, y, length;
  };
  const Case cases[] = {{0, 192, 1}, {151, 0, 10}, {5, 5, 0}, {0, 255, 3}, {200, 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.length);
    txsetup(0, 1);
    int error = 99;
    pc::load([&] {
      grline(c.x, c.y, c.length, 3);
      error = LastError;
    });
    pc::run();
    ASSERT_TRUE(pc::program_running()) << "waits for a key";
    EXPECT_EQ(Cells(24), "No such error code (grline)");
    EXPECT_EQ(LastError, kErrLine);
    pc::press_key(kKeyEnter);
    pc::run();
    EXPECT_FALSE(pc::program_running());
    EXPECT_EQ(error, kErrLine);
    EXPECT_EQ(Cells(24), "");
    ExpectPixels(0, 191, {});
  }
}

TEST_F(ScreenTest, BarsDrawTheirOtherRowsAroundARefusedOne) {
  pc::load([] { FillBar(0, 190, 10, 3, 2); });
  pc::run();
  ASSERT_TRUE(pc::program_running());
  pc::press_key(kKeyEnter);
  pc::run();
  ASSERT_TRUE(pc::program_running()) << "one wait for each refused row";
  pc::press_key(kKeyEnter);
  pc::run();
  EXPECT_FALSE(pc::program_running());
  ExpectPixels(185, 191, {{0, 190, 19, 191, 2}});
}

TEST_F(ScreenTest, FrameOfHeightZeroIsOneLine) {
  DrawFrame(10, 20, 5, 0, 3);
  ExpectPixels(15, 25, {{20, 20, 29, 20, 3}});
}

TEST_F(ScreenTest, FrameSidesAreTwoPixelsWide) {
  DrawFrame(10, 20, 5, 3, 2);
  ExpectPixels(
      15, 30, {{20, 20, 29, 20, 2}, {20, 23, 29, 23, 2}, {20, 20, 21, 23, 2}, {28, 20, 29, 23, 2}});
}

TEST_F(ScreenTest, BarFillsHeightPlusOneRows) {
  FillBar(4, 50, 3, 2, 1);
  ExpectPixels(45, 55, {{8, 50, 13, 52, 1}});
}

TEST_F(ScreenTest, ShadowBoxHasAnLShapedShadow) {
  ShadowBox(10, 20, 8, 6, 3, 1);
  ExpectPixels(15, 40,
               {
                   {20, 20, 35, 20, 3},  // top
                   {20, 26, 35, 26, 3},  // bottom
                   {20, 20, 21, 26, 3},  // left
                   {34, 20, 35, 26, 3},  // right
                   {26, 29, 41, 31, 1},  // shadow below, shifted right
                   {38, 24, 41, 28, 1},  // shadow at the right, shifted down
               });
  EXPECT_EQ(LastError, 0);
}

}  // namespace

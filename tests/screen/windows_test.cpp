// The window table: opening, reuse, geometry, handles that are not open,
// clearing and the screen set-up.
#include <vector>

#include "screen_fixture.h"

namespace {

using screen_test::Cells;
using screen_test::ScreenTest;

// A copy of the whole display memory.
std::vector<uint8_t> DisplayMemory() {
  std::vector<uint8_t> bytes(0x4000);
  for (int i = 0; i < 0x4000; ++i) bytes[size_t(i)] = pc::peekb(0xB800, uint16_t(i));
  return bytes;
}

TEST_F(ScreenTest, SetupSelectsTheFourColourModeAndPalette) {
  txsetup(2, 0);
  const pc::HardwareState hw = pc::hardware();
  EXPECT_EQ(hw.video_mode, 4);
  EXPECT_EQ(hw.background, 2);
  EXPECT_EQ(hw.palette, 0);
  EXPECT_EQ(LastError, 0);
}

TEST_F(ScreenTest, SetupFreesEveryWindow) {
  for (int i = 0; i < kWindowCount; ++i) txini(0, 0, 80, 8, 3, 0);
  txsetup(0, 1);
  EXPECT_EQ(txini(0, 0, 80, 8, 3, 0), 1);
}

TEST_F(ScreenTest, OpenRecordsGeometryInCells) {
  const int wn = txini(16, 24, 80, 32, 2, kWinKeepPaging);
  ASSERT_EQ(wn, 1);
  const WindowRecord& w = WindowTable[0];
  EXPECT_EQ(w.left, 2);
  EXPECT_EQ(w.top, 3);
  EXPECT_EQ(w.right, 11);
  EXPECT_EQ(w.bottom, 6);
  EXPECT_EQ(w.last_row, 3);
  EXPECT_EQ(w.last_col, 9);
  EXPECT_EQ(w.cur_row, 0);
  EXPECT_EQ(w.cur_col, 0);
  EXPECT_EQ(w.colour, 2);
  EXPECT_EQ(w.flags, kWinInUse | kWinKeepPaging);
  EXPECT_EQ(OpenCellWindow(2, 3, 10, 4, 2, 0), 2);
  EXPECT_EQ(WindowTable[1].right, 11);
  EXPECT_EQ(WindowTable[1].bottom, 6);
}

TEST_F(ScreenTest, NinthWindowFailsAndAClosedEntryIsReused) {
  for (int i = 1; i <= kWindowCount; ++i) {
    LastError = -1;
    EXPECT_EQ(OpenCellWindow(0, i, 10, 1, 3, 0), i);
    EXPECT_EQ(LastError, 0);
  }
  EXPECT_EQ(OpenCellWindow(0, 20, 10, 1, 3, 0), 0);
  EXPECT_EQ(LastError, kErrTooManyWn);
  EXPECT_EQ(WindowTable[7].top, 8) << "a failed open must not touch the open windows";

  txclose(6);
  txclose(3);
  EXPECT_EQ(OpenCellWindow(0, 0, 10, 1, 3, 0), 3);
  EXPECT_EQ(LastError, 0);
  EXPECT_EQ(OpenCellWindow(0, 0, 10, 1, 3, 0), 6);
  EXPECT_EQ(OpenCellWindow(0, 0, 10, 1, 3, 0), 0);
}

TEST_F(ScreenTest, OpeningAndClosingDrawNothing) {
  txcell('x', 3, 2, 0, 40);
  const int wn = OpenCellWindow(0, 0, 40, 5, 1, 0);
  EXPECT_EQ(Cells(2), std::string(40, 'x'));
  txclose(wn);
  EXPECT_EQ(Cells(2), std::string(40, 'x'));
}

TEST_F(ScreenTest, HandlesThatAreNotOpenDoNothing) {
  const int wn = OpenCellWindow(2, 2, 10, 3, 3, 0);
  txputs(wn, "keep me", 0);
  const int closed = OpenCellWindow(0, 10, 10, 3, 3, 0);
  txclose(closed);
  const WindowRecord before = WindowTable[0];
  const std::vector<uint8_t> screen = DisplayMemory();

  for (int bad : {0, -1, 9, 300, -32768, closed}) {
    SCOPED_TRACE(bad);
    txputs(bad, "text", 3);
    txputsc(bad, "text", 3);
    txputsat(bad, "text", 0, 0, 3);
    txclear(bad);
    ClearHome(bad);
    txsetcur(bad, 1, 1);
    txcont(bad);
    txinvert(bad, 0, 0, 5);
    int row = -7, column = -7;
    txgetcur(bad, &row, &column);
    EXPECT_EQ(row, -7);
    EXPECT_EQ(column, -7);
    txclose(bad);
    EXPECT_EQ(DisplayMemory(), screen);
  }
  EXPECT_EQ(WindowTable[0].flags, before.flags);
  EXPECT_EQ(WindowTable[0].cur_col, before.cur_col);
  EXPECT_EQ(WindowTable[1].flags, 0);
}

TEST_F(ScreenTest, ClearHomeBlanksOnlyTheWindowAndHomesTheCursor) {
  for (int r = 0; r < 6; ++r) txcell('x', 3, r, 0, 40);
  const int wn = OpenCellWindow(5, 1, 10, 3, 3, 0);
  txsetcur(wn, 2, 4);
  ClearHome(wn);
  int row = -1, column = -1;
  txgetcur(wn, &row, &column);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(Cells(0), std::string(40, 'x'));
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(Cells(r), "xxxxx          " + std::string(25, 'x'));
  EXPECT_EQ(Cells(4), std::string(40, 'x'));
}

TEST_F(ScreenTest, ClearUsesTheWindowColour) {
  const int wn = OpenCellWindow(0, 0, 2, 1, 9, 0);  // inverse cyan
  txclear(wn);
  EXPECT_EQ(screen_test::CellPixels(0, 1), std::string(64, '1'));
  EXPECT_EQ(screen_test::CellPixels(0, 2), std::string(64, '0'));
}

TEST_F(ScreenTest, ClearScreenKeepsTheErrorLineAndFreesItsWindow) {
  for (int r = 0; r < 25; ++r) txcell('x', 3, r, 0, 40);
  ClearScreen();
  for (int r = 0; r < 24; ++r) EXPECT_EQ(Cells(r), "") << r;
  EXPECT_EQ(Cells(24), std::string(40, 'x'));
  EXPECT_EQ(OpenCellWindow(0, 0, 1, 1, 3, 0), 1);
}

TEST_F(ScreenTest, ClearScreenWorksWithAFullTable) {
  for (int i = 0; i < kWindowCount; ++i) OpenCellWindow(0, 0, 1, 1, 3, 0);
  for (int r = 0; r < 25; ++r) txcell('x', 3, r, 0, 40);
  ClearScreen();
  EXPECT_EQ(Cells(23), "");
  EXPECT_EQ(Cells(24), std::string(40, 'x'));
}

// Fills display memory with a pattern that no drawing repeats by chance.
std::vector<uint8_t> FillDisplayMemory() {
  std::vector<uint8_t> bytes(0x4000);
  for (int i = 0; i < 0x4000; ++i) {
    bytes[size_t(i)] = uint8_t(i * 7 + i / 256 + 1);
    pc::pokeb(0xB800, uint16_t(i), bytes[size_t(i)]);
  }
  return bytes;
}

// The cell a byte of display memory shows part of, as row * 40 + column;
// -1 for the bytes between the two banks, which show nothing.
int CellOf(int offset) {
  const int in_bank = offset % 0x2000;
  if (in_bank >= 8000) return -1;
  const int row = (2 * (in_bank / 80) + offset / 0x2000) / 8;
  return row * 40 + in_bank % 80 / 2;
}

// The bytes of display memory that changed since before, outside the cells
// for which inside() holds.
template <typename Inside>
int ChangedOutside(const std::vector<uint8_t>& before, Inside inside) {
  int changed = 0;
  for (int i = 0; i < 0x4000; ++i) {
    const int cell = CellOf(i);
    if (pc::peekb(0xB800, uint16_t(i)) != before[size_t(i)] &&
        (cell < 0 || !inside(cell / 40, cell % 40))) {
      ++changed;
    }
  }
  return changed;
}

TEST_F(ScreenTest, OddGeometryStaysBounded) {
  // Sizes of zero and positions off the screen wrap into the byte-sized cell
  // fields, and the video BIOS takes cell positions as bytes too: a window's
  // cells are those at most last_row rows and last_col columns on from its
  // top-left cell, counted modulo 256.
  const struct {
    int x, y, width, height;
  } odd[] = {{0, 0, 0, 0}, {-8, -8, 16, 16}, {312, 184, 64, 64}, {0, 400, 80, 8}, {4, 4, 3, 7}};
  for (const auto& g : odd) {
    SCOPED_TRACE(testing::Message() << g.x << "," << g.y << "," << g.width << "," << g.height);
    txsetup(0, 1);
    std::vector<uint8_t> before = FillDisplayMemory();
    const int wn = txini(g.x, g.y, g.width, g.height, 3, 0);
    ASSERT_EQ(wn, 1);
    const WindowRecord w = WindowTable[0];
    auto in_window = [&w](int row, int column) {
      return uint8_t(row - w.top) <= w.last_row && uint8_t(column - w.left) <= w.last_col;
    };
    // Wrapped output and clearing stay inside the window.
    txsetcur(wn, 200, 200);
    txputs(wn, "several short words", 0);
    txclear(wn);
    EXPECT_EQ(ChangedOutside(before, in_window), 0);
    // Text and inversion at a position are not clipped to the window, but
    // they draw only on the screen.
    before = FillDisplayMemory();
    txputsat(wn, "text", 250, 250, 11);
    txinvert(wn, 0, 0, 1000);
    txinvert(wn, 100, 100, 3);
    EXPECT_EQ(ChangedOutside(before, [](int, int) { return true; }), 0);
    EXPECT_EQ(pc::hardware().video_mode, 4);
  }
  // Cells and texts wholly off the screen draw nothing at all.
  const std::vector<uint8_t> before = FillDisplayMemory();
  txcell('x', 3, 30, 50, 1000);
  txcell('x', 3, -1, -1, 1);
  txstring("far", 11, 300, 300);
  EXPECT_EQ(DisplayMemory(), before);
}

}  // namespace

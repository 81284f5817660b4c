/*
 * Checks the lesson grid directly, without the virtual PC: where a layout puts its cells, which
 * layout a picture name selects, and how cell texts share one pool. Layout and texts are global
 * state, so every test starts from a reset grid. Placement tests set the layout before asking for
 * a cell's place.
 */
#include "lessons/grid.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class GridTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGrid(); }
};

TEST_F(GridTest, CellPlacesOfTheLayouts) {
  const struct {
    int layout, cell, column, row, width;
  } cases[] = {
      {0, 1, 9, 0, 8},   {0, 5, 0, 2, 8},   {0, 19, 36, 6, 4}, {0, 20, 1, 8, 38},
      {3, 7, 13, 2, 10}, {3, 0, 0, 0, 5},   {3, 20, 1, 8, 38}, {3, 19, 35, 6, 5},
      {6, 1, 8, 1, 30},  {9, 11, 24, 6, 2}, {10, 4, 1, 8, 38}, {8, 5, 1, 8, 38},
  };
  for (const auto& c : cases) {
    GridLayout = int16_t(c.layout);
    const CellPlaceInfo p = CellPlace(c.cell);
    EXPECT_EQ(p.column, c.column) << c.layout << "/" << c.cell;
    EXPECT_EQ(p.row, c.row) << c.layout << "/" << c.cell;
    EXPECT_EQ(p.width, c.width) << c.layout << "/" << c.cell;
  }
}

TEST_F(GridTest, CellNumbersOutsideTheLayoutStayOnTheScreen) {
  for (int layout : {0, 6, 7, 8, 9, 10}) {
    GridLayout = int16_t(layout);
    for (int cell : {-1, 0, 14, 21, 300}) {
      const CellPlaceInfo p = CellPlace(cell);
      // The right edge may equal 40: cell 19 of layout 0 ends at 36 + 4.
      EXPECT_LE(p.column + p.width, 40) << layout << "/" << cell;
      EXPECT_LE(p.row, 8) << layout << "/" << cell;
    }
  }
}

TEST_F(GridTest, PictureNamesSelectLayouts) {
  // The layout does not simply follow the picture's number: g05 gives 4, but g06 gives 6 and g09
  // gives 5.
  const struct {
    const char* name;
    int layout;
  } cases[] = {{"g01", 0}, {"g04", 3}, {"g05", 4},  {"g06", 6},     {"g08", 8},
               {"g09", 5}, {"g10", 9}, {"g11", 10}, {"table1", 10}, {"g12", 10}};
  for (const auto& c : cases) EXPECT_EQ(LayoutOfPicture(c.name), c.layout) << c.name;
}

TEST_F(GridTest, ReplacingATextMovesTheCellsAfterIt) {
  SetCellText("ab", 3, 0);
  SetCellText("xyz", 4, 0);
  const uint16_t before = CellOffset[4];
  SetCellText("abcdef", 3, 0);
  // Offsets follow the length change: "ab" to "abcdef" adds 4, and emptying the cell leaves 2 less
  // than at first.
  EXPECT_EQ(CellOffset[4], before + 4);
  EXPECT_STREQ(CellText(3), "abcdef");
  EXPECT_STREQ(CellText(4), "xyz");
  SetCellText("", 3, 0);
  EXPECT_EQ(CellOffset[4], before - 2);
  EXPECT_STREQ(CellText(4), "xyz");
  // A last argument of 1 appends to the cell's text, where 0 replaces it.
  SetCellText("12", 4, 1);
  EXPECT_STREQ(CellText(4), "xyz12");
  EXPECT_STREQ(CellText(5), "");
}

// Texts longer than their cells cannot overrun the pool: what does not fit
// is cut off, and every cell keeps its own text.
TEST_F(GridTest, PoolNeverOverflows) {
  const std::string long_text(100, 'w');
  for (int cell = 0; cell < kGridCells; ++cell) SetCellText(long_text.c_str(), cell, 0);
  size_t total = 0;
  for (int cell = 0; cell < kGridCells; ++cell) total += std::strlen(CellText(cell)) + 1;
  EXPECT_EQ(total, size_t(kCellPoolBytes));
  EXPECT_EQ(std::strlen(CellText(0)), 100u);
  // Cell 0 takes 101 bytes with its NUL, and each later empty cell keeps one byte for its own.
  EXPECT_EQ(std::strlen(CellText(1)), 89u);  // what was left of the pool
  EXPECT_STREQ(CellText(20), "");
  SetCellText("ok", 0, 0);
  EXPECT_STREQ(CellText(0), "ok");
  // Room freed by cell 0 does not bring back text already cut.
  EXPECT_EQ(std::strlen(CellText(1)), 89u);
  SetCellText("x", 21, 0);  // no such cell: nothing happens
  SetCellText("x", -1, 0);
  EXPECT_STREQ(CellText(21), "");
}

}  // namespace

// The answer grid: where each numbered cell of a layout sits, and the texts
// of the cells, kept back to back in one small pool.
#pragma once

#include <cstdint>

constexpr int kGridCells = 21;        // cells 0 to 20
constexpr int kCellPoolBytes = 210;   // every layout's cells fit at their widths
constexpr int kGridLayouts = 11;      // layouts 0 to 10
constexpr int kGridPictureName = 10;  // at most 9 characters and the NUL

// The layout of the current grid, 0 to 10.
extern int16_t GridLayout;
// The grid picture drawn under the cells, and where it is drawn.
extern char GridPicture[kGridPictureName];
extern int16_t GridPictureX, GridPictureY;

// The cells' texts: offsets of each text in the pool.
extern char CellPool[kCellPoolBytes];
extern uint16_t CellOffset[kGridCells];

struct CellPlaceInfo {
  int column, row, width;  // cells of the grid window
};

// The place of cell n in the current layout. A cell number outside 0 to 20
// gets the full-width line at the bottom.
CellPlaceInfo CellPlace(int n);
// The number of the layout's last cell.
int GridCellCount(int layout);
// Whether cell n (1 up) is a cell of the current layout. The one-line layout
// takes every number from 1 to 20: they all name its line.
bool CellInLayout(int n);
// The layout that a grid picture's name selects.
int LayoutOfPicture(const char* name);
// The stored text of cell n ("" for a number outside 0 to 20).
const char* CellText(int n);
// Replaces (append 0) or extends (append 1) the text of cell n. What would
// not fit in the pool is cut off (the result is then 0, else 1); a cell
// number outside 0 to 20 is ignored.
int SetCellText(const char* text, int n, int append);
// Empties every cell: each text a single NUL.
void EmptyCells();

void ResetGrid();

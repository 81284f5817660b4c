// Grid layouts, cell places and the cell pool.
#include "lessons/grid.h"

#include <cstring>

int16_t GridLayout;
char GridPicture[kGridPictureName];
int16_t GridPictureX, GridPictureY;
char CellPool[kCellPoolBytes];
// Offsets rise from cell to cell, each text's NUL standing just before the next text. The zeros at
// program start do not meet this rule, since all cells would share byte 0, so EmptyCells or
// ResetGrid must run before the first SetCellText.
uint16_t CellOffset[kGridCells];

namespace {

// Regular tables: cells per row, then the column and width of each column.
struct TableLayout {
  int per_row;
  int column[5];
  int width[5];
};
constexpr TableLayout kTables[6] = {
    {5, {0, 9, 18, 27, 36}, {8, 8, 8, 8, 4}}, {4, {0, 11, 22, 33}, {10, 10, 10, 7}},
    {3, {0, 13, 27}, {12, 13, 13}},           {5, {0, 6, 13, 24, 35}, {5, 6, 10, 10, 5}},
    {4, {0, 7, 17, 29}, {6, 9, 11, 11}},      {4, {0, 13, 22, 31}, {12, 8, 8, 9}},
};

// Layouts listed cell by cell, cell 1 first.
constexpr CellPlaceInfo kLayout6[] = {{8, 1, 30},  {8, 3, 14}, {20, 3, 16},
                                      {20, 5, 16}, {8, 7, 8},  {20, 7, 18}};
constexpr CellPlaceInfo kLayout7[] = {{1, 0, 10}, {12, 0, 10}, {23, 0, 10}, {34, 0, 5},
                                      {1, 2, 10}, {12, 2, 10}, {23, 2, 10}, {34, 2, 5},
                                      {1, 4, 38}, {1, 6, 38},  {1, 8, 38}};
constexpr CellPlaceInfo kLayout8[] = {{1, 0, 38}, {1, 2, 38}, {1, 4, 38}, {1, 6, 38}, {1, 8, 38}};
constexpr CellPlaceInfo kLayout9[] = {
    {11, 0, 14}, {26, 0, 14}, {0, 2, 10},  {11, 2, 14}, {26, 2, 14}, {0, 4, 10}, {11, 4, 14},
    {26, 4, 14}, {0, 6, 10},  {11, 6, 10}, {24, 6, 2},  {29, 6, 10}, {1, 8, 38}};
struct ListLayout {
  const CellPlaceInfo* cells;
  int count;
};
constexpr ListLayout kLists[4] = {{kLayout6, 6}, {kLayout7, 11}, {kLayout8, 5}, {kLayout9, 13}};

// For layouts 0 to 5 this is four rows times per_row (layout 0: 4 * 5 = 20); for 6 to 9 it must
// equal the count in kLists.
constexpr int kCellCount[kGridLayouts] = {20, 16, 12, 20, 16, 16, 6, 11, 5, 13, 1};
constexpr CellPlaceInfo kFullLine = {1, 8, 38};

int CurrentLayout() {
  return GridLayout >= 0 && GridLayout < kGridLayouts ? GridLayout : 10;
}

bool ValidCell(int n) {
  return n >= 0 && n < kGridCells;
}

}  // namespace

int GridCellCount(int layout) {
  return layout >= 0 && layout < kGridLayouts ? kCellCount[layout] : 1;
}

bool CellInLayout(int n) {
  const int layout = CurrentLayout();
  return n >= 1 && n <= (layout == 10 ? kGridCells - 1 : kCellCount[layout]);
}

CellPlaceInfo CellPlace(int n) {
  const int layout = CurrentLayout();
  if (!ValidCell(n)) return kFullLine;
  if (layout <= 5) {
    const TableLayout& t = kTables[layout];
    // Table cells count from 0 at the top left: in layout 0, cell 7 gives r = 1 and k = 2, so
    // column 18, row 2, width 8. The last cell, 20, gives r = 4 and so takes the full line below
    // the table.
    const int r = n / t.per_row, k = n % t.per_row;
    if (r >= 4) return kFullLine;
    return {t.column[k], 2 * r, t.width[k]};
  }
  if (layout == 10) return kFullLine;
  const ListLayout& list = kLists[layout - 6];
  if (n < 1 || n > list.count) return kFullLine;
  return list.cells[n - 1];
}

int LayoutOfPicture(const char* name) {
  if (name[0] != 'g') return 10;
  int number = 0;
  for (int i = 1; i <= 2 && name[i] >= '0' && name[i] <= '9'; ++i)
    number = number * 10 + (name[i] - '0');
  // g01 to g05 give layouts 0 to 4, g06 to g08 give 6 to 8, g09 gives 5, and g10 and g11 give 9
  // and 10; a name without digits gives -1 and ends as 10.
  int layout = number - 1;
  if (layout == 8)
    layout = 5;
  else if (layout >= 5 && layout <= 7)
    layout += 1;
  // Names beyond the eleven grid pictures have no layout of their own.
  return layout >= 0 && layout < kGridLayouts ? layout : 10;
}

const char* CellText(int n) {
  if (!ValidCell(n)) return "";
  // Points into the pool, so a later SetCellText may move or change the text.
  return CellPool + CellOffset[n];
}

int SetCellText(const char* text, int n, int append) {
  if (!ValidCell(n)) return 1;
  // Every cell's text stays in the pool in cell order, so cell 20's NUL
  // ends what is in use.
  constexpr int kLast = kGridCells - 1;
  const int old = int(std::strlen(CellPool + CellOffset[n]));
  const int at = CellOffset[n] + (append ? old : 0);
  const int pool_end = CellOffset[kLast] + int(std::strlen(CellPool + CellOffset[kLast])) + 1;
  const int wanted = int(std::strlen(text));
  // Replacing gives back the old text's bytes, so they count as room; extending keeps them.
  const int room = kCellPoolBytes - pool_end + (append ? 0 : old);
  const int length = wanted > room ? room : wanted;
  const int d = length - (append ? 0 : old);
  // Shifts the later texts before writing. After EmptyCells, "12" in cell 3 moves the 17 bytes
  // from 4 on to 6 and adds 2 to the offsets of cells 4 to 20.
  if (d != 0) {
    const int from = CellOffset[n] + old + 1;  // the byte after cell n's NUL
    if (pool_end > from)
      std::memmove(CellPool + from + d, CellPool + from, size_t(pool_end - from));
    for (int i = n + 1; i <= kLast; ++i) CellOffset[i] = uint16_t(CellOffset[i] + d);
  }
  std::memmove(CellPool + at, text, size_t(length));
  CellPool[at + length] = '\0';
  return length == wanted;
}

void EmptyCells() {
  // The bytes beyond cell 20's NUL need no clearing, because the offsets do not reach them.
  for (int i = 0; i < kGridCells; ++i) {
    CellOffset[i] = uint16_t(i);
    CellPool[i] = '\0';
  }
}

void ResetGrid() {
  GridLayout = 0;
  std::memset(GridPicture, 0, sizeof GridPicture);
  GridPictureX = 0;
  GridPictureY = 56;
  std::memset(CellPool, 0, sizeof CellPool);
  EmptyCells();
}

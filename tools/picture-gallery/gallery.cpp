// Review aid for the pictures: draws every picture of the data directory at
// its place on the screen that shows it, with that screen's boxes, windows
// and sample text, through the program's own renderer on the virtual PC, and
// saves one PNG screenshot per screen.
//
// Usage: zot-gallery DATADIR OUTDIR
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/datadir.h"
#include "flow/program.h"
#include "frontends/headless/runner.h"
#include "pc/host.h"
#include "screen/lines.h"
#include "screen/pictures.h"
#include "screen/windows.h"

namespace {

namespace fs = std::filesystem;

// Host path of the data directory, taken from the first argument. Show tests it directly for a
// picture's file, while the program's renderer reaches the same folder through the mount that main
// sets up.
fs::path PictureFolder;
fs::path OutDir;
// Counts failed lookups rather than distinct pictures: a missing picture used on three screens
// adds three. Any count above zero makes the exit status 1.
int Missing = 0;

// Shows a picture of the data directory at (x, y) as the program does.
void Show(const std::string& name, int x, int y) {
  // Tested on the host so that a missing file is named on stderr and counted. The draw call still
  // follows, and the rest of the screen goes on to its screenshot.
  if (!fs::exists(PictureFolder / name)) {
    std::fprintf(stderr, "zot-gallery: %s: no such picture\n", name.c_str());
    ++Missing;
  }
  ShowPicture(name.c_str(), x, y);
}

void Save(const std::string& name) {
  if (!frontend::save_screenshot((OutDir / (name + ".png")).string()))
    std::fprintf(stderr, "zot-gallery: cannot write %s\n", name.c_str());
}

// Prints text at (row, 0) of a window with its word wrap.
void PutAt(int wn, int row, const char* text, int colour) {
  // The text goes in at the cursor, so this has to come first. It also lets a caller add a further
  // txputs that carries on where this text ended, perhaps in another colour.
  txsetcur(wn, row, 0);
  txputs(wn, text, colour);
}

void TitleScreen() {
  ClearScreen();
  Show("title", 0, 0);  // with its two notice lines
  Save("title");
}

// Boxes are placed in screen units of 4 per text column and 8 per text row, while windows count in
// characters. A box round a window starts one unit outside it: window a at column 5, row 5, 29
// wide and 9 high, gives x 5*4-1=19, y 5*8-1=39, width 29*4+2=118 and height 9*8+1=73. Moving a
// window means working out its box again.
void WelcomeScreen() {
  ClearScreen();
  Show("math", 0, 8);
  ShadowBox(19, 39, 118, 73, 3, 2);
  const int a = OpenCellWindow(5, 5, 29, 9, 9, 0);
  const int b = OpenCellWindow(6, 10, 25, 1, 11, 0);
  // Window b lies inside a, on a's row 5, so a is cleared first, and the name's frame is drawn
  // only after both clears.
  txclear(a);
  txclear(b);
  DrawFrame(23, 79, 102, 9, 2);
  FillBar(26, 89, 101, 2, 0);
  FillBar(125, 82, 2, 9, 0);
  txputsat(a, "WELCOME TO TALLYWISE", 1, 1, 9);
  txputsat(a, "Please type your name,", 3, 1, 9);
  txputsat(a, "Then press RETURN.", 7, 1, 9);
  txputsat(b, "Bob", 0, 0, 11);
  Save("welcome");
  txclose(a);
  txclose(b);
}

// One entry of a menu block. An empty picture name means text alone. The caller states how many
// rows the wrapped text takes, as nothing measures it: "Learn Word Problem Concepts" has 27
// characters and needs 2 rows in the 20-column choices window.
struct Line {
  const char* picture;
  const char* text;
  int lines;
};

// One menu: boxes, then the three blocks with their pictures beside them.
void Menu(const std::string& shot, const int boxes[3][4], int top, const std::vector<Line>& head,
          const std::vector<Line>& choices, const std::vector<Line>& foot) {
  ClearScreen();
  const int outline[3] = {3, 1, 3};
  for (int i = 0; i < 3; ++i)
    ShadowBox(boxes[i][0], boxes[i][1], boxes[i][2], boxes[i][3], outline[i], 2);
  auto rows = [](const std::vector<Line>& block) {
    // Starts at -1 because a blank row separates entries but none follows the last: three one-line
    // entries take 3*2-1=5 rows.
    int n = -1;
    for (const Line& l : block) n += l.lines + 1;
    return n;
  };
  const int hd = rows(head), ch = rows(choices), ft = rows(foot);
  struct Block {
    const std::vector<Line>* lines;
    int column, row, width, height, colour;
  };
  // Blocks are stacked with two rows between them. For the main menu, top 1 and a head of 5 rows
  // put the choices at row 8, and their 9 rows put the foot at row 19. The boxes passed in are
  // fixed numbers, so they must be changed along with the entries.
  const Block blocks[3] = {{&head, 5, top, 27, hd, 9},
                           {&choices, 12, top + hd + 2, 20, ch, 11},
                           {&foot, 5, top + hd + 2 + ch + 2, 27, ft, 9}};
  for (const Block& b : blocks) {
    const int wn = OpenCellWindow(b.column, b.row, b.width, b.height, b.colour, 0);
    txclear(wn);
    int r = b.row;
    for (const Line& l : *b.lines) {
      // Pictures are placed on the screen and text within its window, hence 8*r here but r - b.row
      // below. The halving drops the remainder: column 12 gives 7/2=3, so x is 21, and column 5
      // gives 0.
      if (l.picture[0]) Show(l.picture, std::max(0, (b.column - 5) / 2 * 7), 8 * r);
      PutAt(wn, r - b.row, l.text, b.colour);
      r += l.lines + 1;
    }
  }
  // The highlight on the first choice.
  txinvert(2, 0, 0, int(std::strlen(choices[0].text)));
  Save(shot);
  // Relies on the three windows having the numbers 1 to 3 in opening order, as does the highlight
  // on window 2. That holds while the screen before has closed all of its own.
  for (int wn = 1; wn <= 3; ++wn) txclose(wn);
}

void Menus() {
  // The first box starts at row 3, not at the block's top row 1, because the head's first entry is
  // a picture without text.
  const int main_boxes[3][4] = {{19, 23, 110, 25}, {47, 63, 82, 73}, {19, 151, 110, 33}};
  Menu("menu-main", main_boxes, 1,
       {{"math", "", 1},
        {"", "Hello, Bartholomew Higgins", 1},
        {"", "What would you like to do?", 1}},
       {{"intro", "Introduction", 1},
        {"learn", "Learn Word Problem Concepts", 2},
        {"solve", "Solve Your Own Word Problems", 2},
        {"quit", "Exit", 1}},
       {{"updw", "Use arrow keys to select, then press RETURN", 2}, {"", "Press ESC to Exit", 1}});
  const int category_boxes[3][4] = {{19, 23, 110, 17}, {47, 55, 82, 73}, {19, 143, 110, 33}};
  Menu("menu-category", category_boxes, 3, {{"learn", "Learn Word Problem Concepts", 2}},
       {{"numb", "Number", 1},
        {"age", "Age", 1},
        {"dist", "Distance", 1},
        {"coin", "Money", 1},
        {"mixt", "Mixture", 1}},
       {{"updw", "Use arrow keys to select, then press RETURN", 2}, {"", "Press ESC to Exit", 1}});
  const char* stems[5] = {"numb", "age", "dist", "coin", "mixt"};
  const char* titles[5] = {"Learn Number Problem Concepts ", "Learn Age Problem Concepts ",
                           "Learn Distance Problem Concepts ", "Learn Money Problem Concepts ",
                           "Learn Mixture Problem Concepts "};
  // One set of boxes serves all five level menus, since each title is given two rows whatever its
  // length.
  const int level_boxes[3][4] = {{19, 31, 110, 17}, {47, 63, 82, 57}, {19, 135, 110, 33}};
  for (int i = 0; i < 5; ++i)
    Menu(
        std::string("menu-level-") + stems[i], level_boxes, 4, {{stems[i], titles[i], 2}},
        {{"", "Level 1 (Tutorial)", 1}, {"", "Level 2", 1}, {"", "Level 3", 1}, {"", "Level 4", 1}},
        {{"updw", "Use arrow keys to select, then press RETURN", 2}, {"", "Press ESC to Exit", 1}});
}

// A grid cell in characters, relative to the grid window.
struct Cell {
  int column, row, width;
};

// Builds four rows of cells on window rows 0, 2, 4 and 6, then one wide cell on row 8. The two
// lists are read in pairs and must be equally long; five columns give 4*5+1=21 cells.
std::vector<Cell> TableCells(std::vector<int> columns, std::vector<int> widths) {
  std::vector<Cell> cells;
  for (int r = 0; r < 4; ++r)
    for (size_t k = 0; k < columns.size(); ++k) cells.push_back({columns[k], 2 * r, widths[k]});
  cells.push_back({1, 8, 38});
  return cells;
}

// The cells of each grid picture's layout.
std::vector<Cell> GridCells(int n) {
  switch (n) {
    case 1:
      return TableCells({0, 9, 18, 27, 36}, {8, 8, 8, 8, 4});
    case 2:
      return TableCells({0, 11, 22, 33}, {10, 10, 10, 7});
    case 3:
      return TableCells({0, 13, 27}, {12, 13, 13});
    case 4:
      return TableCells({0, 6, 13, 24, 35}, {5, 6, 10, 10, 5});
    case 5:
      return TableCells({0, 7, 17, 29}, {6, 9, 11, 11});
    case 6:
      return {{8, 1, 30}, {8, 3, 14}, {20, 3, 16}, {20, 5, 16}, {8, 7, 8}, {20, 7, 18}};
    case 7:
      return {{1, 0, 10},  {12, 0, 10}, {23, 0, 10}, {34, 0, 5}, {1, 2, 10}, {12, 2, 10},
              {23, 2, 10}, {34, 2, 5},  {1, 4, 38},  {1, 6, 38}, {1, 8, 38}};
    case 8:
      return {{1, 0, 38}, {1, 2, 38}, {1, 4, 38}, {1, 6, 38}, {1, 8, 38}};
    case 9:
      return TableCells({0, 13, 22, 31}, {12, 8, 8, 9});
    case 10:
      return {{11, 0, 14}, {26, 0, 14}, {0, 2, 10},  {11, 2, 14}, {26, 2, 14},
              {0, 4, 10},  {11, 4, 14}, {26, 4, 14}, {0, 6, 10},  {11, 6, 10},
              {24, 6, 2},  {29, 6, 10}, {1, 8, 38}};
    // Grid 11 comes here: it has the bottom cell alone.
    default:
      return {{1, 8, 38}};
  }
}

// Fills every cell to its full width, so that the ruling shows its bounds.
void FillCells(int grid, const std::vector<Cell>& cells, bool skip_corner) {
  // Holds 42 characters, and a cell's text is cut from its start by length, so no cell may be
  // wider than that. The widest now is 38.
  const char* sample = "Abcdefghijklmnopqrstuvwxyz0123456789+-=xyz";
  for (const Cell& c : cells) {
    if (skip_corner && c.column == 0 && c.row == 0) continue;
    txputsat(grid, std::string(sample, size_t(c.width)).c_str(), c.row, c.column, 11);
  }
}

// The lesson frame and its title and status windows; returns them.
void LessonFrame(int* title, int* status) {
  // The two upright lines enclose the title window's columns 4 to 37: x is 4*4-1=15 on the left
  // and 38*4=152 on the right.
  DrawFrame(15, 0, 1, 8, 3);
  DrawFrame(152, 0, 1, 8, 3);
  DrawFrame(15, 8, 137, 0, 3);
  FillBar(18, 11, 138, 2, 2);
  FillBar(154, 2, 2, 9, 2);
  ShadowBox(3, 167, 150, 17, 3, 2);
  *title = OpenCellWindow(4, 0, 34, 1, 9, 0);
  *status = OpenCellWindow(1, 21, 37, 2, 9, 0);
  txclear(*title);
  txclear(*status);
}

void LessonScreens() {
  const char* stems[6] = {"numb", "age", "dist", "coin", "mixt", "intro"};
  for (int g = 1; g <= 11; ++g) {
    ClearScreen();
    // Six lesson pictures are shared out over eleven grids, starting again at grid 7 with "numb".
    const char* stem = stems[(g - 1) % 6];
    Show(stem, 0, 0);
    int title = 0, status = 0;
    LessonFrame(&title, &status);
    const int problem = OpenCellWindow(0, 2, 40, 5, 0, 0);
    const int grid = OpenCellWindow(0, 7, 40, 9, 11, 0);
    const int step = OpenCellWindow(0, 17, 40, 3, 0, 0);
    // Cleared before the grid picture is drawn, because both cover the same area: window row 7 is
    // y 56.
    txclear(grid);
    txputsat(title, "Learn Number Problem Concepts", 0, 0, 9);
    txclear(problem);
    PutAt(problem, 0,
          "Two numbers total 52. The larger is 4 less than three times the smaller. "
          "Find both numbers.",
          1);
    char name[4];
    std::snprintf(name, sizeof name, "g%02d", g);
    Show(name, 0, 56);
    // The flag leaves out the top left cell of the grids built by TableCells; the other layouts
    // have no cell at column 0, row 0.
    FillCells(grid, GridCells(g), g <= 5 || g == 9);
    PutAt(step, 0, "DATA: ", 2);
    txputs(step, "Enter the facts of the problem into the grid.", 1);
    PutAt(status, 0, " F1 : Hint     F3 : Calculator\n F5 : Next Problem     ESC : EXIT", 9);
    Save(std::string("lesson-") + name);
    for (int wn = 1; wn <= 5; ++wn) txclose(wn);
  }
}

void SolveScreen() {
  ClearScreen();
  Show("solve", 0, 0);
  int title = 0, status = 0;
  LessonFrame(&title, &status);
  const int grid = OpenCellWindow(0, 3, 40, 9, 11, 0);
  ClearHome(grid);
  DrawFrame(0, 23, 160, 0, 3);
  // Nothing is printed here, but opening it makes step the fifth window, which the closing loop at
  // the end counts on.
  const int problem = OpenCellWindow(0, 12, 40, 1, 0, 0);
  const int step = OpenCellWindow(0, 13, 40, 7, 0, 0);
  (void)problem;
  txputs(title, "Solve Your Own Word Problems", 9);
  txputs(status, " F8 : Tab Right    F3 : Calculator\n F7 : Tab Left     ESC : EXIT", 9);
  Show("g04", 0, 24);
  txputs(step,
         "READ: Select facts. Identify unknown.\nPLAN: Write equation idea. Label grid.\n"
         "DATA: Enter facts into grid.\nPARTS: Figure the value of each part.",
         1);
  txputs(step,
         "WHOLE: Create equation for unknown.\nCOMPUTE: Use calculator for solution.\n"
         "CHECK: Reread problem. Complete grid.",
         1);
  // Unlike on the lesson screens, the corner cell is filled too.
  FillCells(grid, GridCells(4), false);
  Save("solve");
  for (int wn = 1; wn <= 5; ++wn) txclose(wn);
}

void NamesScreen() {
  ClearScreen();
  const int w = OpenCellWindow(2, 1, 36, 22, 9, 0);
  ShadowBox(7, 7, 146, 177, 3, 2);
  txclear(w);
  const char* entries[] = {"Lessons",  "Ann Author",   "Program",   "Pat Coder",
                           "Pictures", "Ivy Artist",   "Music",     "Mo Zart",
                           "Testing",  "Tess Checker", "Thanks to", "Our students"};
  // Starts on the right because the first heading switches sides before it is used, which puts it
  // at column 4.
  int column = 18;
  char letter = 'a';
  for (int k = 1; k <= 12; ++k) {
    // Odd entries are headings and the even ones after them the names, printed in the same column
    // one row down. Each heading also takes the next picture, "a" to "f". The window starts at
    // screen row 1, so its row k is at y (k+1)*8.
    if (k % 2 == 1) {
      column = column == 4 ? 18 : 4;
      Show(std::string(1, letter++), (column - 2) * 7 / 2, (k + 1) * 8);
    }
    txputsat(w, entries[k - 1], k, column, 9);
  }
  Save("names");
  txclose(w);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: zot-gallery DATADIR OUTDIR\n", stderr);
    return 2;
  }
  PictureFolder = argv[1];
  OutDir = argv[2];
  fs::create_directories(OutDir);
  pc::Config config;
  // The folder appears to the program as A:\ZOT. The mount must be in the configuration before
  // power-on, and DataDir below must name the same path.
  config.mounts.push_back({"A:\\ZOT", PictureFolder.string()});
  pc::power_on(config);
  ResetProgram();
  ScreenSetup();
  std::strcpy(DataDir, "A:\\ZOT");
  // The menus draw their pictures from memory, as after start-up.
  for (const char* name :
       {"math", "intro", "learn", "solve", "quit", "updw", "numb", "age", "dist", "coin", "mixt"})
    FillPictureCache(name);
  TitleScreen();
  WelcomeScreen();
  Menus();
  LessonScreens();
  SolveScreen();
  NamesScreen();
  // Missing pictures are reported through the status only after all the screens have been drawn,
  // so one run lists them all.
  return Missing ? 1 : 0;
}

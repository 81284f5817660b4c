// The menu tables, their layout, drawing and the selection by arrow keys.
#include "flow/menu.h"

#include <cstring>

#include "flow/runstate.h"
#include "machine/keyboard.h"
#include "machine/keys.h"
#include "screen/lines.h"
#include "screen/pictures.h"
#include "screen/windows.h"

namespace {

// At 43 characters this takes two lines of the 27-column footer, which the footer boxes in kBoxes
// count on.
constexpr char kArrowsLine[] = "Use arrow keys to select, then press RETURN";
constexpr char kEscLine[] = "Press ESC to Exit";

// The greeting is held as a pointer to its buffer, so the menu shows whatever name was copied
// there last. Width and lines stay 0 until ComputeMenuMetrics fills them.
MenuItem MainItems[] = {
    {"math", "", 0, 0, 0},
    {"", GreetingLine, 0, 0, 0},
    {"", "What would you like to do?", 0, 0, 0},
    {"intro", "Introduction", kStateIntroduction, 0, 0},
    {"learn", "Learn Word Problem Concepts", kStateCategoryMenu, 0, 0},
    {"solve", "Solve Your Own Word Problems", kStateSolveOwn, 0, 0},
    {"quit", "Exit", kStateExit, 0, 0},
    {"updw", kArrowsLine, 1, 0, 0},
    {"", kEscLine, 1, 0, 0},
};

MenuItem CategoryItems[] = {
    {"learn", "Learn Word Problem Concepts", 0, 0, 0},
    {"numb", "Number", 8, 0, 0},
    {"age", "Age", 9, 0, 0},
    {"dist", "Distance", 10, 0, 0},
    {"coin", "Money", 11, 0, 0},
    {"mixt", "Mixture", 12, 0, 0},
    {"updw", kArrowsLine, 1, 0, 0},
    {"", kEscLine, 1, 0, 0},
};

// Picture and title of the heading point at buffers too, so one table serves every category. Level
// 1 has the value 1 that also marks instructions; its 18 characters fit one line under either
// width rule.
MenuItem LevelItems[] = {
    {CategoryStem, LessonTitle, 0, 0, 0},
    {"", "Level 1 (Tutorial)", 1, 0, 0},
    {"", "Level 2", 2, 0, 0},
    {"", "Level 3", 3, 0, 0},
    {"", "Level 4", 4, 0, 0},
    {"updw", kArrowsLine, 1, 0, 0},
    {"", kEscLine, 1, 0, 0},
};

MenuTable Menus[] = {
    {3, 7, 9, MainItems},
    {1, 6, 8, CategoryItems},
    {1, 5, 7, LevelItems},
};

// The boxes round the three windows: x, y, width, height, outline colour
// (the shadow is magenta).
struct Box {
  int x, y, width, height, outline;
};
struct MenuBoxes {
  Box heading, choices, footer;
};
// Fixed pixels that must agree with MenuLayout: the main choices start at row 8 and take 9 rows,
// hence y = 8 * 8 - 1 = 63 and height 9 * 8 + 1 = 73. A text that changes its line count needs new
// numbers here.
constexpr MenuBoxes kBoxes[] = {
    {{19, 23, 110, 25, 3}, {47, 63, 82, 73, 1}, {19, 151, 110, 33, 3}},
    {{19, 23, 110, 17, 3}, {47, 55, 82, 73, 1}, {19, 143, 110, 33, 3}},
    {{19, 31, 110, 17, 3}, {47, 63, 82, 57, 1}, {19, 135, 110, 33, 3}},
};

constexpr int kHeaderColumn = 5, kHeaderWidth = 27, kHeaderColour = 9;
constexpr int kChoiceColumn = 12, kChoiceWidth = 20, kChoiceColour = 11;

// The choice each menu showed last (0: none yet), and the menu now shown.
int RememberedItem[3];
int16_t* SelectionTarget;
int CurrentMenu;
int16_t HeaderWindow, ChoiceWindow, FooterWindow;
MenuRows Rows;
int HighlightRow;

int MenuIndex(int menu) {
  switch (menu) {
    case kMenuMain:
      return 0;
    case kMenuCategory:
      return 1;
    case kMenuLevel:
      return 2;
    default:
      return -1;
  }
}

// Σ(lines + 1) − 1 over the lines from..to-1.
int RowsOf(const MenuTable& t, int from, int to) {
  // One blank row separates neighbours and none follows the last: the main choices give 2 + 3 + 3
  // + 2 - 1 = 9.
  int rows = 0;
  for (int i = from; i < to; ++i) rows += t.items[i].lines + 1;
  return rows - 1;
}

// Select calls this once to show the highlight and again, with the same item and row, to take it
// away.
void ToggleHighlight(const MenuItem& item, int row) {
  const HighlightSpan span = ChoiceHighlight(item);
  txinvert(ChoiceWindow, row, 0, span.count);
  if (span.count2 > 0) txinvert(ChoiceWindow, row + 1, 0, span.count2);
}

// Opens one block's window and prints its lines with their pictures.
int16_t DrawBlock(const MenuTable& t, int from, int to, int column, int top, int width, int height,
                  int colour) {
  const int wn = OpenCellWindow(column, top, width, height, colour, 0);
  txclear(wn);
  int r = top;
  for (int i = from; i < to; ++i) {
    const MenuItem& item = t.items[i];
    if (item.picture[0] != '\0') {
      // Pictures go left of the text, in pixels: column 12 gives 7 / 2 * 7 = 21, column 5 gives 0.
      const int x = column - 5 > 0 ? (column - 5) / 2 * 7 : 0;
      ShowPicture(item.picture, x, 8 * r);
    }
    // r counts screen rows, the cursor counts rows within the window.
    txsetcur(wn, r - top, 0);
    txputs(wn, item.text, colour);
    r += item.lines + 1;
  }
  return int16_t(wn);
}

void DrawBox(const Box& b) {
  ShadowBox(b.x, b.y, b.width, b.height, b.outline, 2);
}

void DrawMenu(const MenuTable& t, int index) {
  const MenuBoxes& boxes = kBoxes[index];
  DrawBox(boxes.heading);
  DrawBox(boxes.choices);
  DrawBox(boxes.footer);
  HeaderWindow = DrawBlock(t, 0, t.first, kHeaderColumn, Rows.header_top, kHeaderWidth,
                           Rows.header_height, kHeaderColour);
  ChoiceWindow = DrawBlock(t, t.first, t.end, kChoiceColumn, Rows.choice_top, kChoiceWidth,
                           Rows.choice_height, kChoiceColour);
  FooterWindow = DrawBlock(t, t.end, t.count, kHeaderColumn, Rows.footer_top, kHeaderWidth,
                           Rows.footer_height, kHeaderColour);
}

// Moves the highlight until Enter or Esc.
void Select(const MenuTable& t, int index) {
  int cur = t.first;
  int row = 0;
  if (RememberedItem[index] != 0) {
    while (cur < RememberedItem[index] && cur + 1 < t.end) {
      row += t.items[cur].lines + 1;
      ++cur;
    }
  }
  for (;;) {
    HighlightRow = row;
    ToggleHighlight(t.items[cur], row);
    const uint16_t key = keyread();
    if (key == kKeyEnter) {
      *SelectionTarget = t.items[cur].value;
      RememberedItem[index] = cur;
      return;
    }
    if (key == kKeyEsc) {
      ExitRequested = 1;
      // Esc stores no value, but the menu still reopens on this choice.
      RememberedItem[index] = cur;
      return;
    }
    ToggleHighlight(t.items[cur], row);
    if (key == kKeyUp) {
      if (cur == t.first) {
        cur = t.end - 1;
        // The last choice ends on the window's last row: in the main menu 9 - 1 = 8.
        row = Rows.choice_height - t.items[cur].lines;
      } else {
        // Step first, then subtract: the distance up is the height of the choice above, while the
        // way down uses the choice being left.
        --cur;
        row -= t.items[cur].lines + 1;
      }
    } else {
      // Any key but Enter, Esc and Up moves down, wrapping to the first choice.
      if (cur + 1 == t.end) {
        cur = t.first;
        row = 0;
      } else {
        row += t.items[cur].lines + 1;
        ++cur;
      }
    }
  }
}

}  // namespace

MenuTable* MenuOf(int menu) {
  const int index = MenuIndex(menu);
  return index < 0 ? nullptr : &Menus[index];
}

// Needs the line counts from ComputeMenuMetrics; an unknown menu gives all zeros.
MenuRows MenuLayout(int menu) {
  MenuRows rows{};
  const MenuTable* t = MenuOf(menu);
  if (t == nullptr) return rows;
  rows.header_height = RowsOf(*t, 0, t->first);
  rows.choice_height = RowsOf(*t, t->first, t->end);
  rows.footer_height = RowsOf(*t, t->end, t->count);
  // The 4 is the two gaps of two rows. Main menu: 25 - (5 + 9 + 4 + 4) = 3, halved to top row 1.
  rows.header_top = (25 - (rows.header_height + rows.choice_height + rows.footer_height + 4)) / 2;
  rows.choice_top = rows.header_top + rows.header_height + 2;
  rows.footer_top = rows.choice_top + rows.choice_height + 2;
  return rows;
}

HighlightSpan ChoiceHighlight(const MenuItem& item) {
  if (item.lines < 2) return {item.width, 0};
  // The word wrap of the choice window breaks the text at its last blank
  // within the first 20 columns.
  int s = 0;
  for (int i = 0; i <= 19 && i < item.width; ++i)
    if (item.text[i] == ' ') s = i;
  // The blank itself is left out: "Learn Word Problem Concepts" breaks at 18, giving 18 cells and
  // 27 - 18 - 1 = 8 below.
  return {s, item.width - s - 1};
}

void ComputeMenuMetrics() {
  for (MenuTable& t : Menus) {
    for (int i = 0; i < t.count; ++i) {
      MenuItem& item = t.items[i];
      const size_t length = std::strlen(item.text);
      item.width = uint8_t(length > 255 ? 255 : length);
      const int per_line = item.value < 2 ? 27 : 20;
      // A text that exactly fills its line counts as two: the category heading has 27 characters,
      // and 27 / 27 + 1 = 2.
      item.lines = uint8_t(item.width / per_line + 1);
    }
  }
  // The category titles that the level menu heads with take two lines.
  LevelItems[0].lines = 2;
}

// The caller sets BackState beforehand, as Esc ends in that state. A number without a menu returns
// with the screen untouched.
void RunMenu(int menu) {
  const int index = MenuIndex(menu);
  if (index < 0) return;
  const MenuTable& t = Menus[index];
  ClearScreen();
  CurrentMenu = menu;
  SelectionTarget = menu == kMenuLevel ? &CurrentLevel : &ProgramState;
  Rows = MenuLayout(menu);
  DrawMenu(t, index);
  Select(t, index);
  txclose(HeaderWindow);
  txclose(ChoiceWindow);
  txclose(FooterWindow);
  HeaderWindow = ChoiceWindow = FooterWindow = 0;
  // ExitRequested stays set for the caller; MainLoopPass clears it at the end of the pass.
  if (ExitRequested) ProgramState = BackState;
}

// Clearing the widths and line counts means ComputeMenuMetrics must run again before a menu is
// shown; the name entry does that.
void ResetMenus() {
  for (int& item : RememberedItem) item = 0;
  SelectionTarget = nullptr;
  CurrentMenu = 0;
  HeaderWindow = ChoiceWindow = FooterWindow = 0;
  Rows = MenuRows{};
  HighlightRow = 0;
  for (MenuTable& t : Menus)
    for (int i = 0; i < t.count; ++i) t.items[i].width = t.items[i].lines = 0;
}

// The three menus (main, category, level) and the engine they share: a
// table of lines centred on the screen in three framed windows, with a
// highlight moved by the arrow keys.
#pragma once

#include <cstdint>

enum : int {
  kMenuMain = 1,
  kMenuCategory = 2,
  kMenuLevel = 4,
};

// One line of a menu. Value 0 marks a heading, 1 an instruction; a choice's
// value is what Enter stores. Width and lines are computed from the text.
struct MenuItem {
  const char* picture;  // "" for none
  const char* text;
  uint8_t value;
  uint8_t width;
  uint8_t lines;
};

struct MenuTable {
  int first;  // the first choice
  int end;    // one past the last choice
  int count;  // lines of the menu
  MenuItem* items;
};

// The table of a menu; nullptr for a number without one.
MenuTable* MenuOf(int menu);

// The rows of a menu's three windows as the layout rule places them.
struct MenuRows {
  int header_top, header_height;
  int choice_top, choice_height;
  int footer_top, footer_height;
};
MenuRows MenuLayout(int menu);

// The cells the highlight of a choice covers: count cells from row, then
// count2 cells on the row below (0 for a one-line choice).
struct HighlightSpan {
  int count, count2;
};
HighlightSpan ChoiceHighlight(const MenuItem& item);

// Widths and line counts of every line; after every name entry.
void ComputeMenuMetrics();
// Shows a menu and lets the student choose; Enter stores the choice into
// ProgramState (CurrentLevel for the level menu), Esc goes back.
void RunMenu(int menu);

void ResetMenus();

// Screen cells to terminal characters: text runs as words, rules and box
// lines across their cells, pictures as quadrant blocks; the fit to the
// terminal; and the bytes sent for a change.
#include "frontends/terminal/render.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using frontend::TermCell;
using frontend::TermPicture;

constexpr uint32_t kBlack = 0x000000, kCyan = 0x00AAAA, kMagenta = 0xAA00AA, kWhite = 0xAAAAAA;

// A black screen of blank cells in palette 1, with helpers to set cells.
struct Screen {
  std::unique_ptr<pc::Frame> frame = std::make_unique<pc::Frame>();
  pc::Cell cells[25][40];

  Screen() {
    *frame = pc::Frame{};
    frame->rgb[0] = kBlack;
    frame->rgb[1] = kCyan;
    frame->rgb[2] = kMagenta;
    frame->rgb[3] = kWhite;
    for (auto& line : cells)
      for (pc::Cell& c : line) c = pc::Cell{' ', 0, 0};
  }
  // Text in ink on paper from (row, column); the pixels only matter to
  // the cells drawn as pictures, so the paper fills them.
  void Text(int row, int column, const std::string& s, uint8_t ink, uint8_t paper) {
    for (size_t i = 0; i < s.size(); ++i) {
      int col = column + int(i);
      cells[row][col] =
          s[i] == ' ' ? pc::Cell{' ', paper, paper} : pc::Cell{uint8_t(s[i]), ink, paper};
      Fill(row, col, paper);
    }
  }
  void Fill(int row, int column, uint8_t colour) {
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) frame->pixel[row * 8 + y][column * 8 + x] = colour;
  }
  TermPicture Render(int sx, int sy) {
    TermPicture p;
    frontend::render_screen(*frame, cells, sx, sy, p);
    return p;
  }
};

// The characters of terminal row y from column x, n of them, as UTF-8.
std::string Row(const TermPicture& p, int y, int x, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) frontend::append_utf8(p.at(x + i, y).ch, s);
  return s;
}

TEST(TerminalRender, TextRunsStayWholeWordsInTheirColours) {
  Screen s;
  s.Text(3, 5, "Please type your name,", 0, 1);
  s.Text(3, 28, "x=5", 3, 1);   // another ink: the same run, in its own colours
  s.Text(3, 33, "a  b", 0, 1);  // two blanks part runs
  // One terminal cell for each screen cell: exactly the screen's text.
  TermPicture one = s.Render(1, 1);
  EXPECT_EQ(Row(one, 3, 5, 31), "Please type your name, x=5  a  ");
  EXPECT_EQ(one.at(5, 3), (TermCell{U'P', kBlack, kCyan}));
  EXPECT_EQ(one.at(28, 3), (TermCell{U'x', kWhite, kCyan}));
  // Wider cells: each run from its own cell, side by side, padded after; a
  // change of ink does not part a run, so a highlighted word keeps its place
  // in the line.
  TermPicture two = s.Render(2, 1);
  EXPECT_EQ(Row(two, 3, 10, 56), "Please type your name, x=5" + std::string(30, ' '));
  EXPECT_EQ(two.at(33, 3), (TermCell{U'x', kWhite, kCyan}));
  EXPECT_EQ(Row(two, 3, 66, 8), "a     b ");
  EXPECT_EQ(two.at(60, 3), (TermCell{U' ', kWhite, kCyan}));
  // Taller cells: the text on the middle row, paper above and below.
  TermPicture tall = s.Render(4, 3);
  EXPECT_EQ(Row(tall, 3 * 3 + 1, 20, 6), "Please");
  EXPECT_EQ(Row(tall, 3 * 3, 20, 6), "      ");
  EXPECT_EQ(tall.at(20, 3 * 3).bg, kCyan);
}

TEST(TerminalRender, RulesAndBoxLinesReachAcrossTheirCells) {
  Screen s;
  s.Text(1, 2, "____", 2, 0);
  const uint8_t box[] = {129, 130, 131};  // ┌─┐
  for (int i = 0; i < 3; ++i) s.cells[5][10 + i] = pc::Cell{box[i], 3, 0};
  s.cells[6][10] = pc::Cell{132, 3, 0};  // │
  s.cells[6][12] = pc::Cell{138, 3, 0};  // ║
  TermPicture p = s.Render(2, 2);
  EXPECT_EQ(Row(p, 3, 4, 8), "________");  // text row of row 1 (sy 2: its second line)
  EXPECT_EQ(p.at(4, 3).fg, kMagenta);
  // Box lines run through the cell's left middle: ┌ then ─, ┐ then a blank.
  EXPECT_EQ(Row(p, 10, 20, 6), "┌───┐ ");
  EXPECT_EQ(Row(p, 11, 20, 6), "│   │ ");  // the corners continue down
  EXPECT_EQ(Row(p, 12, 20, 6), "│   ║ ");
  EXPECT_EQ(Row(p, 13, 20, 6), "│   ║ ");
  EXPECT_EQ(p.at(20, 10), (TermCell{U'┌', kWhite, kBlack}));
}

TEST(TerminalRender, PicturesAsQuadrantsInTheirTwoMainColours) {
  Screen s;
  // Cell (0, 0): left half cyan, right half black.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 4; ++x) s.frame->pixel[y][x] = 1;
  // Cell (0, 1): a one-pixel white rule across the middle of magenta.
  s.Fill(0, 1, 2);
  for (int x = 8; x < 16; ++x) s.frame->pixel[4][x] = 3;
  // Cell (0, 2): a single cyan pixel in black.
  s.frame->pixel[0][16] = 1;
  for (int c = 0; c < 3; ++c) s.cells[0][c] = pc::Cell{0, 0, 0};
  TermPicture p = s.Render(1, 1);
  EXPECT_EQ(p.at(0, 0), (TermCell{U'▌', kCyan, kBlack}));
  // The rule is a quarter of the lower quadrants' pixels: still shown.
  EXPECT_EQ(p.at(1, 0), (TermCell{U'▄', kWhite, kMagenta}));
  // One pixel of sixteen in a quadrant is lost; the cell is black.
  EXPECT_EQ(p.at(2, 0), (TermCell{U' ', kBlack, kBlack}));
  // Blank cells are spaces on their colour.
  EXPECT_EQ(p.at(3, 0), (TermCell{U' ', kBlack, kBlack}));
  // At twice the width each half of the first cell is one colour.
  TermPicture two = s.Render(2, 1);
  EXPECT_EQ(two.at(0, 0), (TermCell{U' ', kCyan, kCyan}));
  EXPECT_EQ(two.at(1, 0), (TermCell{U' ', kBlack, kBlack}));
}

TEST(TerminalRender, LayoutUsesTheTerminalKeepingCellsNearlySquare) {
  struct Case {
    int columns, rows, sx, sy, left, top;
  };
  const Case cases[] = {
      {80, 25, 2, 1, 0, 0},  {100, 30, 2, 1, 10, 2}, {80, 24, 2, 1, 0, 0},   {40, 25, 1, 1, 0, 0},
      {20, 10, 1, 1, 0, 0},  {160, 50, 4, 2, 0, 0},  {300, 50, 4, 2, 70, 0}, {160, 80, 4, 2, 0, 15},
      {240, 75, 6, 3, 0, 0}, {0, 0, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    frontend::TermLayout l = frontend::fit_layout(c.columns, c.rows);
    EXPECT_EQ(l.scale_x, c.sx) << c.columns << "x" << c.rows;
    EXPECT_EQ(l.scale_y, c.sy) << c.columns << "x" << c.rows;
    EXPECT_EQ(l.left, c.left) << c.columns << "x" << c.rows;
    EXPECT_EQ(l.top, c.top) << c.columns << "x" << c.rows;
  }
}

TEST(TerminalRender, OnlyChangedCellsAreSent) {
  Screen s;
  s.Text(0, 0, "Hi", 3, 0);
  TermPicture before = s.Render(1, 1), none;
  frontend::TermLayout layout = frontend::fit_layout(40, 25);
  std::string first;
  frontend::emit_changes(before, none, layout, first);
  // The first picture sends every cell, each row from its start.
  EXPECT_EQ(first.substr(0, 6), "\x1b[1;1H");
  EXPECT_NE(first.find("\x1b[38;2;170;170;170;48;2;0;0;0mHi "), std::string::npos);
  EXPECT_NE(first.find("\x1b[25;1H"), std::string::npos);
  // The same picture again: nothing.
  std::string same;
  frontend::emit_changes(before, before, layout, same);
  EXPECT_EQ(same, "");
  // One character changed: its place and the character.
  s.Text(0, 1, "o", 3, 0);
  TermPicture after = s.Render(1, 1);
  std::string change;
  frontend::emit_changes(after, before, layout, change);
  EXPECT_EQ(change, "\x1b[1;2H\x1b[38;2;170;170;170;48;2;0;0;0mo");
  // Cells outside a small terminal are never sent.
  frontend::TermLayout small = frontend::fit_layout(10, 3);
  std::string clipped;
  frontend::emit_changes(before, none, small, clipped);
  EXPECT_EQ(clipped.find("\x1b[4;"), std::string::npos);
  EXPECT_EQ(clipped.find("\x1b[1;11H"), std::string::npos);
  EXPECT_LT(clipped.size(), 200u);
}

}  // namespace

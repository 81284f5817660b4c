// Cell primitives: colours, inverse and exclusive-or drawing, the glyph
// table, strings placed in windows, and inversion that reads the screen.
#include <string>

#include "screen_fixture.h"

namespace {

using screen_test::CellPixels;
using screen_test::Cells;
using screen_test::ScreenTest;

// Each pixel colour of a cell's pixels combined by exclusive-or with colour.
std::string XorPixels(std::string pixels, int colour) {
  // Colours 0 to 3 combined by exclusive-or stay within 0 to 3, so the result is still one digit:
  // '2' with colour 3 gives '1'.
  for (char& p : pixels) p = char('0' + ((p - '0') ^ colour));
  return pixels;
}

TEST_F(ScreenTest, GlyphTableShapesAreDrawn) {
  // Each glyph gets its own column of row 10, so i is both table index and screen column.
  for (int i = 0; i < kGlyphCount; ++i) {
    txcell(kGlyphFirst + i, 3, 10, i, 1);
    std::string want;
    // A glyph holds one byte per pixel row with the leftmost pixel in bit 0x80, the order in which
    // CellPixels lists them.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) want += (GlyphTable[i][y] & (0x80 >> x)) ? '3' : '0';
    EXPECT_EQ(CellPixels(10, i), want) << "code " << kGlyphFirst + i;
  }
  EXPECT_EQ(CellPixels(10, 0), std::string(64, '3')) << "the solid block fills the cell";
}

TEST_F(ScreenTest, CellRunsInEveryAttributeKind) {
  txcell('A', 2, 0, 0, 3);
  const std::string plain = CellPixels(0, 0);
  EXPECT_EQ(CellPixels(0, 2), plain);
  EXPECT_EQ(Cells(0), "AAA");

  // Exclusive-or with 2 swaps the colours 0 and 2, which is just what inverse drawing in colour 2
  // must show.
  txcell('A', 2 | kInverse, 1, 0, 2);
  EXPECT_EQ(CellPixels(1, 1), XorPixels(plain, 2)) << "inverse: filled, character in colour 0";

  txcell(' ', 1 | kInverse, 2, 0, 2);
  EXPECT_EQ(CellPixels(2, 1), std::string(64, '1'));
  EXPECT_EQ(CellPixels(2, 2), std::string(64, '0'));

  // Cell (0, 0) still holds the 'A' drawn in colour 2 above, so each ink pixel becomes 2 ^ 2 = 0.
  txcell('A', 2 | kXor, 0, 0, 1);
  EXPECT_EQ(CellPixels(0, 0), std::string(64, '0')) << "exclusive-or twice erases";

  txcell('A', 3, 3, 0, 0);
  txcell('A', 3, 3, 0, -5);
  EXPECT_EQ(Cells(3), "") << "no count, no cells";
}

TEST_F(ScreenTest, InverseStringsAreTheNegativeOfPlainOnes) {
  txstring("Hi", 3, 6, 3);
  txstring("Hi", 3 | kInverse, 5, 3);
  for (int c = 3; c < 5; ++c) EXPECT_EQ(CellPixels(5, c), XorPixels(CellPixels(6, c), 3));
  EXPECT_EQ(Cells(6), "   Hi");
}

TEST_F(ScreenTest, PutsAtPlacesTextRelativeToTheWindow) {
  const int wn = OpenCellWindow(4, 2, 10, 3, 1, 0);
  // Moving the cursor also sets kWinContinue, which gives the checks at the end a cursor and a
  // flag that txputsat could disturb.
  txsetcur(wn, 1, 1);
  txputsat(wn, "Hi", 1, 2, 0);
  // Window row 2 is screen row 4, right below the plain text. Comparing the two by colour 1 also
  // proves that colour 0 above meant the window's colour 1.
  txputsat(wn, "Hi", 2, 2, 1 | kInverse);
  txputsat(wn, "", 0, 0, 3);
  EXPECT_EQ(Cells(3), "      Hi");
  EXPECT_EQ(Cells(2), "");
  for (int c = 6; c < 8; ++c) EXPECT_EQ(CellPixels(4, c), XorPixels(CellPixels(3, c), 1));
  int row = -1, column = -1;
  txgetcur(wn, &row, &column);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 1);
  EXPECT_NE(WindowTable[0].flags & kWinContinue, 0) << "flags are unchanged";
}

TEST_F(ScreenTest, InvertingTwiceRestoresTheCells) {
  const int wn = OpenCellWindow(2, 3, 10, 2, 3, 0);
  txputsat(wn, "Ab", 1, 1, 0);
  txputsat(wn, "Cd", 0, 1, 11);  // inverse white: black text on white
  const std::string a = CellPixels(4, 3), b = CellPixels(4, 4), c = CellPixels(3, 3);

  // Both rows, one white on black and one black on white, are inverted with colour 3, so a second
  // pass brings back the same pixels.
  txinvert(wn, 1, 1, 2);
  txinvert(wn, 0, 1, 2);
  EXPECT_EQ(CellPixels(4, 3), XorPixels(a, 3));
  EXPECT_EQ(CellPixels(4, 4), XorPixels(b, 3));
  EXPECT_EQ(CellPixels(3, 3), XorPixels(c, 3)) << "inverse white becomes white on black";
  EXPECT_EQ(Cells(3), "   Cd");

  txinvert(wn, 1, 1, 2);
  txinvert(wn, 0, 1, 2);
  EXPECT_EQ(CellPixels(4, 3), a);
  EXPECT_EQ(CellPixels(4, 4), b);
  EXPECT_EQ(CellPixels(3, 3), c);
}

TEST_F(ScreenTest, InversionTakesTheColourFromTheScreen) {
  const int wn = OpenCellWindow(0, 0, 10, 2, 3, 0);
  txputsat(wn, "M", 0, 0, 1);
  const std::string m = CellPixels(0, 0);
  txinvert(wn, 0, 0, 1);
  EXPECT_EQ(CellPixels(0, 0), XorPixels(m, 1)) << "the text's colour, not the window's";
}

// Where a cell's colour is found: pokes into display memory at cell (0, 0).
struct ColourCase {
  const char* name;
  struct Poke {
    uint16_t off;
    // Both pokes are applied in order, so a case that needs only one repeats it.
    uint8_t value;
  } pokes[2];
  int colour;
};

// Pixel row r of cell row 0 starts at (r & 1) * 0x2000 + 80 * (r / 2).
const ColourCase kColourCases[] = {
    {"rightmost non-zero pixel of the first byte", {{0, 0x60}, {0, 0x60}}, 2},
    {"odd pixel rows are not looked at", {{0x2000, 0x55}, {80, 0x80}}, 2},
    {"pixel row 0 comes before row 2", {{1, 0x03}, {80, 0x40}}, 3},
    {"left byte before right byte", {{160, 0x40}, {161, 0x80}}, 1},
    {"only odd rows set: the window colour", {{0x2000 + 240, 0xFF}, {0x2000, 0x55}}, 2},
};

// The colour comes from the even pixel rows, top to bottom and left byte first, taking the
// rightmost non-zero pixel of the first non-zero byte. 0x60 holds the pixels 1, 2, 0, 0 and so
// gives 2.
TEST_F(ScreenTest, InversionFindsItsColour) {
  for (const ColourCase& c : kColourCases) {
    SCOPED_TRACE(c.name);
    txsetup(0, 1);
    const int wn = OpenCellWindow(0, 0, 4, 1, 2, 0);
    for (const auto& p : c.pokes) pc::pokeb(0xB800, p.off, p.value);
    txinvert(wn, 0, 0, 1);
    // No case pokes pixel (7, 3), so it starts as 0 and after the exclusive-or holds the chosen
    // colour itself.
    EXPECT_EQ(screen_test::Pixel(7, 3), c.colour) << "a pixel that was black";
  }
}

TEST_F(ScreenTest, BlankCellsInvertInTheWindowColour) {
  const int wn = OpenCellWindow(5, 5, 10, 2, 2, 0);
  txinvert(wn, 1, 2, 3);
  // The window starts at column 5, so window columns 2 to 4 are screen columns 7 to 9. Their
  // neighbours 6 and 10 must stay black.
  for (int c = 7; c < 10; ++c) EXPECT_EQ(CellPixels(6, c), std::string(64, '2'));
  EXPECT_EQ(CellPixels(6, 10), std::string(64, '0'));
  EXPECT_EQ(CellPixels(6, 6), std::string(64, '0'));
}

}  // namespace

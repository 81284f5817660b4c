// The BIOS video service: modes, cursor, character cells, scrolling, palette,
// pixels and teletype, and that nothing is written outside display memory.
#include <cstring>
#include <vector>

#include "pc/internal.h"
#include "tests/pc_video/video_fixture.h"

namespace video_test {
namespace {

// Reads one byte at segment 40h, where the BIOS keeps its data, so a test can compare the stored
// state with what the service returns in registers.
uint8_t Bda(uint16_t off) {
  return pc::peekb(0x40, off);
}

TEST_F(VideoTest, PowerOnIsColourTextModeWithBlankMemory) {
  pc::Regs r = Video(0x0F00);
  EXPECT_EQ(r.al(), 3);
  EXPECT_EQ(r.ah(), 80);
  EXPECT_EQ(r.bh(), 0);
  EXPECT_EQ(Bda(0x49), 3);
  EXPECT_EQ(pc::peekw(0x40, 0x4A), 80);
  EXPECT_EQ(Bda(0x66), 0);
  // The step 3FEh is even, so each sample falls on the start of a cell. 0720h is a blank (20h) in
  // the low byte with attribute 07h in the high byte.
  for (uint16_t off = 0; off < 0x4000; off += 0x3FE) EXPECT_EQ(pc::peekw(0xB800, off), 0x0720);
  pc::HardwareState h = pc::hardware();
  EXPECT_EQ(h.video_mode, 3);
  EXPECT_EQ(h.text_columns, 80);
  EXPECT_EQ(h.background, 0);
  EXPECT_EQ(h.palette, 0);
}

TEST_F(VideoTest, ModeSetRecordsModeColumnsAndResetsCursors) {
  struct Case {
    uint8_t mode, columns;
  };
  const Case cases[] = {{0, 40}, {1, 40}, {2, 80}, {3, 80}, {4, 40}, {5, 40}, {6, 80}, {7, 80}};
  for (const Case& c : cases) {
    // Each page's cursor is a word at 40:50h plus twice the page number, so page 3 is at 56h.
    // Making it nonzero before every mode set gives the zero check below its meaning.
    Video(0x0200, 0x0300, 0, 0x0A05);  // page 3 cursor somewhere
    SetMode(c.mode);
    pc::Regs r = Video(0x0F00);
    EXPECT_EQ(r.al(), c.mode);
    EXPECT_EQ(r.ah(), c.columns);
    EXPECT_EQ(Bda(0x49), c.mode);
    EXPECT_EQ(pc::peekw(0x40, 0x4A), c.columns);
    EXPECT_EQ(pc::peekw(0x40, 0x56), 0) << "mode " << int(c.mode);
  }
  // Modes that do not exist change nothing.
  SetMode(4);
  SetMode(0x0C);
  EXPECT_EQ(Video(0x0F00).al(), 4);
}

TEST_F(VideoTest, GraphicsModeClearsMemoryAndSetsPaletteOne) {
  SetMode(4);
  // An odd step samples both even and odd addresses across the 16 KiB.
  for (uint16_t off = 0; off < 0x4000; off += 0x111) EXPECT_EQ(pc::peekb(0xB800, off), 0);
  EXPECT_EQ(pc::hardware().palette, 1);
  EXPECT_EQ(pc::hardware().background, 0);
  // Bit 7 keeps display memory; a text mode fills it with blanks.
  pc::pokeb(0xB800, 0x1234, 0x5A);
  // 84h is mode 4 with bit 7 set.
  SetMode(0x84);
  EXPECT_EQ(pc::peekb(0xB800, 0x1234), 0x5A);
  SetMode(1);
  EXPECT_EQ(pc::peekw(0xB800, 0x1234), 0x0720);
}

TEST_F(VideoTest, CursorPositionsLiveInTheBiosDataArea) {
  // BH selects the page, and DX holds the row in DH and the column in DL: 1827h is row 24, column
  // 39. The second call writes page 2, whose word is at 54h, and must leave page 0 alone.
  Video(0x0200, 0x0000, 0, 0x1827);
  Video(0x0200, 0x0200, 0, 0x0305);
  EXPECT_EQ(pc::peekw(0x40, 0x50), 0x1827);
  EXPECT_EQ(pc::peekw(0x40, 0x54), 0x0305);
  pc::Regs r = Video(0x0300, 0x0200);
  EXPECT_EQ(r.dh(), 3);
  EXPECT_EQ(r.dl(), 5);
  // The page in view is still 0, so its cursor is reported and not the one set last.
  EXPECT_EQ(pc::hardware().cursor_row, 0x18);
  EXPECT_EQ(pc::hardware().cursor_column, 0x27);
}

TEST_F(VideoTest, WriteCharacterDrawsWholeCellAndLeavesCursor) {
  SetMode(4);
  Cursor(3, 5);
  // Three copies from column 5 fill columns 5 to 7. Column 8 must stay clear, and the cursor must
  // not follow the run.
  Put('A', 2, 3);
  auto a = RomShape('A');
  for (int c = 5; c < 8; ++c) EXPECT_EQ(CellPixels(3, c), ShapePixels(a.data(), 2, 0));
  EXPECT_EQ(CellPixels(3, 8), std::string(64, '0'));
  EXPECT_EQ(pc::peekw(0x40, 0x50), 0x0305);
  // Plain writing replaces what the cell held: clear pixels become 0.
  Cursor(3, 5);
  Put(0xDB & 0x7F, 3);  // any shape
  Cursor(3, 5);
  // In a graphics mode service 0Ah takes its colour from BL too, here 1, unlike in text modes
  // where it keeps the attribute.
  Video(0x0A00 | 'A', 1, 1);
  EXPECT_EQ(CellPixels(3, 5), ShapePixels(a.data(), 1, 0));
}

TEST_F(VideoTest, InverseCellAndExclusiveOrTwiceRestores) {
  SetMode(4);
  InstallBoxTable();
  Cursor(10, 10);
  Put(128, 3, 2);         // solid cells
  // Bit 7 of the colour asks for exclusive-or: 3 XOR 3 gives 0 in the shape's pixels, and the rest
  // of the cell stays 3.
  Put('B', 3 | 0x80, 2);  // the character cut out of them
  auto b = RomShape('B');
  EXPECT_EQ(CellPixels(10, 11), ShapePixels(b.data(), 0, 3));
  std::string before = CellPixels(10, 10);
  Put(128, 2 | 0x80);
  EXPECT_NE(CellPixels(10, 10), before);
  Put(128, 2 | 0x80);
  EXPECT_EQ(CellPixels(10, 10), before);
}

TEST_F(VideoTest, UpperCodesComeFromTheTableAtVector1F) {
  SetMode(4);
  Cursor(0, 0);
  Put(130, 1);  // vector 1Fh is 0:0: a blank shape
  EXPECT_EQ(CellPixels(0, 0), std::string(64, '0'));
  InstallBoxTable();
  // Writing left the cursor at (0, 0), so this redraws the same cell. Code 130 is entry 130 - 128
  // = 2 of the table, eight bytes per entry.
  Put(130, 1);
  EXPECT_EQ(CellPixels(0, 0), ShapePixels(kBoxShapes[2], 1, 0));
  // The table is read through memory at the vector's far address.
  pc::pokew(0, 0x1F * 4, 8);  // now code 128 shows the second shape
  Put(128, 3);
  EXPECT_EQ(CellPixels(0, 0), ShapePixels(kBoxShapes[1], 3, 0));
}

TEST_F(VideoTest, RunsPastTheEdgeStayInsideDisplayMemory) {
  SetMode(4);
  // The copy comes from the backing array, because reading B800:4000 and up through peekb would
  // show the mirror of the first 16 KiB instead of these bytes.
  std::vector<uint8_t> outside(pc::detail::memory + 0xBC000, pc::detail::memory + 0xC0000);
  Cursor(4, 38);
  // Only columns 38 and 39 remain on the row, so the run of 1000 is cut there and does not
  // continue on row 5.
  Put('W', 3, 1000);
  EXPECT_EQ(CellPixels(4, 39), ShapePixels(RomShape('W').data(), 3, 0));
  EXPECT_EQ(CellPixels(5, 0), std::string(64, '0'));
  Cursor(24, 39);
  Put('W', 3, 0xFFFF);
  Cursor(200, 200);
  Put('W', 3, 0xFFFF);
  // Column 320 and, in the next call, row 200 are each one past the last valid pixel.
  Video(0x0C03, 0, 320, 0);
  Video(0x0C03, 0, 0, 200);
  Video(0x0600, 0, 0, 0xFFFF);
  Video(0x0701, 0, 0x1000, 0xFFFF);
  Video(0x0E41, 3);
  SetMode(3);
  // An 80-column page takes 4096 bytes, so 16 KiB hold pages 0 to 3 and page 7 would lie beyond
  // display memory.
  Video(0x0200, 0x0700, 0, 0x1800);
  Video(0x0900 | 'x', 0x0717, 0xFFFF);
  Video(0x0200, 0x0300, 0, 0x184F);  // the last page of 80 columns
  Video(0x0900 | 'x', 0x0317, 0xFFFF);
  Video(0x0600, 0x0700, 0, 0xFFFF);
  SetMode(1);
  Video(0x0200, 0x0700, 0, 0x1827);  // the last page of 40 columns
  Video(0x0900 | 'x', 0x0717, 0xFFFF);
  // A 40-column page takes 2048 bytes, so page 7 starts at 3800h. Its last cell is (24 * 40 + 39)
  // * 2 = 7CEh further on, at 3FCEh, and holds 'x' (78h) with attribute 17h. The next word must
  // still be blank: the run ends with the 25th row, not with the memory.
  EXPECT_EQ(pc::peekw(0xB800, 0x3FCE), 0x1778);
  EXPECT_EQ(pc::peekw(0xB800, 0x3FD0), 0x0720);
  EXPECT_TRUE(std::memcmp(outside.data(), pc::detail::memory + 0xBC000, outside.size()) == 0);
}

TEST_F(VideoTest, MonochromeWritesAreLost) {
  SetMode(7);
  // The colour adapter's memory is compared as well, to show that mode 7 output is not diverted
  // there.
  std::vector<uint8_t> cga(pc::detail::memory + 0xB8000, pc::detail::memory + 0xBC000);
  Put('M', 0x07, 100);
  Video(0x0600, 0x0700, 0, 0x184F);
  EXPECT_TRUE(std::memcmp(cga.data(), pc::detail::memory + 0xB8000, cga.size()) == 0);
  EXPECT_EQ(pc::peekb(0xB000, 0), 0xFF);
}

TEST_F(VideoTest, ScrollMovesASubRectangleAndFillsTheFreedRows) {
  SetMode(4);
  // Row n is filled with the n-th letter from 'a', so a letter found later tells which row it came
  // from.
  for (int row = 0; row < 8; ++row) Text(row, 0, std::string(12, char('a' + row)), 1);
  Video(0x0601, 0x0200, 0x0203, 0x0506);  // rows 2-5, columns 3-6, fill colour 2
  // Row 2 now shows what row 3 held, and row 4 what row 5 held.
  EXPECT_EQ(pc::cell_char(2, 3), 'd');
  EXPECT_EQ(pc::cell_char(4, 6), 'f');
  EXPECT_EQ(pc::cell_char(2, 2), 'c');  // outside the rectangle
  EXPECT_EQ(pc::cell_char(2, 7), 'c');
  EXPECT_EQ(pc::cell_char(6, 4), 'g');
  EXPECT_EQ(CellPixels(5, 4), std::string(64, '2'));
  EXPECT_EQ(pc::cell_char(5, 7), 'f');
  // Scrolling down, the freed row is at the top.
  Video(0x0701, 0, 0x0000, 0x0101);
  // Only the 2 by 2 corner moved: the 'a' of row 0 went to row 1, and row 0 took fill colour 0.
  EXPECT_EQ(CellPixels(0, 0), std::string(64, '0'));
  EXPECT_EQ(pc::cell_char(1, 1), 'a');
  // Zero lines blanks the window; the rectangle is clamped to the screen.
  Video(0x0600, 0, 0x0600, 0xFFFF);
  EXPECT_EQ(pc::cell_char(6, 0), ' ');
  EXPECT_EQ(pc::cell_char(7, 11), ' ');
  EXPECT_EQ(pc::cell_char(5, 0), 'f');
  // An inverted rectangle does nothing.
  Video(0x0600, 0, 0x0505, 0x0101);
  // The top left (5, 5) lies below and right of the bottom right (1, 1), so the 'a' moved there
  // earlier must survive.
  EXPECT_EQ(pc::cell_char(1, 1), 'a');
}

TEST_F(VideoTest, TextModeCellsAndScroll) {
  Video(0x0200, 0, 0, 0x0102);
  Video(0x0900 | 'Q', 0x001E, 2);
  // The low byte is the character (51h is 'Q') and the high byte the attribute from BL.
  EXPECT_EQ(pc::peekw(0xB800, (80 + 2) * 2), 0x1E51);
  EXPECT_EQ(pc::peekw(0xB800, (80 + 3) * 2), 0x1E51);
  Video(0x0A00 | 'R', 0x0042, 1);  // keeps the attribute
  EXPECT_EQ(pc::peekw(0xB800, (80 + 2) * 2), 0x1E52);
  Video(0x0601, 0x4F00, 0x0000, 0x184F);
  EXPECT_EQ(pc::peekw(0xB800, 2 * 2), 0x1E52);
  EXPECT_EQ(pc::peekw(0xB800, (24 * 80) * 2), 0x4F20);
}

TEST_F(VideoTest, TeletypeWrapsAndScrolls) {
  SetMode(4);
  // A marker on row 1: after exactly one scroll it stands on row 0.
  Text(1, 0, "top", 3);
  Cursor(24, 38);
  Video(0x0E00 | 'X', 2);
  Video(0x0E00 | 'Y', 2);
  // Y filled the last column: the screen moved up and the cursor is at the bottom left.
  EXPECT_EQ(pc::cell_char(23, 38), 'X');
  EXPECT_EQ(pc::cell_char(23, 39), 'Y');
  EXPECT_EQ(pc::cell_char(0, 0), 't');
  EXPECT_EQ(pc::peekw(0x40, 0x50), 0x1800);
  EXPECT_EQ(CellPixels(24, 0), std::string(64, '0'));
  Video(0x0E00 | 'a', 1);
  Video(0x0E00 | 'b', 1);
  // Backspace moves from column 2 to 1 without erasing; 'c' then replaces the 'b', leaving the
  // cursor at column 2.
  Video(0x0E08);  // back one column
  Video(0x0E00 | 'c', 1);
  Video(0x0E07);  // the bell draws nothing
  EXPECT_EQ(pc::cell_char(24, 1), 'c');
  EXPECT_EQ(pc::peekw(0x40, 0x50), 0x1802);
  Video(0x0E0D);
  // On the bottom row a line feed scrolls, so the 'a' rises to row 23 while the cursor stays on
  // row 24.
  Video(0x0E0A);
  EXPECT_EQ(pc::peekw(0x40, 0x50), 0x1800);
  EXPECT_EQ(pc::cell_char(23, 0), 'a');
  Cursor(5, 7);
  Video(0x0E0A);
  EXPECT_EQ(pc::peekw(0x40, 0x50), 0x0607);
}

TEST_F(VideoTest, PaletteAndIntensityGiveTheFrameColours) {
  SetMode(4);
  struct Case {
    uint8_t background, palette;
    uint32_t rgb[4];
  };
  // Bits 0-3 of the background value pick colour 0, and bit 4 brightens the other three: brown
  // AA5500 in palette 0 becomes yellow FFFF55.
  const Case cases[] = {
      {0x00, 1, {0x000000, 0x00AAAA, 0xAA00AA, 0xAAAAAA}},
      {0x10, 1, {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF}},
      {0x01, 0, {0x0000AA, 0x00AA00, 0xAA0000, 0xAA5500}},
      {0x1E, 0, {0xFFFF55, 0x55FF55, 0xFF5555, 0xFFFF55}},
  };
  for (const Case& c : cases) {
    Video(0x0B00, c.background);
    Video(0x0B00, uint16_t(0x0100 | c.palette));
    auto f = Frame();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f->rgb[i], c.rgb[i]) << int(c.background) << " " << i;
    // The palette number is kept in bit 5 above the five background bits: 10h with palette 1 gives
    // 30h.
    EXPECT_EQ(Bda(0x66), (c.background & 0x1F) | (c.palette << 5));
    EXPECT_EQ(pc::hardware().background, c.background & 15);
    EXPECT_EQ(pc::hardware().palette, c.palette);
  }
  // The text modes show no frame.
  Cursor(0, 0);
  Put('A', 3);
  // 83h is mode 3 with memory kept, so the empty frame below cannot come from the mode set having
  // cleared the 'A'.
  SetMode(0x83);
  auto f = Frame();
  EXPECT_EQ(f->rgb[3], 0u);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(f->pixel[y][x], 0);
}

TEST_F(VideoTest, PixelsWriteReadAndExclusiveOr) {
  SetMode(4);
  Video(0x0C02, 0, 5, 199);
  Video(0x0C03, 0, 319, 1);
  EXPECT_EQ(Video(0x0D00, 0, 5, 199).al(), 2);
  EXPECT_EQ(Video(0x0D00, 0, 319, 1).al(), 3);
  EXPECT_EQ(pc::peekb(0xB800, 0x2000 + 99 * 80 + 1), 0x20);  // odd row bank, pixel 5
  // Colour 83h is exclusive-or with 3: 2 XOR 3 = 1.
  Video(0x0C83, 0, 5, 199);
  EXPECT_EQ(Video(0x0D00, 0, 5, 199).al(), 1);
  EXPECT_EQ(Video(0x0D00, 0, 320, 0).al(), 0);
  auto f = Frame();
  EXPECT_EQ(f->pixel[199][5], 1);
  EXPECT_EQ(f->pixel[1][319], 3);
  EXPECT_EQ(f->pixel[199][4], 0);
}

TEST_F(VideoTest, RomFontHasPrintableShapes) {
  auto blank = RomShape(' ');
  EXPECT_EQ(blank, (std::array<uint8_t, 8>{}));
  for (int c = 0x21; c <= 0x7E; ++c) {
    auto s = RomShape(uint8_t(c));
    EXPECT_NE(s, blank) << c;
    // Reading the screen back identifies characters by shape, so two printable codes with equal
    // shapes could not be told apart.
    for (int d = 0x21; d < c; ++d) EXPECT_NE(RomShape(uint8_t(d)), s) << c << " " << d;
  }
}

}  // namespace
}  // namespace video_test

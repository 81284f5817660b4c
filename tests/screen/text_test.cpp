// Word-wrapped window output and the "<more>" pause.
#include <string>
#include <vector>

#include "machine/keyboard.h"
#include "machine/keys.h"
#include "screen_fixture.h"

namespace {

using screen_test::Cells;
using screen_test::ScreenTest;

struct WrapCase {
  const char* name;
  const char* text;
  // Rows left out at the end are expected to be empty.
  std::vector<std::string> rows;  // of a window 10 cells wide at (0, 0)
};

// Filling the last column moves the cursor to the next row at once, which is why a newline after a
// full line leaves an empty row. A word wider than the window gains nothing by moving, so
// "cdefghijklmn" starts right after "ab " with the seven letters that still fit.
const WrapCase kWrapCases[] = {
    {"a word that does not fit starts the next line", "hello world", {"hello", "world"}},
    {"words share a line while they fit", "ab cd ef", {"ab cd ef"}},
    {"an exactly filled line drops one following blank", "abcdefghij k", {"abcdefghij", "k"}},
    {"two following blanks are kept", "abcdefghij  k", {"abcdefghij", "  k"}},
    {"a blank that ends a full line is not carried", "abcd efghi jk", {"abcd efghi", "jk"}},
    {"a word longer than the window breaks at the edge", "abcdefghijklmn", {"abcdefghij", "klmn"}},
    {"a long word is not moved to a new line", "ab cdefghijklmn", {"ab cdefghi", "jklmn"}},
    {"a window-wide word after one blank moves whole", "ab abcdefghij", {"ab", "abcdefghij"}},
    {"no letter is lost when a window-wide word follows a full line",
     "abcdefghij klmnopqrst",
     {"abcdefghij", "", "klmnopqrst"}},
    {"a newline starts a line", "ab\ncd", {"ab", "cd"}},
    {"a blank after a newline is kept", "ab\n cd", {"ab", " cd"}},
    {"a newline right after a full line leaves an empty line",
     "abcdefghij\nk",
     {"abcdefghij", "", "k"}},
};

TEST_F(ScreenTest, WordWrap) {
  for (const WrapCase& c : kWrapCases) {
    SCOPED_TRACE(c.name);
    txsetup(0, 1);
    const int wn = OpenCellWindow(0, 0, 10, 4, 3, 0);
    txputs(wn, c.text, 0);
    // All four rows are compared, so stray text below the expected lines fails too.
    for (int r = 0; r < 4; ++r) {
      const std::string want = r < int(c.rows.size()) ? c.rows[size_t(r)] : "";
      EXPECT_EQ(Cells(r, 0, 10), want) << "row " << r;
    }
    EXPECT_EQ(Cells(0, 10, 30), "") << "nothing outside the window";
  }
}

TEST_F(ScreenTest, WrapStaysInsideAnOffsetWindow) {
  // The window covers columns 3 to 8. "one two" would need 7 cells and only 6 exist, so each word
  // gets its own row.
  const int wn = OpenCellWindow(3, 2, 6, 3, 3, 0);
  txputs(wn, "one two three", 0);
  EXPECT_EQ(Cells(2), "   one");
  EXPECT_EQ(Cells(3), "   two");
  EXPECT_EQ(Cells(4), "   three");
}

// The line break between two outputs is made when the second one starts, not when the first one
// ends. It is left out if the cursor is already at column 0 or kWinContinue is set.
TEST_F(ScreenTest, ConsecutiveOutputsStartNewLinesUnlessContinued) {
  const int wn = OpenCellWindow(0, 0, 10, 4, 3, 0);
  txputs(wn, "ab", 0);
  txputs(wn, "cd", 0);
  EXPECT_EQ(Cells(0, 0, 10), "ab");
  EXPECT_EQ(Cells(1, 0, 10), "cd");

  ClearHome(wn);
  txputsc(wn, "ab", 0);
  txputs(wn, "cd", 0);
  EXPECT_EQ(Cells(0, 0, 10), "abcd");

  ClearHome(wn);
  txputs(wn, "ab", 0);
  // Placing the cursor sets the continue flag, so "cd" starts at column 5 and not on a new line.
  txsetcur(wn, 0, 5);
  txputs(wn, "cd", 0);
  EXPECT_EQ(Cells(0, 0, 10), "ab   cd");

  ClearHome(wn);
  txputs(wn, "abcdefghij", 0);
  txputs(wn, "k", 0);
  EXPECT_EQ(Cells(1, 0, 10), "k") << "a line that ended at column 0 adds no blank line";
}

TEST_F(ScreenTest, EmptyTextStillEndsTheLineAndTheContinuation) {
  const int wn = OpenCellWindow(0, 0, 10, 4, 3, 0);
  txputs(wn, "ab", 0);
  // Even without characters this output first makes the pending line break, which takes the cursor
  // to row 1, column 0.
  txputs(wn, "", 0);
  int row = -1, column = -1;
  txgetcur(wn, &row, &column);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 0);

  ClearHome(wn);
  txputsc(wn, "ab", 0);
  // The flag left by txputsc suppresses the line break, so the cursor stays behind "ab". The empty
  // output uses the flag up, and the next text starts on row 1.
  txputs(wn, "", 0);
  txgetcur(wn, &row, &column);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(column, 2);
  EXPECT_EQ(WindowTable[0].flags & kWinContinue, 0);
  txputs(wn, "cd", 0);
  EXPECT_EQ(Cells(1, 0, 10), "cd");
}

TEST_F(ScreenTest, ExactlyFilledLastRowScrollsAtOnce) {
  // Fills the screen well beyond the window, so that a scroll reaching past column 9 or row 1
  // would show.
  for (int r = 0; r < 4; ++r) txcell('x', 3, r, 0, 40);
  const int wn = OpenCellWindow(0, 0, 10, 2, 3, 0);
  txsetcur(wn, 1, 0);  // one line counts as read: one scroll without a pause
  txputs(wn, "abcdefghij", 0);
  // The text was written on row 1. Its tenth letter wrapped the cursor off the last row, and that
  // scrolled the line up to row 0.
  EXPECT_EQ(Cells(0), "abcdefghij" + std::string(30, 'x'));
  EXPECT_EQ(Cells(1), "          " + std::string(30, 'x'));
  EXPECT_EQ(Cells(2), std::string(40, 'x')) << "the scroll stays inside the window";
  int row = -1, column = -1;
  txgetcur(wn, &row, &column);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 0);
}

TEST_F(ScreenTest, OutputColourZeroMeansTheWindowColour) {
  const int wn = OpenCellWindow(0, 0, 10, 2, 2, 0);
  // txputsc keeps the line open, so the second M lands beside the first, in column 1.
  txputsc(wn, "M", 0);
  txputs(wn, "M", 1);
  const std::string own = screen_test::CellPixels(0, 0);
  const std::string given = screen_test::CellPixels(0, 1);
  EXPECT_NE(own.find('2'), std::string::npos);
  // Only ink colours are looked for, since 0 is simply the background around the letter.
  EXPECT_EQ(own.find_first_of("13"), std::string::npos);
  EXPECT_NE(given.find('1'), std::string::npos);
  EXPECT_EQ(given.find_first_of("23"), std::string::npos);
}

// The program's view of one paged output: runs body as the loaded program.
class PagingTest : public ScreenTest {
 protected:
  // Returns when the body ends or waits for a key. A waiting body goes on in PressAndRun, so
  // whatever it captures by reference must live until it has finished.
  void Start(std::function<void()> body) {
    pc::load(std::move(body));
    pc::run();
  }
  void PressAndRun(uint16_t key) {
    pc::press_key(key);
    pc::run();
  }
};

TEST_F(PagingTest, PauseKeepsTheLastSixColumnsFreeAndSwallowsItsKeys) {
  int key_left_over = -1;
  pc::press_key('q');  // typed ahead: must not end the pause
  Start([&] {
    const int wn = OpenCellWindow(0, 0, 10, 2, 3, 0);
    ClearHome(wn);
    txputs(wn, "aaaaaaaaaa bb cc dd", 0);
    // Runs only after the pause is over, so 0 means that neither the early 'q' nor the 'r' is
    // still queued.
    key_left_over = keyready();
  });
  ASSERT_TRUE(pc::program_running());
  EXPECT_EQ(Cells(0, 0, 10), "aaaaaaaaaa");
  // The prompt takes columns 4 to 9, which leaves 4 cells for text. "bb cc" needs 5, so the pause
  // comes after "bb".
  EXPECT_EQ(Cells(1, 0, 10), "bb  <more>");

  PressAndRun('r');
  EXPECT_FALSE(pc::program_running());
  EXPECT_EQ(key_left_over, 0) << "the key that ends the pause is not passed on";
  EXPECT_EQ(Cells(0, 0, 10), "bb");
  EXPECT_EQ(Cells(1, 0, 10), "cc dd");
}

TEST_F(PagingTest, AWholeWindowOfLinesScrollsBetweenPauses) {
  Start([] {
    const int wn = OpenCellWindow(0, 0, 10, 3, 3, 0);
    ClearHome(wn);
    // Eight lines in three rows give two pauses, after l3 and after l6. The last two lines do not
    // fill the window again, so the output ends without a third.
    txputs(wn, "l1\nl2\nl3\nl4\nl5\nl6\nl7\nl8", 0);
  });
  ASSERT_TRUE(pc::program_running());
  EXPECT_EQ(Cells(0, 0, 10), "l1");
  EXPECT_EQ(Cells(1, 0, 10), "l2");
  EXPECT_EQ(Cells(2, 0, 10), "l3  <more>");

  PressAndRun(kKeyEnter);
  ASSERT_TRUE(pc::program_running());
  EXPECT_EQ(Cells(0, 0, 10), "l4");
  EXPECT_EQ(Cells(1, 0, 10), "l5");
  EXPECT_EQ(Cells(2, 0, 10), "l6  <more>");

  PressAndRun(kKeyEnter);
  EXPECT_FALSE(pc::program_running());
  // Only two lines were left to print, so the window scrolled by two and l6 is still visible at
  // the top.
  EXPECT_EQ(Cells(0, 0, 10), "l6");
  EXPECT_EQ(Cells(1, 0, 10), "l7");
  EXPECT_EQ(Cells(2, 0, 10), "l8");
}

// A window in colour 0 (black ink) shows its prompt in white, so it is seen.
TEST_F(PagingTest, PromptOfABlackWindowIsSeen) {
  Start([] {
    const int wn = OpenCellWindow(0, 0, 10, 2, 0, 0);
    ClearHome(wn);
    txputs(wn, "l1\nl2\nl3", 3);
  });
  EXPECT_TRUE(pc::program_running());
  EXPECT_EQ(Cells(1, 0, 10), "l2  <more>");
  static pc::Cell cells[25][40];
  pc::read_cells(cells);
  // Column 4 holds the first character of the prompt, 10 - 6 = 4.
  EXPECT_EQ(cells[1][4].ink, 3);
  PressAndRun(' ');
  EXPECT_FALSE(pc::program_running());
  EXPECT_EQ(Cells(1, 0, 10), "l3");
}

// The first output fills the three rows without a pause, and the second has to scroll. By default
// each output counts its lines afresh, so l4 scrolls at once. With kWinKeepPaging the three lines
// still count as unread and the prompt comes first.
TEST_F(PagingTest, KeepPagingCarriesTheCountIntoTheNextOutput) {
  struct Case {
    int option;
    bool pauses;
  };
  for (const Case& c : {Case{0, false}, Case{kWinKeepPaging, true}}) {
    SCOPED_TRACE(c.option);
    txsetup(0, 1);
    Start([&] {
      const int wn = OpenCellWindow(0, 0, 10, 3, 3, c.option);
      ClearHome(wn);
      txputs(wn, "l1\nl2\nl3", 0);
      txputs(wn, "l4", 0);
    });
    EXPECT_EQ(pc::program_running(), c.pauses);
    if (c.pauses) {
      EXPECT_EQ(Cells(2, 0, 10), "l3  <more>");
      PressAndRun(' ');
    }
    EXPECT_FALSE(pc::program_running());
    // Both ways end with the same screen; the option changes only whether a key is awaited before
    // the scroll.
    EXPECT_EQ(Cells(1, 0, 10), "l3");
    EXPECT_EQ(Cells(2, 0, 10), "l4");
  }
}

}  // namespace

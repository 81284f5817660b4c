// The calculator screen, driven by keys as a student would use it.
#include "calc/calcscreen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "calc/calcwin.h"
#include "calc/parser.h"
#include "files/errors.h"
#include "flow/program.h"
#include "flow/runstate.h"
#include "machine/keys.h"
#include "pc/host.h"
#include "tests/calc/calc_keys.h"
#include "screen/windows.h"

namespace {

class CalcScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::power_on(pc::Config{});
    ResetProgram();
    txsetup(0, 1);
  }

  // Opens the calculator on a field as the answer grid would.
  void Open(const char* text, int max_len = 38) {
    std::strcpy(field_, text);
    max_len_ = max_len;
    closed_ = false;
    pc::load([this] {
      calculator(field_, max_len_);
      closed_ = true;
    });
    pc::run();
  }

  void Keys(const std::vector<uint16_t>& keys) { calc_test::PressKeys(keys); }

  void Type(const char* text) { calc_test::TypeText(text); }

  char field_[200] = {};
  int max_len_ = 38;
  bool closed_ = false;
};

// One screen row, trailing blanks removed.
std::string Row(int row) {
  std::string s;
  for (int c = 0; c < 40; ++c) s += char(pc::cell_char(row, c));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The steps window's rows (8 to 18), blank ones left out, leading blanks
// removed.
std::vector<std::string> Steps() {
  std::vector<std::string> lines;
  for (int r = 8; r <= 18; ++r) {
    std::string s = Row(r);
    s.erase(0, s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '));
    if (!s.empty()) lines.push_back(s);
  }
  return lines;
}

std::string Trimmed(int row) {
  std::string s = Row(row);
  const size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? "" : s.substr(first);
}

// The typing line is a white field with dark text and a dark cursor.
TEST_F(CalcScreenTest, TheTypingLineIsSeen) {
  Open("");
  Type("2x");
  static pc::Cell cells[25][40];
  pc::read_cells(cells);
  for (int column = 1; column <= 38; ++column) EXPECT_EQ(cells[3][column].paper, column == 3 ? 0 : 3) << column;
  EXPECT_EQ(cells[3][1].ink, 0);
  Keys({kKeyEsc});
}

TEST_F(CalcScreenTest, EscOnAnEmptyFieldLeavesItEmpty) {
  Open("");
  EXPECT_EQ(Trimmed(1), "C A L C U L A T O R");
  EXPECT_EQ(Row(3), "");
  EXPECT_EQ(Trimmed(20), "F1 - Help     F4 - Display Steps");
  EXPECT_EQ(Trimmed(21), "F2 - Solve    F6 - Print Steps");
  EXPECT_EQ(Trimmed(22), "ESC - Quit Calculator");
  Keys({kKeyEsc});
  EXPECT_TRUE(closed_);
  EXPECT_STREQ(field_, "");
  EXPECT_EQ(ExitRequested, 0);
  EXPECT_EQ(CalcTitleWindow, 0);
  EXPECT_EQ(OpenWindowRecord(1), nullptr);  // every window given back
}

TEST_F(CalcScreenTest, SolvesTheFieldsEquationAndHandsBackTheResult) {
  Open("2x=10");
  EXPECT_EQ(Trimmed(3), "2x=10");  // offered for editing
  Keys({kKeyEnter});
  EXPECT_EQ(Steps(), (std::vector<std::string>{"2x=10", "x=(10)/(2)", "x=5"}));
  EXPECT_EQ(Trimmed(5), "x=5");
  Keys({kKeyEsc});
  EXPECT_TRUE(closed_);
  EXPECT_STREQ(field_, "x=5");
}

TEST_F(CalcScreenTest, EscBeforeAnySolveKeepsTheFieldsText) {
  Open("  2x=10");
  Keys({kKeyEsc});
  EXPECT_TRUE(closed_);
  EXPECT_STREQ(field_, "2x=10");
}

TEST_F(CalcScreenTest, AnErrorIsKeptForCorrection) {
  Open("");
  Type("x*x=1");
  Keys({kKeyEnter});
  EXPECT_EQ(Trimmed(1), "Not a Linear Equation");
  EXPECT_EQ(CalcError, 0);
  Keys({' '});  // a new cycle shows the same text again
  EXPECT_EQ(Trimmed(1), "C A L C U L A T O R");
  EXPECT_EQ(Trimmed(3), "x*x=1");
  Keys({kKeyEsc});
  EXPECT_STREQ(field_, "x*x=1");
}

TEST_F(CalcScreenTest, AfterASolveAnyKeyStartsAnEmptyLine) {
  Open("");
  Type("3x-5=10");
  Keys({kKeyF4, ' '});
  EXPECT_EQ(Row(3), "");
  EXPECT_TRUE(Steps().empty());
  Type("x+1=3");
  Keys({kKeyF2});
  EXPECT_TRUE(Steps().empty());  // F2: the result only
  EXPECT_EQ(Trimmed(5), "x=2");
  Keys({kKeyF4});  // the same line again, with its steps
  EXPECT_EQ(Steps(), (std::vector<std::string>{"x+1=3", "x=3-1", "x=2"}));
  Keys({kKeyEsc});
  EXPECT_STREQ(field_, "x=2");
}

// The result line follows the typed numbers; what goes back into the field
// keeps its value: a decimal when exact, else a fraction that fits.
TEST_F(CalcScreenTest, WhatGoesBackKeepsItsValue) {
  struct Case {
    const char* text;
    int width;
    const char* shown;
    const char* field;
  };
  for (const Case& c : {Case{"3/4x=1/2", 38, "x=2/3", "x=2/3"},
                        Case{"0.75x=0.5", 38, "x=0.667", "x=2/3"},
                        Case{"3x=7/1", 38, "x=2 1/3", "x=2 1/3"},
                        Case{"3x=7", 38, "x=2.333", "x=2 1/3"},
                        Case{"3x=7", 5, "x=2.333", "x=7/3"},
                        Case{"3x=-2", 7, "x=-0.667", "x=-2/3"},
                        Case{"2x=7", 5, "x=3.5", "x=3.5"},
                        Case{"16x=1", 38, "x=0.063", "x=0.0625"},
                        Case{"3000x=-1", 38, "x=-1/3000", "x=-1/3000"},
                        Case{"2x+4x", 38, "6x", "6x"}}) {
    Open("", c.width);
    Type(c.text);
    Keys({kKeyF2});
    EXPECT_EQ(Trimmed(5), c.shown) << c.text;
    Keys({kKeyEsc});
    EXPECT_STREQ(field_, c.field) << c.text;
    EXPECT_EQ(CalcResultTooLong, 0) << c.text;
  }
}

// The input line is a one-line box: a text as wide as the line (38) shows
// whole, a longer one (a full-width cell's 39) shows the part around the
// cursor, and nothing pauses at "<more>" or hides what is solved. Blanks
// near the end once made the line wrap and page too.
TEST_F(CalcScreenTest, TheInputLineShowsWhatIsSolved) {
  const std::string digits = "1234567890123456789012345678901234567890";
  for (int length : {37, 38, 39}) {
    for (bool blanks : {false, true}) {
      std::string text = "x*x=" + digits.substr(0, size_t(length - 4));
      if (blanks) text[size_t(length - 4)] = text[size_t(length - 6)] = ' ';
      const std::string where = std::to_string(length) + (blanks ? " with blanks" : "");
      // Every line the calculator holds is read whole.
      const char* first_error = "Not a Linear Equation";
      const char* second_error = "Number Too Large";
      Open(text.c_str(), 39);
      const std::string shown = length <= 38 ? text : text.substr(0, 38);
      EXPECT_EQ(Row(3), " " + shown) << where;  // the field's text, from its start
      Keys({kKeyF4});
      EXPECT_EQ(Trimmed(1), first_error) << where;
      Keys({kKeyEnter});  // the same text again for correction
      EXPECT_EQ(Row(3), " " + shown) << where;
      for (int row = 0; row < 25; ++row)
        EXPECT_EQ(Row(row).find("<more>"), std::string::npos) << where << ", row " << row;
      // The next key is taken: typed over the start, the rest solved as seen.
      Type("2x=10");
      Keys({kKeyF4});
      EXPECT_EQ(Row(3), " 2x=10" + shown.substr(5)) << where;
      EXPECT_EQ(Trimmed(1), second_error) << where;
      // End cuts the rest; what is left is solved.
      Keys({' ', kKeyRight, kKeyRight, kKeyRight, kKeyRight, kKeyRight, kKeyEnd, kKeyEnter});
      EXPECT_EQ(Row(3), " 2x=10") << where;
      EXPECT_EQ(Trimmed(5), "x=5") << where;
      Keys({kKeyEsc});
      EXPECT_STREQ(field_, "x=5") << where;
    }
  }
}

// Typing past the line's end scrolls it: the cursor stays in view, and the
// whole text is what is judged and handed back.
TEST_F(CalcScreenTest, ALongLineScrollsAroundTheCursor) {
  Open("", 40);
  const std::string text = "x+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1=200";  // 39 characters
  Type(text.c_str());
  EXPECT_EQ(Row(3), " " + text.substr(2));  // and the cursor's cell at the end
  for (int i = 0; i < 39; ++i) Keys({kKeyLeft});
  EXPECT_EQ(Row(3), " " + text.substr(0, 38));
  Keys({kKeyF2});
  EXPECT_EQ(Trimmed(5), "x=183");
  Keys({kKeyEsc});
  EXPECT_STREQ(field_, "x=183");
}

// The result line is a one-line box too: a result that fits is shown whole
// (the indent gives way), a wider one in decimals; what goes back is exact.
TEST_F(CalcScreenTest, TheResultLineFitsItsBox) {
  struct Case {
    const char* text;
    const char* shown;
    const char* handed_back;
  } cases[] = {
      {"60688/80376x+48931/35014", "7586/10047x+1 13917/35014", "7586/10047x+1 13917/35014"},
      {"9972/9973x+9966/9967+9948/9949", nullptr, "9972/9973x+1 99141767/99161683"},
  };
  for (const Case& c : cases) {
    Open("", 40);
    Type(c.text);
    Keys({kKeyF2});
    EXPECT_EQ(Row(5).find("<more>"), std::string::npos) << c.text;
    if (c.shown != nullptr) {
      EXPECT_EQ(Trimmed(5), c.shown) << c.text;
    } else {  // decimals, whole in the box's 28 columns
      EXPECT_EQ(Trimmed(5).find('/'), std::string::npos) << Trimmed(5);
      EXPECT_NE(Trimmed(5).find('x'), std::string::npos) << Trimmed(5);
      EXPECT_LE(Row(5).size(), 34u) << Row(5);
    }
    Keys({kKeyEsc});
    EXPECT_STREQ(field_, c.handed_back) << c.text;
  }
}

// No exact form fits: the field keeps its text, and the caller is told.
TEST_F(CalcScreenTest, AResultTooLongForTheFieldLeavesItAlone) {
  Open("3x=7", 4);
  Keys({kKeyEnter, kKeyEsc});
  EXPECT_STREQ(field_, "3x=7");
  EXPECT_EQ(CalcResultTooLong, 1);
  Open("3x=7", 4);  // quitting at once hands the text back
  Keys({kKeyEsc});
  EXPECT_STREQ(field_, "3x=7");
  EXPECT_EQ(CalcResultTooLong, 0);
}

TEST_F(CalcScreenTest, HelpCoversTheStepsUntilAKey) {
  Open("");
  Keys({kKeyF1});
  EXPECT_EQ(Trimmed(8), "You may type in your own linear");
  EXPECT_EQ(Trimmed(16), "The grid gets the exact answer.");  // all of it at once
  EXPECT_NE(pc::screen_text().find("Press Any Key To Continue"), std::string::npos);
  Keys({' '});
  EXPECT_EQ(pc::screen_text().find("Press Any Key"), std::string::npos);
  Type("x=5");  // editing goes on
  Keys({kKeyEnter, kKeyF1, ' ', kKeyEsc});
  EXPECT_STREQ(field_, "x=5");
}

// A printer on the first parallel port, in place of the BIOS service: on
// line it takes every character with status "selected".
std::string Paper;
bool PrinterOnLine = true;
void TestPrinter(pc::Regs& r) {
  if (r.ah() != 0) return;
  if (!PrinterOnLine) {
    r.set_ah(0x09);  // time-out and I/O error
    return;
  }
  Paper += char(r.al());
  r.set_ah(0x10);
}

void InstallPrinter(bool on_line) {
  Paper.clear();
  PrinterOnLine = on_line;
  const pc::FarPtr at = pc::code_address(TestPrinter);
  pc::pokew(0, 0x17 * 4, at.off);
  pc::pokew(0, 0x17 * 4 + 2, at.seg);
}

TEST_F(CalcScreenTest, F6PrintsTheSteps) {
  InstallPrinter(true);
  Open("2x=10");
  Keys({kKeyF6});
  EXPECT_EQ(Paper, "Equation To Be Solved:\n2x=10\n\nx=(10)/(2)\n\nx=5\n\n");
  EXPECT_EQ(Steps(), (std::vector<std::string>{"2x=10", "x=(10)/(2)", "x=5"}));
  EXPECT_EQ(Trimmed(1), "C A L C U L A T O R");
  Keys({kKeyEsc});
  EXPECT_STREQ(field_, "x=5");
}

TEST_F(CalcScreenTest, AnOffLinePrinterIsNotReadyAndTheStepsStillShow) {
  InstallPrinter(false);
  Open("2x=10");
  Keys({kKeyF6});
  EXPECT_EQ(Trimmed(1).find("Printer Not Ready"), 0u);
  EXPECT_EQ(Steps(), (std::vector<std::string>{"2x=10", "x=(10)/(2)", "x=5"}));
  EXPECT_EQ(LastError, 8);
  // Back on line, the next request prints.
  PrinterOnLine = true;
  Keys({kKeyF6});
  EXPECT_EQ(Paper, "Equation To Be Solved:\n2x=10\n\nx=(10)/(2)\n\nx=5\n\n");
  Keys({kKeyEsc});
}

TEST_F(CalcScreenTest, TheTandyPrintersStatusIsNotChecked) {
  pc::Config tandy;
  tandy.model = pc::Model::Tandy;
  pc::power_on(tandy);
  ResetProgram();
  txsetup(0, 1);
  InstallPrinter(false);
  Open("2x=10");
  Keys({kKeyF6});
  EXPECT_EQ(Trimmed(1), "C A L C U L A T O R");
  Keys({kKeyEsc});
}

}  // namespace

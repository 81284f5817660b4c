// Script data outside the format: each case gets one bounded reaction, is
// noted in the fault table, and the lesson goes on where it can.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lessons/grid.h"
#include "lessons/markup.h"
#include "lessons/problem.h"
#include "lessons/script.h"
#include "lessons/sections.h"
#include "tests/lessons/script_fixture.h"

namespace {

using namespace std::string_literals;
using namespace lessons_test;

class BadScript : public ScriptTest {
 protected:
  // Presses Enter at each step wait and collects the problems shown, until
  // the set ends (at most limit steps).
  std::vector<std::string> Problems(int limit = 20) {
    std::vector<std::string> shown;
    for (int i = 0; i < limit && !AtNextLevelQuestion(); ++i) {
      if (Contains(Step(), "This seems easy")) Space();
      shown.push_back(ProblemLine());
      Press(kKeyEnter);
    }
    return shown;
  }
};

using Shown = std::vector<std::string>;

// A file without '|' ends where its text ends, as if '|' stood there; the
// next file follows.
TEST_F(BadScript, FileWithoutEndMark) {
  Write("numb1l1", "@j One. @i(0)");
  Write("numb2l1", "@j Two. @i(0) |");
  StartLessons();
  EXPECT_EQ(Problems(), (Shown{" One.", " Two."}));
  EXPECT_EQ(FaultCodes(), std::vector<int>{kFaultNoEndMark});
  EXPECT_STREQ(ScriptFaults[0].script, "numb1l1");
  EXPECT_EQ(ScriptFaults[0].offset, 13u);
}

// The same with files whose text ends around the end of a buffer load.
TEST_F(BadScript, LongFilesWithoutEndMark) {
  const size_t sizes[] = {22015, 22016, 22017, 44030, 44031};
  for (size_t i = 0; i < std::size(sizes); ++i) {
    const std::string tail = "@j File " + std::to_string(i + 1) + ". @i(0)";
    Write("numb" + std::to_string(i + 1) + "l1", Filler(sizes[i] - tail.size()) + tail);
  }
  StartLessons();
  EXPECT_EQ(Problems(), (Shown{" File 1.", " File 2.", " File 3.", " File 4.", " File 5."}));
  ASSERT_EQ(FaultCodes(), std::vector<int>(std::size(sizes), kFaultNoEndMark));
  for (size_t i = 0; i < std::size(sizes); ++i) EXPECT_EQ(ScriptFaults[i].offset, sizes[i]);
}

// '@f' that closes no '@q' problem is ignored: at the start of a file, after
// an uncounted problem, and a second time after a repeated problem ended.
TEST_F(BadScript, PassEndWithoutProblem) {
  Run("@f @j Uncounted {}. @i(0) @f" + Groups({{"a"}, {"b"}}) + "@q Counted {}. @i(0) @f" +
      Groups({{"c"}}) + "@j After. @i(0) @f |");
  EXPECT_EQ(Problems(), (Shown{" Uncounted {}.", " Counted c.", " After."}));
  EXPECT_EQ(FaultCodes(), (std::vector<int>{kFaultLoopWithoutProblem, kFaultSlotWithoutValue,
                                            kFaultLoopWithoutProblem, kFaultLoopWithoutProblem,
                                            kFaultLoopWithoutProblem}));
}

// A slot with no value left is text; a value that runs into a command ends
// the values.
TEST_F(BadScript, SlotsWithoutValues) {
  Run("@q One {} and {}. @i(0) @f" + Groups({{"a"}}) + "@q Two {}. @i(0) @f" +
      "b@q Three. @i(0) |");
  EXPECT_EQ(Problems(), (Shown{" One a and {}.", " Two b.", " Three."}));
  EXPECT_EQ(FaultCodes(), (std::vector<int>{kFaultSlotWithoutValue, kFaultValueWithoutEnd}));
}

// A pass that takes no value, or fewer than its group holds, passes over
// the rest of the group: the problem never repeats without end.
TEST_F(BadScript, PassesThatLeaveValues) {
  Run("@q None. @i(0) @f" + Groups({{"a"}, {"b"}, {"c"}}) +
      "@j Between. @i(0) @q Fewer {}. @i(0) @f" + Groups({{"d", "e"}, {"f", "g"}}) +
      "@j End. @i(0) |");
  EXPECT_EQ(Problems(), (Shown{" None.", " Between.", " Fewer d.", " Fewer f.", " End."}));
  EXPECT_EQ(FaultCodes(),
            (std::vector<int>{kFaultValuesUnused, kFaultValuesUnused, kFaultValuesUnused}));
}

// A NUL outside a slot ends the section; the text after it is passed over.
// A section over 202 characters keeps its first 202.
TEST_F(BadScript, StrayNulAndLongSection) {
  Run("@j Before\0after @i(0) @j "s + std::string(250, 'x') + " @i(0) |");
  EXPECT_EQ(ProblemLine(), " Before");
  Press(kKeyEnter);
  EXPECT_EQ(std::strlen(SectionText(kProblemTextCell)), 202u);
  EXPECT_EQ(FaultCodes(), (std::vector<int>{kFaultStrayNul, kFaultSectionTooLong}));
  Press(kKeyEnter);  // the window's "<more>": 202 characters fill it and more
  Press(kKeyEnter);
  EXPECT_TRUE(AtNextLevelQuestion());
}

// A marked phrase over 20 characters: looked up by its first 20, and its
// highlight ends with the problem's text.
TEST_F(BadScript, LongPhrase) {
  Run("@q See abcdefghijklmnopqrst@pFind &habcdefghijklmnopqrstuvwxyz&h.@i(0) |");
  EXPECT_EQ(SpanTable[0].count, 1);
  EXPECT_EQ(ProblemLine(), " See abcdefghijklmnopqrst");
  for (int c = 5; c < 25; ++c) EXPECT_EQ(CellAt(2, c).paper, 1) << c;
  EXPECT_EQ(CellAt(2, 25).paper, 0);
  EXPECT_EQ(Line(17), "Find abcdefghijklmnopqrstuvwxyz.");
  EXPECT_EQ(FaultCodes(), std::vector<int>{kFaultPhraseTooLong});
  Press(kKeyEnter);
  EXPECT_TRUE(AtNextLevelQuestion());
}

// Cell numbers beyond the layout: the command reads its arguments and does
// nothing more.
TEST_F(BadScript, CellsOutsideTheLayout) {
  Run("@q Six cells. @d g06 @pAsk.&w(7) @i(7,i,1) &c(9,far) &d(21,away) @pNext. @i(0) |");
  EXPECT_EQ(Line(17), "Next.");
  EXPECT_FALSE(Contains(Rows(7, 9), "far"));
  EXPECT_FALSE(Contains(Rows(7, 9), "away"));
  EXPECT_EQ(FaultCodes(), (std::vector<int>{kFaultCellOutsideLayout, kFaultCellOutsideLayout,
                                            kFaultCellOutsideLayout, kFaultCellOutsideLayout}));
  Press(kKeyEnter);
  EXPECT_TRUE(AtNextLevelQuestion());
}

// Grid names that select no layout give the one-line layout.
TEST_F(BadScript, GridNamesAboveTheLast) {
  Run("@j A. @d g12 @i(0) @j B. @d g99 @i(0) @j C. @d gridnamethatislong @i(0) |");
  EXPECT_EQ(GridLayout, 10);
  Press(kKeyEnter);
  EXPECT_EQ(GridLayout, 10);
  Press(kKeyEnter);
  EXPECT_EQ(GridLayout, 10);
  EXPECT_EQ(std::strlen(GridPicture), size_t(kGridPictureName - 1));
  EXPECT_EQ(FaultCodes(),
            (std::vector<int>{kFaultGridName, kFaultGridName, kFaultGridName, kFaultGridName}));
  Press(kKeyEnter);
  EXPECT_TRUE(AtNextLevelQuestion());
}

// Cell texts wider than their cells: '&c' cuts to the width and centres
// with offset 0; '&d' cuts as well. Texts that would overflow the pool are
// cut.
TEST_F(BadScript, CellTextsTooWide) {
  std::string fill;
  for (int cell = 1; cell <= 20; ++cell)
    fill += "&d(" + std::to_string(cell) + "," + std::string(38, char('a' + cell % 26)) + ")";
  Run("@q Grid. @d g01 &c(19,123456) &d(18,abcdefghij) @i(0) @d g11 " + fill + " @i(0) |");
  EXPECT_STREQ(CellText(19), "1234");
  EXPECT_EQ(GridText(6, 36, 4), "1234");
  EXPECT_STREQ(CellText(18), "abcdefgh");
  EXPECT_EQ(GridText(6, 27, 9), "abcdefgh ");
  Press(kKeyEnter);
  size_t used = 0;
  for (int cell = 0; cell < kGridCells; ++cell) used += std::strlen(CellText(cell)) + 1;
  EXPECT_LE(used, size_t(kCellPoolBytes));
  EXPECT_EQ(std::string(CellText(1)), std::string(38, 'b'));
  EXPECT_EQ(FaultCodes().front(), kFaultCellTooWide);
  EXPECT_TRUE(HasFault(kFaultCellPoolFull));
  Press(kKeyEnter);
  EXPECT_TRUE(AtNextLevelQuestion());
}

// Arguments longer than their buffers are cut.
TEST_F(BadScript, LongArguments) {
  Run("@q A. @d g01 @i(123456,i,1) @i(6,kindthatislong,1) @pNext. @i(0) |");
  Answer("5");  // any answer: the kind is not 'i' or 'c'
  EXPECT_EQ(Line(17), "Next.");
  EXPECT_EQ(FaultCodes(), (std::vector<int>{kFaultArgumentTooLong, kFaultCellOutsideLayout,
                                            kFaultArgumentTooLong}));
}

// An argument list that a command leaves open does not reach into the
// commands after it: their parentheses count from nothing again.
TEST_F(BadScript, ArgumentListsLeftOpen) {
  Run("@j A. &x(1,a) &w(7,x) @i(0,b) &c(0,Look.) @pFive) more. @i(0) |");
  Press(kKeyEnter);  // the wait of "@i(0,b)"
  EXPECT_EQ(Line(17), "Look.");
  Space();
  EXPECT_EQ(Line(17), "Five more.");  // an unmatched ')' is dropped, as anywhere
}

// A repeated problem longer than one buffer load cannot be kept: it runs
// once, and its values are passed over.
TEST_F(BadScript, RepeatedProblemLongerThanTheBuffer) {
  std::string filler;
  while (filler.size() < 23000) filler += "a long problem's text that no command reads. ";
  Run("@q Long {}. @i(0) " + filler + "@i(0) @f" + Groups({{"a"}, {"b"}}) + "@j After. @i(0) |");
  EXPECT_EQ(Problems(), (Shown{" Long {}.", " Long {}.", " After."}));
  EXPECT_EQ(FaultCodes(), (std::vector<int>{kFaultSlotWithoutValue, kFaultProblemTooLong}));
  EXPECT_EQ(ScriptFaults[1].offset, 0u);  // its '@q'
}

// A problem without "@f" as long as a buffer load is no fault.
TEST_F(BadScript, LongProblemWithoutRepeats) {
  Run("@q Long. @i(0) " + Filler(30000) + "@i(0) @q After. @i(0) |");
  EXPECT_EQ(Problems(), (Shown{" Long.", " Long.", " After."}));
  EXPECT_TRUE(FaultCodes().empty());
}

// Each fault names its script and the byte of the file where it was met,
// also after refills and in a repeated problem whose text was moved to the
// buffer's start to be kept.
TEST_F(BadScript, FaultsNameTheirPlaceInTheFile) {
  const size_t starts[] = {0, 22010, 30000, 47000};
  for (size_t i = 0; i < std::size(starts); ++i)
    Write("numb" + std::to_string(i + 1) + "l1", Filler(starts[i]) + "@j A {} @i(0) |");
  Write("numb5l1",
        Filler(22000) + "@q P{}. @pF &hzz&h.@i(0) @f" + Groups({{"a"}, {"b"}}) + "@j E. @i(0) |");
  StartLessons();
  EXPECT_EQ(Problems().size(), 7u);
  ASSERT_EQ(ScriptFaultCount, 6);
  for (size_t i = 0; i < std::size(starts); ++i) {
    EXPECT_EQ(ScriptFaults[i].code, kFaultSlotWithoutValue);
    EXPECT_EQ(ScriptFaults[i].script, "numb" + std::to_string(i + 1) + "l1");
    EXPECT_EQ(ScriptFaults[i].offset, starts[i] + 5) << i;  // the '{'
  }
  for (int i = 4; i < 6; ++i) {
    EXPECT_EQ(ScriptFaults[i].code, kFaultFactNotFound);
    EXPECT_EQ(ScriptFaults[i].offset, 22000u + 18u) << i;  // after the closing "&h"
  }
}

}  // namespace

// The markup inside lesson texts: how a section is read out of a script,
// phrases looked up, and texts shown with their printing escapes.
#include "lessons/markup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "files/datadir.h"
#include "lessons/script.h"
#include "lessons/sections.h"
#include "tests/lessons/script_fixture.h"

namespace {

using namespace std::string_literals;
using namespace lessons_test;

// What one reading left: the text, the character where the cursor stopped,
// the parenthesis depth and the faults noted.
struct Reading {
  std::string text;
  char next = 0;
  int depth = 0;
  int length = 0;
  std::vector<int> faults;
};

class MarkupTest : public ScriptTest {
 protected:
  // Loads script as a file and reads one section from its start, with the
  // depth already open and the letter chosen (0: none).
  Reading Read(const std::string& script, char terminator, int depth = 0, char letter = 0) {
    Write("s", script);
    static Reading r;
    static char term;
    static int open;
    static char chosen;
    r = Reading{};
    term = terminator;
    open = depth;
    chosen = letter;
    pc::load([] {
      std::strcpy(DataDir, "A:\\ZOT");
      if (!LoadScript("s")) return;
      ResetScriptFaults();
      ParenDepth = int16_t(open);
      UnknownLetter = chosen;
      UnknownLetterSet = chosen != 0;
      char text[kSectionBytes];
      r.length = ReadSection(text, sizeof text, term);
      r.text = text;
      r.next = PeekScriptChar(ScriptCursor);
      r.depth = ParenDepth;
      r.faults = FaultCodes();
      ReleaseScript();
    });
    pc::run();
    return r;
  }
};

TEST_F(MarkupTest, WhereASectionEndsAndWhatItHolds) {
  const struct {
    std::string script;
    char terminator;
    int depth;
    char letter;
    std::string text;
    char next;
    int depth_after;
  } cases[] = {
      // A bare '@' or '|' ends a section and stays for the dispatcher; a
      // backslash makes '@', '|', '&' and parentheses ordinary.
      {"ab@p", '@', 0, 0, "ab", '@', 0},
      {"ab|", '@', 0, 0, "ab", '|', 0},
      {"a\\@b\\|c\\&d\\(e\\)@", '@', 0, 0, "a@b|c&d(e)", '@', 0},
      // "\n" and "\f" reach the screen as they are.
      {"a\\nb\\f05c@", '@', 0, 0, "a\\nb\\f05c", '@', 0},
      // The letter: "&v" stays until one is chosen.
      {"&v=19@", '@', 0, 0, "&v=19", '@', 0},
      {"&v=19@", '@', 0, 'y', "y=19", '@', 0},
      {"2&v+1@", '@', 0, 'y', "2y+1", '@', 0},
      // An '&' with a letter of no meaning is dropped; the cell commands end
      // a section.
      {"a&zb@", '@', 0, 0, "azb", '@', 0},
      {"a &c(1,2)", '@', 0, 0, "a ", '&', 0},
      {"a &w(1)", '@', 0, 0, "a ", '&', 0},
      // An expected answer as the last argument keeps its parentheses; the
      // ')' that closes the command ends it and is left unread.
      {"2(x+3))", ')', 1, 0, "2(x+3)", ')', 0},
      // A ',' ends an argument even inside parentheses; a ')' only at depth 0.
      {"(a,b)", ',', 1, 0, "(a", 'b', 2},
      {"12,c1,x)", ',', 1, 0, "12", 'c', 1},
      {"7)", ',', 1, 0, "7", ')', 0},
      // An unmatched ')' in a whole section is dropped.
      {"a)b@", '@', 0, 0, "ab", '@', 0},
      // A terminator is consumed; a ')' that would go below depth 0 is
      // dropped.
      {"x=5,rest", ',', 0, 0, "x=5", 'r', 0},
      {"x=5)rest@", ')', 0, 0, "x=5rest", '@', 0},
  };
  for (const auto& c : cases) {
    const Reading r = Read(c.script, c.terminator, c.depth, c.letter);
    EXPECT_EQ(r.text, c.text) << c.script;
    EXPECT_EQ(r.next, c.next) << c.script;
    EXPECT_EQ(r.depth, c.depth_after) << c.script;
    EXPECT_TRUE(r.faults.empty()) << c.script;
  }
}

// Data outside the format: a NUL outside a slot ends the section (it is
// consumed), a slot with no value ahead is ordinary text, and a section
// over 202 characters is cut at 202.
TEST_F(MarkupTest, BadDataInASection) {
  const Reading nul = Read("ab\0cd@"s, '@');
  EXPECT_EQ(nul.text, "ab");
  EXPECT_EQ(nul.next, 'c');
  EXPECT_EQ(nul.faults, std::vector<int>{kFaultStrayNul});

  const Reading slot = Read("a {} b@", '@');
  EXPECT_EQ(slot.text, "a {} b");
  EXPECT_EQ(slot.faults, std::vector<int>{kFaultSlotWithoutValue});

  const Reading long_text = Read(std::string(300, 'x') + "@", '@');
  EXPECT_EQ(long_text.text, std::string(202, 'x'));
  EXPECT_EQ(long_text.length, 300);
  EXPECT_EQ(long_text.next, '@');
  EXPECT_EQ(long_text.faults, std::vector<int>{kFaultSectionTooLong});
  EXPECT_EQ(Read(std::string(202, 'x') + "@", '@').faults, std::vector<int>{});
}

TEST(FindPhrase, FirstMatchWithoutRegardToCase) {
  const struct {
    const char* text;
    const char* phrase;
    int found, where;
  } cases[] = {
      {"Hello World", "world", 1, 6},
      {"abcabc", "CA", 1, 2},
      {"abc", "", 1, 0},
      {"", "a", 0, 0},
      {"", "", 0, 0},
      {"abc", "abcd", 0, 0},
      {"a number", "numbers", 0, 0},
      {"12 and 12", "12", 1, 0},
  };
  for (const auto& c : cases) {
    int where = 0;
    EXPECT_EQ(FindPhrase(c.text, c.phrase, &where), c.found) << c.text << "/" << c.phrase;
    if (c.found) {
      EXPECT_EQ(where, c.where) << c.text << "/" << c.phrase;
    }
  }
}

// Marked facts: where each stands in its own text and in the problem text.
class FactSpans : public ScriptTest {
 protected:
  // Reads the problem text, then (after its "@p") the prompt into table 0:
  // the prompt's text and its table.
  SpanRecords Spans(const std::string& problem, const std::string& prompt, std::string* text) {
    Write("s", problem + "@p" + prompt + "@");
    static SpanRecords records;
    static std::string shown;
    records = SpanRecords{};
    pc::load([] {
      std::strcpy(DataDir, "A:\\ZOT");
      if (!LoadScript("s")) return;
      ReadSectionText(kProblemTextCell, '@');
      NextScriptChar(&ScriptCursor);  // "@p"
      NextScriptChar(&ScriptCursor);
      TextIndex = 0;
      char buffer[kSectionBytes];
      ReadSection(buffer, sizeof buffer, '@');
      shown = buffer;
      records = SpanTable[0];
      ReleaseScript();
    });
    pc::run();
    *text = shown;
    return records;
  }
};

TEST_F(FactSpans, PositionsInTheTextAndInTheProblem) {
  std::string text;
  const SpanRecords r = Spans("A number is 7 more than 12.", "The &hNUMBER&h and &h12&h.", &text);
  EXPECT_EQ(text, "The NUMBER and 12.");
  ASSERT_EQ(r.count, 2);
  EXPECT_EQ(r.quiet, 0);
  EXPECT_EQ(r.spans[0].text_position, 4);
  EXPECT_EQ(r.spans[0].problem_position, 2);
  EXPECT_EQ(r.spans[0].length, 6);
  EXPECT_EQ(r.spans[1].text_position, 15);
  EXPECT_EQ(r.spans[1].problem_position, 24);
  EXPECT_EQ(r.spans[1].length, 2);
  EXPECT_TRUE(FaultCodes().empty());
}

TEST_F(FactSpans, APhraseNotInTheProblemIsShownButNotCounted) {
  std::string text;
  const SpanRecords r = Spans("one two", "&hthree&h &htwo&h", &text);
  EXPECT_EQ(text, "three two");
  ASSERT_EQ(r.count, 1);
  EXPECT_EQ(r.spans[0].text_position, 6);
  EXPECT_EQ(r.spans[0].problem_position, 4);
  EXPECT_EQ(FaultCodes(), std::vector<int>{kFaultFactNotFound});
}

TEST_F(FactSpans, OnlyFourCount) {
  std::string text;
  const SpanRecords r = Spans("a b c d e", "&ha&h&hb&h&hc&h&hd&h&he&h", &text);
  EXPECT_EQ(text, "abcde");
  EXPECT_EQ(r.count, 4);
  EXPECT_EQ(r.spans[3].text_position, 3);
  EXPECT_EQ(r.spans[3].problem_position, 6);
}

TEST_F(FactSpans, QuietFactsAreLookedUpButNotWritten) {
  std::string text;
  const SpanRecords r = Spans("x is 7 more", "Find &q7 more&q here.", &text);
  EXPECT_EQ(text, "Find  here.");
  ASSERT_EQ(r.count, 1);
  EXPECT_EQ(r.quiet, 1);
  EXPECT_EQ(r.spans[0].problem_position, 5);
  EXPECT_EQ(r.spans[0].length, 6);
}

// A phrase over 20 characters is looked up by its first 20; its length
// counts them all.
TEST_F(FactSpans, LongPhraseIsLookedUpByItsFirstTwenty) {
  std::string text;
  const SpanRecords r =
      Spans("start abcdefghijklmnopqrst end", "&habcdefghijklmnopqrstuvwxyz&h", &text);
  ASSERT_EQ(r.count, 1);
  EXPECT_EQ(r.spans[0].problem_position, 6);
  EXPECT_EQ(r.spans[0].length, 26);
  EXPECT_EQ(FaultCodes(), std::vector<int>{kFaultPhraseTooLong});
}

// The printing escapes as a student sees them: "\n" starts a new line,
// "\f" and two digits move to that column of the current line.
TEST_F(MarkupTest, ShownTextsBreakLinesAndMoveToColumns) {
  Run("@jab\\f05cd\\nef\\f10g\\n\\nlast@i(0)|");
  EXPECT_EQ(Problem(), "ab   cd\nef        g\n\nlast\n\n");
}

}  // namespace

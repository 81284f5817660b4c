// Key scripts: what each kind of word becomes, and where faults are reported.
#include "frontends/headless/script.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "pc/host.h"
#include "pc/keycodes.h"

namespace {

using frontend::parse_script;
using frontend::ScriptError;
using frontend::Step;
using frontend::StepKind;

// Steps of a valid script, failing the test when it does not parse.
std::vector<Step> parse(const std::string& text) {
  // A failed parse is recorded but does not stop the caller, which still gets whatever steps there
  // are; callers that index the result therefore check its size with ASSERT_EQ first.
  std::vector<Step> steps;
  ScriptError error;
  EXPECT_TRUE(parse_script(text, steps, error)) << text << ": " << error.message;
  return steps;
}

TEST(Script, QuotedTextTypesEachCharacterWithItsScanCode) {
  auto steps = parse("\"bOb 1!\"");
  std::vector<uint16_t> keys;
  for (const Step& s : steps) keys.push_back(s.key);
  // Each key holds the scan code in its high byte and the character in its low byte. '1' (0x0231)
  // and '!' (0x0221) share scan code 0x02, since shift changes only the character.
  EXPECT_EQ(keys, (std::vector<uint16_t>{0x3062, 0x184F, 0x3062, 0x3920, 0x0231, 0x0221}));
}

TEST(Script, KeyNamesInAnyCase) {
  struct Case {
    const char* name;
    uint16_t code;
  } cases[] = {{"Enter", pc::kKeyEnter},         {"ESC", pc::kKeyEsc},     {"space", pc::kKeySpace},
               {"BackSpace", pc::kKeyBackspace}, {"del", pc::kKeyDel},     {"End", pc::kKeyEnd},
               {"left", pc::kKeyLeft},           {"Right", pc::kKeyRight}, {"UP", pc::kKeyUp},
               {"Down", pc::kKeyDown},           {"f1", pc::kKeyF1},       {"F8", pc::kKeyF8}};
  for (const Case& c : cases) {
    auto steps = parse(c.name);
    // An assertion, not an expectation, because steps[0] is read next and an empty result would be
    // read out of bounds.
    ASSERT_EQ(steps.size(), 1u) << c.name;
    EXPECT_EQ(steps[0].kind, StepKind::Key);
    EXPECT_EQ(steps[0].key, c.code) << c.name;
  }
}

// A bare number counts seconds and may have a fraction; a 't' or 'T' suffix counts sixtieths, so
// 30T is 30/60 of a second, or kTimerHz / 2 clocks. A wait of 0 still yields a step.
TEST(Script, WaitsInSecondsAndSixtieths) {
  struct Case {
    const char* text;
    uint64_t clocks;
  } cases[] = {
      {"wait 2", 2 * pc::kTimerHz},
      {"wait 50", 50 * pc::kTimerHz},
      {"wait 0", 0},
      {"wait 0.5", pc::kTimerHz / 2},
      {"wait 60t", pc::kTimerHz},
      {"wait 30T", pc::kTimerHz / 2},
  };
  for (const Case& c : cases) {
    auto steps = parse(c.text);
    ASSERT_EQ(steps.size(), 1u) << c.text;
    EXPECT_EQ(steps[0].kind, StepKind::Wait);
    EXPECT_EQ(steps[0].clocks, c.clocks) << c.text;
  }
}

TEST(Script, MixedScriptKeepsOrderLinesAndComments) {
  auto steps = parse(
      "# greeting\n"
      "\"a#\" Enter  # typed, then confirmed\n"
      "\n"
      "wait 1 screen-text out.txt\n"
      "screenshot \"my shot.png\"\n");
  // Two typed characters, Enter, the wait and the two captures make six; the comments and the
  // blank line add none.
  ASSERT_EQ(steps.size(), 6u);
  EXPECT_EQ(steps[0].key, 0x1E61);
  // Inside quotes '#' is a key to type; outside them it starts a comment that runs to the end of
  // its line.
  EXPECT_EQ(steps[1].key, 0x0423);
  EXPECT_EQ(steps[2].key, pc::kKeyEnter);
  EXPECT_EQ(steps[2].line, 2);
  EXPECT_EQ(steps[3].kind, StepKind::Wait);
  EXPECT_EQ(steps[3].line, 4);
  EXPECT_EQ(steps[4].kind, StepKind::ScreenText);
  EXPECT_EQ(steps[4].file, "out.txt");
  EXPECT_EQ(steps[5].kind, StepKind::Screenshot);
  EXPECT_EQ(steps[5].file, "my shot.png");
  EXPECT_EQ(steps[5].line, 5);
}

TEST(Script, EscapedQuoteAndEmptyScript) {
  // Without the C++ escaping the script reads "\"\\", so each backslash pair gives one key: a
  // quote, then a backslash.
  auto steps = parse("\"\\\"\\\\\"");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].key, 0x2822);
  EXPECT_EQ(steps[1].key, 0x2B5C);
  EXPECT_TRUE(parse("  # nothing\n\n").empty());
}

TEST(Script, DisksAreInsertedAndEjected) {
  // Drive letters are taken in either case and stored as capitals, and several commands may share
  // a line.
  auto steps = parse("insert A 2 eject b\ninsert d 12");
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].kind, StepKind::Insert);
  EXPECT_EQ(steps[0].drive, 'A');
  EXPECT_EQ(steps[0].disk, 2);
  EXPECT_EQ(steps[1].kind, StepKind::Eject);
  EXPECT_EQ(steps[1].drive, 'B');
  EXPECT_EQ(steps[2].drive, 'D');
  EXPECT_EQ(steps[2].disk, 12);
  EXPECT_EQ(steps[2].line, 2);
}

// Columns count from 1. A bad argument is reported where it stands, a missing one at its command,
// and an open quote at its opening mark. Arguments must be on the command's own line: in
// "Esc\nwait\n2" the 2 does not serve the wait.
TEST(Script, FaultsAreReportedWithTheirLineAndColumn) {
  struct Case {
    const char* text;
    int line, column;
    const char* message;
  } cases[] = {
      {"Enter\n  Enterr\n", 2, 3, "unknown word 'Enterr'"},
      {"\"bob\nEnter\n", 1, 1, "unterminated quote"},
      {"Enter\n\n Esc \"abc", 3, 6, "unterminated quote"},
      {"wait two", 1, 6, "bad number 'two'"},
      {"wait -1", 1, 6, "bad number '-1'"},
      {"wait 1.", 1, 6, "bad number '1.'"},
      {"wait 2x", 1, 6, "bad number '2x'"},
      {"wait 99999999999999999999", 1, 6, "bad number '99999999999999999999'"},
      {"wait \"2\"", 1, 6, "bad number \"2\""},
      {"Esc\nwait\n2", 2, 1, "'wait' needs a number"},
      {"screen-text", 1, 1, "'screen-text' needs a file name"},
      {"screenshot \"\"", 1, 12, "empty file name"},
      {"F9", 1, 1, "unknown word 'F9'"},
      {"WAIT 1", 1, 1, "unknown word 'WAIT'"},
      {"insert A", 1, 1, "'insert' needs a drive letter and a disk number"},
      {"insert E 1", 1, 8, "bad drive 'E' (A to D)"},
      {"insert A 0", 1, 10, "bad disk number '0'"},
      {"insert A two", 1, 10, "bad disk number 'two'"},
      {"eject\nA", 1, 1, "'eject' needs a drive letter"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a fault left by the case before cannot satisfy the checks.
    std::vector<Step> steps;
    ScriptError error;
    EXPECT_FALSE(parse_script(c.text, steps, error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_EQ(error.column, c.column) << c.text;
    EXPECT_EQ(error.message, c.message) << c.text;
  }
}

// The character that no key types is named, escaped, with its place in the
// text and the column it stands at.
TEST(Script, UntypableCharacterIsNamed) {
  struct Case {
    const char* text;
    int line, column;
    const char* message;
  } cases[] = {
      {"\n  \"caf\xc3\xa9\"", 2, 7, "no key types '\\xC3', character 4 of \"caf\\xC3\\xA9\""},
      {"\"tab\there\"", 1, 5, "no key types '\\x09', character 4 of \"tab\\x09here\""},
      {"\"a\\\"\\\\\x01\"", 1, 7, "no key types '\\x01', character 4 of \"a\"\\\\\\x01\""},
  };
  for (const Case& c : cases) {
    std::vector<Step> steps;
    ScriptError error;
    EXPECT_FALSE(parse_script(c.text, steps, error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_EQ(error.column, c.column) << c.text;
    EXPECT_EQ(error.message, c.message) << c.text;
  }
}

// Parsing stops at the first fault: a later one (here a quote left open)
// is not what is reported, and a long word is shown short and escaped.
TEST(Script, FirstFaultWinsAndExcerptsAreShortAndSafe) {
  std::vector<Step> steps;
  ScriptError error;
  EXPECT_FALSE(parse_script("Enter Entr\n\"open", steps, error));
  EXPECT_EQ(error.line, 1);
  EXPECT_EQ(error.message, "unknown word 'Entr'");

  std::string word(3000000, 'a');
  // The NUL shows that the word is handled by its length: read as a C string it would end after
  // one letter.
  word[1] = '\0';
  word[2] = '\x1b';
  EXPECT_FALSE(parse_script("Esc " + word, steps, error));
  EXPECT_EQ(error.column, 5);
  EXPECT_EQ(error.message, "unknown word 'a\\x00\\x1Baaaaaaaaaaaaaaaaaaaaa...'");
}

TEST(Script, ExcerptEscapesAndShortens) {
  EXPECT_EQ(frontend::escaped_excerpt("plain text"), "plain text");
  // A backslash is doubled so that typed text such as \x0A cannot be mistaken for an escaped byte.
  EXPECT_EQ(frontend::escaped_excerpt("a\\b\n\x7f\xff"), "a\\\\b\\x0A\\x7F\\xFF");
  // The limit counts characters of the input, and the dots come on top of it; a text of exactly
  // the limit gets none.
  EXPECT_EQ(frontend::escaped_excerpt("abcdef", 3), "abc...");
  EXPECT_EQ(frontend::escaped_excerpt("abc", 3), "abc");
}

// Reading scripts: a file up to the size limit, and clear refusals of what
// cannot be read or is too large.
TEST(Script, ReadingIsBoundedAndFailuresAreSaid) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "zot-script-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the pattern must be a writable string and dir may be
  // built only afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  const std::string full = (dir / "full.keys").string(), over = (dir / "over.keys").string();
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before it is read below.
  std::ofstream(full, std::ios::binary) << std::string(frontend::kMaxScriptBytes, ' ');
  std::ofstream(over, std::ios::binary) << std::string(frontend::kMaxScriptBytes + 1, ' ');

  std::string text, error;
  EXPECT_TRUE(frontend::read_script(full, text, error)) << error;
  EXPECT_EQ(text.size(), frontend::kMaxScriptBytes);
  EXPECT_FALSE(frontend::read_script(over, text, error));
  // The whole text is compared, so each call must replace the error string, not add to it.
  EXPECT_EQ(error, "key script " + over + " is larger than 1 MiB");
  EXPECT_FALSE(frontend::read_script(dir.string(), text, error));
  EXPECT_EQ(error, "cannot read key script " + dir.string() + ": Is a directory");
  EXPECT_FALSE(frontend::read_script((dir / "none").string(), text, error));
  EXPECT_NE(error.find("cannot read key script"), std::string::npos);
  // The device reports no useful size and never ends, so the limit has to hold while reading; a
  // check of the file size beforehand would not stop it.
  EXPECT_FALSE(frontend::read_script("/dev/zero", text, error));
  EXPECT_NE(error.find("larger than"), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace

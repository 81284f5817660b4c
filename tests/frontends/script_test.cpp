// Key scripts: what each kind of word becomes, and where faults are reported.
#include "frontends/headless/script.h"

#include <gtest/gtest.h>

#include "pc/host.h"

namespace {

using frontend::parse_script;
using frontend::ScriptError;
using frontend::Step;
using frontend::StepKind;

// Steps of a valid script, failing the test when it does not parse.
std::vector<Step> parse(const std::string& text) {
  std::vector<Step> steps;
  ScriptError error;
  EXPECT_TRUE(parse_script(text, steps, error)) << text << ": " << error.message;
  return steps;
}

TEST(Script, QuotedTextTypesEachCharacterWithItsScanCode) {
  auto steps = parse("\"bOb 1!\"");
  std::vector<uint16_t> keys;
  for (const Step& s : steps) keys.push_back(s.key);
  EXPECT_EQ(keys, (std::vector<uint16_t>{0x3062, 0x184F, 0x3062, 0x3920, 0x0231, 0x0221}));
}

TEST(Script, KeyNamesInAnyCase) {
  struct Case {
    const char* name;
    uint16_t code;
  } cases[] = {{"Enter", 0x1C0D}, {"ESC", 0x011B},  {"space", 0x3920}, {"BackSpace", 0x0E08},
               {"del", 0x5300},   {"End", 0x4F00},  {"left", 0x4B00},  {"Right", 0x4D00},
               {"UP", 0x4800},    {"Down", 0x5000}, {"f1", 0x3B00},    {"F8", 0x4200}};
  for (const Case& c : cases) {
    auto steps = parse(c.name);
    ASSERT_EQ(steps.size(), 1u) << c.name;
    EXPECT_EQ(steps[0].kind, StepKind::Key);
    EXPECT_EQ(steps[0].key, c.code) << c.name;
  }
}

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
  ASSERT_EQ(steps.size(), 6u);
  EXPECT_EQ(steps[0].key, 0x1E61);
  EXPECT_EQ(steps[1].key, 0x0423);
  EXPECT_EQ(steps[2].key, 0x1C0D);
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
  auto steps = parse("\"\\\"\\\\\"");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].key, 0x2822);
  EXPECT_EQ(steps[1].key, 0x2B5C);
  EXPECT_TRUE(parse("  # nothing\n\n").empty());
}

TEST(Script, FaultsAreReportedWithTheirLine) {
  struct Case {
    const char* text;
    int line;
    const char* words;  // part of the message
  } cases[] = {
      {"Enter\nEnterr\n", 2, "unknown word 'Enterr'"},
      {"\"bob\nEnter\n", 1, "unterminated quote"},
      {"Enter\n\n\"abc", 3, "unterminated quote"},
      {"wait two", 1, "bad number 'two'"},
      {"wait -1", 1, "bad number"},
      {"wait 1.", 1, "bad number"},
      {"wait 2x", 1, "bad number"},
      {"wait 99999999999999999999", 1, "bad number"},
      {"wait \"2\"", 1, "bad number"},
      {"Esc\nwait\n2", 2, "needs a number"},
      {"screen-text", 1, "needs a file name"},
      {"screenshot \"\"", 1, "empty file name"},
      {"\n\"caf\xc3\xa9\"", 2, "no key types"},
      {"\"tab\there\"", 1, "no key types"},
      {"F9", 1, "unknown word"},
      {"WAIT 1", 1, "unknown word"},
  };
  for (const Case& c : cases) {
    std::vector<Step> steps;
    ScriptError error;
    EXPECT_FALSE(parse_script(c.text, steps, error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_NE(error.message.find(c.words), std::string::npos) << c.text << ": " << error.message;
  }
}

}  // namespace

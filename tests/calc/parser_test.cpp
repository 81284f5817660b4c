// The parser: what texts become, and every error it raises.
#include "calc/parser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "calc/calc.h"
#include "flow/program.h"
#include "machine/dataseg.h"
#include "memory/partition.h"
#include "pc/host.h"

namespace {

// Checks what the parser makes of a text: the values on both sides of the equals sign, whether it
// holds an operation, which letter it uses and which error stops it. Parse turns either outcome
// into one string, so values and errors are compared the same way. The parser reports through the
// globals Parsed, VariableLetter and SecondLetter, which Parse clears or reads around each call.
// The remaining tests push the fixed storage, the number range and the memory partition to their
// limits.
class ParserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::power_on(pc::Config{});
    ResetProgram();
  }

  // Parses with no letter demanded; the four parts as "lc lk rc rk".
  static std::string Parse(const char* text, int16_t* ops = nullptr) {
    // Letters left by an earlier text would be demanded of this one, so both are cleared first.
    VariableLetter = SecondLetter = 0;
    int16_t flag = -1;
    const int e = eqparse(text, &flag);
    if (ops) *ops = flag;
    // On an error only the code is returned; Parsed is not read.
    if (e != 0) return "error " + std::to_string(e);
    auto f = [](Fraction x) { return std::to_string(x.num) + "/" + std::to_string(x.den); };
    // For 3x-5=10 this gives "3/1 -5/1 0/1 10/1": letter term and constant of the left side, then
    // those of the right. A text without an equals sign leaves the last two at 0/1.
    return f(Parsed.lc) + " " + f(Parsed.lk) + " " + f(Parsed.rc) + " " + f(Parsed.rk);
  }
};

struct ParseCase {
  const char* text;
  const char* parts;  // or "error N"
  int ops;            // -1: not checked
};

TEST_F(ParserTest, Values) {
  // Decimals are cut, not rounded, after four places: 1.23456 becomes 12345/10000, or 2469/2000.
  // From a whole part of 214741 on only three places are kept. Mixed numbers and plain fractions
  // count as no operation, but products written side by side do. In x/2 1/3 the 2 is already a
  // divisor, so the text is read from left to right as x/2 times 1/3.
  const ParseCase cases[] = {
      {"3x-5=10", "3/1 -5/1 0/1 10/1", 1},
      {"2(x+3)=4x", "2/1 6/1 4/1 0/1", 1},
      {"-x=4", "-1/1 0/1 0/1 4/1", 0},
      {"(((x)))=2", "1/1 0/1 0/1 2/1", 0},
      {"-(x+1)=2", "-1/1 -1/1 0/1 2/1", 1},
      {"5x", "5/1 0/1 0/1 0/1", 1},
      {"x/2+1/3=5/6", "1/2 1/3 0/1 5/6", 1},
      {"1.5x=3", "3/2 0/1 0/1 3/1", 1},
      {"1,000x=2", "1000/1 0/1 0/1 2/1", 1},
      {"123,456=x", "0/1 123456/1 1/1 0/1", 0},
      {"12,345,678=x", "0/1 12345678/1 1/1 0/1", 0},
      {"1.23456x=1", "2469/2000 0/1 0/1 1/1", 1},
      {"1.1234567=x", "0/1 5617/5000 1/1 0/1", 0},
      {"214741.12345=x", "0/1 214741123/1000 1/1 0/1", 0},
      {"214740.12345=x", "0/1 1073700617/5000 1/1 0/1", 0},
      {".5=x", "0/1 1/2 1/1 0/1", 0},
      {"2x*3=6", "6/1 0/1 0/1 6/1", 1},
      {"6/-2", "0/1 -3/1 0/1 0/1", 1},
      {"6*-2", "0/1 -12/1 0/1 0/1", 1},
      {"2*(3)", "0/1 6/1 0/1 0/1", 1},
      {"2(3)", "0/1 6/1 0/1 0/1", 1},
      {"x=*(5)", "1/1 0/1 0/1 5/1", 0},
      {"2 3", "0/1 6/1 0/1 0/1", 1},
      {"x2", "2/1 0/1 0/1 0/1", 1},
      {"5-2", "0/1 3/1 0/1 0/1", 1},
      {"+5=+x", "0/1 5/1 1/1 0/1", 0},
      {"0000001=x", "0/1 1/1 1/1 0/1", 0},
      {"2147483647=x", "0/1 2147483647/1 1/1 0/1", 0},
      // A whole number, one blank and a proper fraction: a mixed number.
      {"x=2 1/3", "1/1 0/1 0/1 7/3", 0},
      {"-3 1/2=x", "0/1 -7/2 1/1 0/1", 0},
      {"1 2/97x=1", "99/97 0/1 0/1 1/1", 1},
      {"x=-1 1,000/1,001", "1/1 0/1 0/1 -2001/1001", 0},
      // Other numbers side by side multiply.
      {"2 4/3", "0/1 8/3 0/1 0/1", 1},
      {"2  1/3", "0/1 2/3 0/1 0/1", 1},
      {"x/2 1/3=1", "1/6 0/1 0/1 1/1", 1},
      {"0.5 1/2", "0/1 1/4 0/1 0/1", 1},
      {"2 1/3.5", "0/1 4/7 0/1 0/1", 1},
      {"2 1/3/2", "0/1 1/3 0/1 0/1", 1},
      {"x/(-2)=-x/2", "-1/2 0/1 -1/2 0/1", 1},
      {"-(-5)", "0/1 5/1 0/1 0/1", 0},
      {"x(2)(3)=1", "6/1 0/1 0/1 1/1", 1},
  };
  for (const ParseCase& c : cases) {
    int16_t ops;
    EXPECT_EQ(Parse(c.text, &ops), c.parts) << c.text;
    if (c.ops >= 0) {
      EXPECT_EQ(ops, c.ops) << c.text;
    }
  }
}

TEST_F(ParserTest, Letters) {
  Parse("5-2");
  EXPECT_EQ(VariableLetter, 0);
  Parse("3y=1");
  EXPECT_EQ(VariableLetter, 'y');
  // A letter already set is demanded of the text.
  VariableLetter = 'x';
  SecondLetter = 0;
  // Calls eqparse directly because Parse would clear the demanded letter and accept the text. The
  // null pointer shows that a caller may decline the operation flag.
  EXPECT_EQ(eqparse("3y=1", nullptr), kCalcTwoVariables);
  EXPECT_EQ(SecondLetter, 'y');
}

TEST_F(ParserTest, Errors) {
  // Upper and lower case count as different letters. 6/(2-2) fails only once the group has been
  // worked out. A number of eleven digits is refused even when its value is small, as 00000000001
  // shows.
  const ParseCase cases[] = {
      {"x=y", "error 2", -1},         {"X=x", "error 2", -1},       {"$5", "error 3", -1},
      {"x@2", "error 3", -1},         {"x#2", "error 3", -1},       {"x!2", "error 3", -1},
      {"x=\xe9", "error 3", -1},      {"x=2,3", "error 7", -1},     {"5=", "error 5", -1},
      {"=5", "error 5", -1},          {"x+", "error 5", -1},        {"3--2", "error 5", -1},
      {"()", "error 5", -1},          {"", "error 5", -1},          {"1.2.3=x", "error 5", -1},
      {"6/0", "error 6", -1},         {"6/(2-2)", "error 6", -1},   {"x/0=1", "error 6", -1},
      {"1,00x=2", "error 7", -1},     {",5=x", "error 7", -1},      {"1,0000=x", "error 7", -1},
      {"x=1=2", "error 8", -1},       {"2147483648=x", "error 9", -1},
      {"00000000001=x", "error 9", -1}, {"2.5 12345678901", "error 9", -1}, {"x*x=1", "error 10", -1},    {"x/x=1", "error 10", -1},
      {"6/(x+1)=2", "error 10", -1},  {"x(x+1)", "error 10", -1},
  };
  for (const ParseCase& c : cases) EXPECT_EQ(Parse(c.text), c.parts) << c.text;
}

// Every text that the 40-character line holds fits the work buffer and the
// stacks, however its signs and groups are nested; longer texts are refused.
TEST_F(ParserTest, LimitsOfTheFixedStorage) {
  // 18 + 1 + 18 = 37 characters, with all the groups open at once.
  const std::string parens37 = std::string(18, '(') + "5" + std::string(18, ')');
  EXPECT_EQ(Parse(parens37.c_str()), "0/1 5/1 0/1 0/1");
  EXPECT_EQ(Parse("1+(2+(3+(4+(5+(6+(7+(8+(9+x))))))))=1"), "1/1 45/1 0/1 1/1");
  EXPECT_EQ(Parse("2(2(2(2(2(2(2(2(2(2(2(2(x))))))))))))"), "4096/1 0/1 0/1 0/1");
  EXPECT_EQ(Parse("-1-1-1-1-1-1-1-1-1-1-1-1-1-1-1-1-1-1-1"), "0/1 -19/1 0/1 0/1");
  EXPECT_EQ(Parse("-(x-3)-(2x-5)-(x-1)=-(4-x)-(5-x)"), "-4/1 9/1 2/1 -9/1");
  EXPECT_EQ(Parse("-(-(-(-(-(-(-(-(-(-(-(-(-x))))))))))))"), "-1/1 0/1 0/1 0/1");
  EXPECT_EQ(Parse("-1-1-1-1-1-1-1-1-1-1-1-1-1-1-1-1-1-1-1-1"), "0/1 -20/1 0/1 0/1");  // 40
  // 41 characters. Error 18 rather than the 9 for too many digits shows that the length is judged
  // first.
  EXPECT_EQ(Parse("12345678901234567890123456789012345678901"), "error 18");
  const std::string long_text(10000, '1');
  EXPECT_EQ(Parse(long_text.c_str()), "error 18");
}

TEST_F(ParserTest, OverflowIsReportedNotWrapped) {
  // Error 16 is for results, where error 9 is for a single number typed too large. The third text
  // would end at 999999, but an intermediate product does not fit and that is enough to fail. The
  // last one, 2146997853, stays just below the 32-bit limit.
  const ParseCase cases[] = {
      {"999999*999999*999999=x", "error 16", -1},
      {"x/999999/999999/999999=1", "error 16", -1},
      {"999999*999999*999999/999999/999999=x", "error 16", -1},
      {".9999x*.9999*.9999*.9999*.9999*.9999", "error 16", -1},
      {"999999*2147=x", "0/1 2146997853/1 1/1 0/1", 0 + 1},
  };
  for (const ParseCase& c : cases) EXPECT_EQ(Parse(c.text), c.parts) << c.text;
}

// The value stack's two blocks come from the partition; with no room left
// the parse ends with "Out of Memory" and holds nothing afterwards.
TEST_F(ParserTest, OutOfMemory) {
  uint16_t cell = kSpareCellsOffset, one_block = 0;
  // Fills the partition with ever smaller blocks, moving to the next size when one no longer fits.
  // Each block gets its own two-byte cell, and one_block remembers the last cell holding 128
  // bytes.
  for (uint16_t size : {uint16_t(8192), uint16_t(1024), uint16_t(128), uint16_t(16)}) {
    while (r_palloc(cell, size) != 0) {
      if (size == 128) one_block = cell;
      cell = uint16_t(cell + 2);
    }
  }
  EXPECT_EQ(Parse("3x-5=10"), "error 15");
  // Room for one block: the first is taken, then given back.
  ASSERT_NE(one_block, 0);
  FreeHeld(one_block);
  EXPECT_EQ(Parse("3x-5=10"), "error 15");
  // Succeeds only if the failed parse gave its first block back, since the hole just opened is the
  // only room for 104 bytes.
  EXPECT_NE(r_palloc(one_block, 104), 0);
  FreeHeld(one_block);
  // The cell variable was not advanced after the last refusal, so it marks the end of the cells in
  // use.
  for (uint16_t c = kSpareCellsOffset; c < cell; c = uint16_t(c + 2)) FreeHeld(c);
  EXPECT_EQ(Parse("3x-5=10"), "3/1 -5/1 0/1 10/1");
  R_PCHECK();
}

TEST_F(ParserTest, Messages) {
  EXPECT_STREQ(eqmessage(6), "   Divide By Zero");
  EXPECT_STREQ(eqmessage(17), "   ---- Stack has been Blown Up ----");
  // Codes outside the table, below or above, share one default text.
  EXPECT_STREQ(eqmessage(0), "-Not a Valid Expression-");
  EXPECT_STREQ(eqmessage(99), "-Not a Valid Expression-");
  for (int code = 1; code <= kCalcErrorCount; ++code) EXPECT_STRNE(eqmessage(code), "") << code;
}

}  // namespace

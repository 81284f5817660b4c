/*
 * Checks the number and text formatters, the random generator and the small string helpers by
 * calling them directly, with no program loaded. A formatter writes at the pointer it is given and
 * returns the position after its last character, so calls can be chained and the caller adds any
 * terminator. The random tests set the clock first and then reset the generator, since the next
 * rnd() call takes its seed from the clock.
 */
#include "machine/format.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "machine/clock.h"
#include "machine/random.h"
#include "machine/strings.h"

namespace {

// Runs a formatter into a buffer and returns exactly what it wrote.
std::string Format(const std::function<char*(char*)>& write) {
  char buffer[32];
  // The filler makes a returned end that lies too far on show up as '#' in the result.
  std::fill(std::begin(buffer), std::end(buffer), '#');
  char* end = write(buffer);
  return std::string(buffer, end);
}

struct Case {
  const char* name;
  std::function<char*(char*)> write;
  const char* expected;
};

// A positive width pads with blanks, a negative one with zeros, and fmtint, fmtlong, fmthex and
// fmtstr take 0 as the value's own length. The sign uses up a place: -12 at width -5 leaves four
// digits, "-0012". When the width is too small, numbers keep their last digits (12345 at 3 gives
// "345") but strings keep their first characters. fmtdigits takes its width literally, so 0 writes
// nothing.
TEST(Format, WidthsSignsAndBases) {
  const Case cases[] = {
      {"int -12 w5", [](char* b) { return fmtint(b, -12, 5); }, "  -12"},
      {"int -12 w-5", [](char* b) { return fmtint(b, -12, -5); }, "-0012"},
      {"int -12 w0", [](char* b) { return fmtint(b, -12, 0); }, "-12"},
      {"int 0 w3", [](char* b) { return fmtint(b, 0, 3); }, "  0"},
      {"int 0 w0", [](char* b) { return fmtint(b, 0, 0); }, "0"},
      {"int 12345 w3 loses digits", [](char* b) { return fmtint(b, 12345, 3); }, "345"},
      {"int min w0", [](char* b) { return fmtint(b, -32768, 0); }, "-32768"},
      {"int 7 w-3", [](char* b) { return fmtint(b, 7, -3); }, "007"},
      {"long min w0", [](char* b) { return fmtlong(b, INT32_MIN, 0); }, "-2147483648"},
      {"long -5 w4", [](char* b) { return fmtlong(b, -5, 4); }, "  -5"},
      {"long 123456 w-8", [](char* b) { return fmtlong(b, 123456, -8); }, "00123456"},
      {"hex 1948 w-4", [](char* b) { return fmthex(b, 0x1948, -4); }, "1948"},
      {"hex 10 w2", [](char* b) { return fmthex(b, 10, 2); }, " A"},
      {"hex FFFF w0", [](char* b) { return fmthex(b, 0xFFFF, 0); }, "FFFF"},
      {"oct 8 w3", [](char* b) { return fmtoct(b, 8, 3); }, " 10"},
      {"dec 0 w-2", [](char* b) { return fmtdec(b, 0, -2); }, "00"},
      {"digits keep the last", [](char* b) { return fmtdigits(b, 1234, 2, 10); }, "34"},
      {"digits w0 writes nothing", [](char* b) { return fmtdigits(b, 1234, 0, 10); }, ""},
      {"binary", [](char* b) { return fmtunsigned(b, 5, -4, 2); }, "0101"},
      {"pad", [](char* b) { return fmtpad(b, 'x', 3); }, "  x"},
      {"pad none", [](char* b) { return fmtpad(b, 'x', 0); }, ""},
      {"str right-aligned", [](char* b) { return fmtstr(b, "abc", 5); }, "  abc"},
      {"str cut", [](char* b) { return fmtstr(b, "abcdef", 3); }, "abc"},
      {"str own width", [](char* b) { return fmtstr(b, "ab", 0); }, "ab"},
  };
  for (const Case& c : cases) EXPECT_EQ(Format(c.write), c.expected) << c.name;
}

TEST(Format, CallsChainAndWriteNoTerminator) {
  char buffer[16];
  std::fill(std::begin(buffer), std::end(buffer), '#');
  char* p = fmtint(buffer, 42, 0);
  *p++ = '/';
  p = fmthex(p, 0xBEEF, -4);
  EXPECT_EQ(std::string(buffer, p), "42/BEEF");
  // The filler right after the text is untouched, so neither call wrote a terminator there.
  EXPECT_EQ(*p, '#');
}

// The first call seeds from the clock's low 16 bits; from a known clock the
// choices follow a known sequence.
TEST(Random, KnownSequencesFromAKnownClock) {
  // The last two clocks differ only above bit 15, so they must give the same sequence.
  struct Sequence {
    uint32_t clock;
    uint16_t n;
    std::vector<uint16_t> first;
  } cases[] = {
      {0, 2, {0, 1, 1, 1, 1, 0, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1}},
      {7, 6, {1, 3, 2, 4, 2, 5, 4, 4, 4, 3, 5, 0}},
      {0x5678, 1000, {662, 9, 992, 770, 614, 548, 638, 724}},
      {0x12345678, 1000, {662, 9, 992, 770, 614, 548, 638, 724}},
  };
  for (const Sequence& c : cases) {
    clockset(&c.clock);
    // Without this the generator would carry on from the previous case instead of seeding from the
    // clock just set.
    ResetRandom();
    std::vector<uint16_t> got;
    for (size_t i = 0; i < c.first.size(); ++i) got.push_back(rnd(c.n));
    EXPECT_EQ(got, c.first) << "clock " << c.clock << ", n " << c.n;
  }
}

TEST(Random, StaysBelowNAndRepeatsAfterReset) {
  const uint32_t start = 1234;
  clockset(&start);
  // The values are int so that the comparison with v, which is promoted to int, has no sign
  // mismatch. With n = 1 the one possible result is 0.
  for (const int n : {1, 3, 4, 255, 256, 1000, 65535}) {
    ResetRandom();
    uint16_t first[50];
    for (auto& v : first) {
      v = rnd(uint16_t(n));
      ASSERT_LT(v, n);
    }
    // The clock has not moved since clockset, so the second seed equals the first.
    ResetRandom();
    for (auto v : first) ASSERT_EQ(rnd(uint16_t(n)), v);
  }
  // No value lies below 0, so n = 0 is a case of its own and gives 0.
  EXPECT_EQ(rnd(0), 0);
}

TEST(Strings, EqualityAndUpperCase) {
  EXPECT_EQ(streq("bob", "bob"), 1);
  EXPECT_EQ(streq("bob", "Bob"), 0);
  EXPECT_EQ(streq("", ""), 1);
  EXPECT_EQ(upcase('b'), 'B');
  EXPECT_EQ(upcase('Z'), 'Z');
  // '{' comes right after 'z' in ASCII, so it tests the upper end of the range. E9h is negative
  // where char is signed and must also come back unchanged.
  EXPECT_EQ(upcase('{'), '{');
  EXPECT_EQ(upcase(char(0xE9)), char(0xE9));
}

}  // namespace

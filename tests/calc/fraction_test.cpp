// Reduction, arithmetic and rendering of the calculator's fractions.
#include "calc/fraction.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "calc/calc.h"
#include "flow/program.h"
#include "pc/host.h"

namespace {

// Checks the calculator's fractions from factor lists through reduction and arithmetic to the text
// shown. Most tests loop over a table of inputs and expected results and name the failing case in
// the message. Every test starts from a freshly powered-on machine and a reset program. Rendering
// depends on the global FractionMode as well as on the fraction, so the mode has to be set before
// each fractext call.
class FractionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::power_on(pc::Config{});
    ResetProgram();
  }
};

// Sets FractionMode and leaves it set, so a later direct call to fractext would inherit the mode.
std::string Text(int32_t num, int32_t den, int mode) {
  FractionMode = int16_t(mode);
  return fractext(Fraction{num, den});
}

// Joins the entries up to and including the 0 that ends the list, so 12 gives "2,2,3,1,0". The
// loop has no other bound and relies on that 0 being there.
std::string Factors(int64_t n) {
  FactorList list;
  fracfactor(n, list);
  std::string s;
  for (int i = 0;; ++i) {
    s += std::to_string(list.entry[i]);
    if (list.entry[i] == 0) break;
    s += ',';
  }
  return s;
}

TEST_F(FractionTest, FactorLists) {
  EXPECT_EQ(Factors(12), "2,2,3,1,0");
  EXPECT_EQ(Factors(-6), "-1,2,3,1,0");
  EXPECT_EQ(Factors(1), "1,0");
  EXPECT_EQ(Factors(0), "0");
  EXPECT_EQ(Factors(674), "2,337,1,0");
  EXPECT_EQ(Factors(331), "331,1,0");
  EXPECT_EQ(Factors(337 * 337), "113569,1,0");  // a composite cofactor stays whole
  // Values whose lists are longer than a 32-entry list would hold.
  EXPECT_EQ(Factors(-(int64_t(1) << 30)).size(), std::string("-1,").size() + 30 * 2 + 3);
  // The magnitude of INT64_MIN does not fit in int64_t, so this covers the sign handling at the
  // edge; only the start of the list is compared.
  EXPECT_EQ(Factors(INT64_MIN).substr(0, 5), "-1,2,");
}

TEST_F(FractionTest, Reduce) {
  struct Case {
    int64_t num, den;
    int32_t want_num, want_den;
  };
  // The sign ends up on the numerator and zero becomes 0/1. 337/674 reduces because 337 is an
  // entry in the list of 674, but 113569 stays a single entry, so 113569/337 keeps its common
  // factor. The last case has a numerator beyond 32 bits that fits once the 4 is cancelled.
  const Case cases[] = {
      {6, 8, 3, 4},
      {-6, 8, -3, 4},
      {6, -8, -3, 4},
      {-4, -6, 2, 3},
      {0, 5, 0, 1},
      {337, 674, 1, 2},
      {337 * 337, 337, 337 * 337, 337},
      {10, 10, 1, 1},
      {-7, -7, 1, 1},
      {1000, 10000, 1, 10},
      {INT32_MAX, 1, INT32_MAX, 1},
      {int64_t(INT32_MAX) * 4, 4, INT32_MAX, 1},
  };
  for (const Case& c : cases) {
    Fraction f;
    EXPECT_EQ(fracreduce(c.num, c.den, f), kFracOk) << c.num << "/" << c.den;
    EXPECT_EQ(f.num, c.want_num) << c.num << "/" << c.den;
    EXPECT_EQ(f.den, c.want_den) << c.num << "/" << c.den;
  }
}

TEST_F(FractionTest, ReduceRefusesWhatDoesNotFitAndZeroDenominators) {
  // Starts as 5/5 so that the zero checked below proves a refusal overwrites the result.
  Fraction f{5, 5};
  EXPECT_EQ(fracreduce(int64_t(INT32_MAX) + 1, 1, f), kFracTooLarge);
  EXPECT_EQ(f.num, 0);
  EXPECT_EQ(fracreduce(INT32_MIN, 1, f), kFracTooLarge);  // could not be negated
  EXPECT_EQ(fracreduce(1, int64_t(1) << 40, f), kFracTooLarge);
  // Both parts are far outside 32 bits, yet the quotient is 1: the range applies to the reduced
  // fraction, not to the input.
  EXPECT_EQ(fracreduce(INT64_MIN, INT64_MIN, f), kFracOk);
  EXPECT_EQ(f.num, 1);
  EXPECT_EQ(fracreduce(3, 0, f), kFracDivideByZero);
  EXPECT_EQ(f.num, 0);
  EXPECT_EQ(f.den, 1);
}

TEST_F(FractionTest, Operations) {
  Fraction r;
  ASSERT_EQ(fracsub({1, 2}, {1, 3}, r), kFracOk);
  EXPECT_EQ(r.num, 1);
  EXPECT_EQ(r.den, 6);
  ASSERT_EQ(fracmul({2, 3}, {-9, 4}, r), kFracOk);
  EXPECT_EQ(r.num, -3);
  EXPECT_EQ(r.den, 2);
  ASSERT_EQ(fracdiv({-6, 1}, {-2, 1}, r), kFracOk);
  EXPECT_EQ(r.num, 3);
  EXPECT_EQ(r.den, 1);
  ASSERT_EQ(fracdiv({1, 2}, {1, 2}, r), kFracOk);
  EXPECT_EQ(r.num, 1);
  EXPECT_EQ(r.den, 1);
  // Overflowing parts are reported, not wrapped.
  EXPECT_EQ(fracmul({INT32_MAX, 1}, {2, 1}, r), kFracTooLarge);
  EXPECT_EQ(fracsub({INT32_MAX, 1}, {-INT32_MAX, 1}, r), kFracTooLarge);
  EXPECT_EQ(fracdiv({INT32_MAX, 1}, {1, 3}, r), kFracTooLarge);
  EXPECT_EQ(fracdiv({1, 1}, {0, 1}, r), kFracDivideByZero);
  // The same value in two forms compares equal.
  EXPECT_TRUE(fracequal({337 * 337, 337}, {337, 1}));
  EXPECT_FALSE(fracequal({1, 3}, {-1, 3}));
  EXPECT_TRUE(fracsame(0, 5, 0, -7));
  // Both fractions equal INT32_MAX/3, but their cross products exceed the signed 64-bit range, so
  // a plain 64-bit cross multiplication would not do. The next line changes only the last
  // denominator and must differ.
  EXPECT_TRUE(fracsame(int64_t(INT32_MAX) * INT32_MAX, int64_t(INT32_MAX) * 3, INT32_MAX, 3));
  EXPECT_FALSE(fracsame(int64_t(INT32_MAX) * INT32_MAX, int64_t(INT32_MAX) * 3, INT32_MAX, 4));
}

// The forms written back into an answer cell read back as the same value.
TEST_F(FractionTest, ExactRendering) {
  struct Case {
    int32_t num, den;
    const char* exact;
    const char* improper;
  };
  // Exact mode gives a decimal only if it ends within four places: 1/16 is 0.0625, but 1/32 would
  // need five and stays a fraction. 4294961/16 is 268435.0625, four places on a whole part where
  // only three are read back, so it becomes a mixed number.
  const Case cases[] = {
      {7, 2, "3.5", "7/2"},           {-7, 2, "-3.5", "-7/2"},
      {7, 3, "2 1/3", "7/3"},         {-2, 3, "-2/3", "-2/3"},
      {1, 16, "0.0625", "1/16"},      {1, 32, "1/32", "1/32"},
      {3, 10000, "0.0003", "3/10000"}, {1000001, 16, "62500.0625", "1000001/16"},
      {4294961, 16, "268435 1/16", "4294961/16"},  // above 214,740: three places read back
      {858993, 4, "214748.25", "858993/4"},
  };
  for (const Case& c : cases) {
    FractionMode = kExactMode;
    EXPECT_STREQ(fractext({c.num, c.den}), c.exact) << c.num << "/" << c.den;
    FractionMode = kImproperMode;
    EXPECT_STREQ(fractext({c.num, c.den}), c.improper) << c.num << "/" << c.den;
  }
}

TEST_F(FractionTest, DecimalRendering) {
  struct Case {
    int32_t num, den;
    const char* want;
  };
  // Mode 0 rounds to three places and drops trailing zeros: 7499/2500 is 2.9996 and shows as 3.
  // The switch to a fraction lies at 0.0005: 1/2000 still rounds up to 0.001, while 1/3000 would
  // round to 0.
  const Case cases[] = {
      {5, 1, "5"},
      {-5, 1, "-5"},
      {-7, 2, "-3.5"},
      {7, 2, "3.5"},
      {1, 3, "0.333"},
      {2, 3, "0.667"},
      {1, 8, "0.125"},
      {3, 1000, "0.003"},
      {1, 2000, "0.001"},
      {1, 16, "0.063"},
      {1, 20, "0.05"},
      {7499, 2500, "3"},
      {2499, 2500, "1"},
      // What would round to 0 is shown as a fraction, never as 0 or -0.
      {1, 3000, "1/3000"},
      {-1, 3000, "-1/3000"},
      {1, 10000, "1/10000"},
      {1, 1999, "0.001"},
      // Large denominators round correctly too.
      {1, 2147483647, "1/2147483647"},
      {2147483646, 2147483647, "1"},
      {1073741823, 2147483647, "0.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.num, c.den, 0), c.want) << c.num << "/" << c.den;
}

TEST_F(FractionTest, FractionRendering) {
  struct Case {
    int32_t num, den;
    const char* want;
  };
  // Mode 1 splits off the whole part, and one leading minus covers both parts: -7/2 is -3 1/2,
  // meaning -(3 + 1/2).
  const Case cases[] = {
      {3, 4, "3/4"},
      {7, 2, "3 1/2"},
      {-7, 2, "-3 1/2"},
      {5, 1, "5"},
      {1, 3, "1/3"},
      {-2147483646, 2147483647, "-2147483646/2147483647"},
      {2147483647, 2, "1073741823 1/2"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.num, c.den, 1), c.want) << c.num << "/" << c.den;
}

}  // namespace

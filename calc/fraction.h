// Exact numbers of the calculator: fractions of two 32-bit integers, kept in
// lowest terms by cancelling common prime factors, rendered as decimals with
// three places or as mixed fractions.
#pragma once

#include <cstdint>

struct Fraction {
  int32_t num;
  int32_t den;
};

// Status of a fraction operation: 0, or the calculator error it ran into.
constexpr int kFracOk = 0;
constexpr int kFracDivideByZero = 6;
constexpr int kFracTooLarge = 16;

// 1 for fraction rendering, 0 for decimal rendering with three places.
// Decimal rendering never shows a non-zero number as 0: what would round to
// it is shown as a fraction. The two further modes write a number that
// reads back as the same value: kExactMode a decimal when it has at most
// four places, else a mixed number; kImproperMode a fraction "7/3".
extern int16_t FractionMode;
constexpr int16_t kExactMode = 2;
constexpr int16_t kImproperMode = 3;
constexpr int32_t kDecimalScale = 1000;

// Primes 2 to 331 in ascending order, then the end mark 1.
constexpr int kSmallPrimeCount = 67;
extern const uint16_t SmallPrimes[kSmallPrimeCount + 1];

// A factor list: -1 for a negative value, its prime factors up to 331 in
// ascending order, at most one larger cofactor kept whole, then 1 and 0.
// Large enough for any 64-bit value (63 factors of 2 plus the marks).
constexpr int kFactorListSize = 68;
struct FactorList {
  int64_t entry[kFactorListSize];
};
void fracfactor(int64_t n, FactorList& list);

// Reduces num/den into out (denominator positive). A numerator or
// denominator may come from a wide product; the result must fit 32 bits with
// room to negate, else kFracTooLarge. A zero denominator shows "Divide by 0"
// in the steps window and gives kFracDivideByZero. out is 0/1 on failure.
int fracreduce(int64_t num, int64_t den, Fraction& out);

// a - b, a * b and a / b, each reduced (the quotient by cancelling across
// before multiplying). Same statuses as fracreduce.
int fracsub(Fraction a, Fraction b, Fraction& out);
int fracmul(Fraction a, Fraction b, Fraction& out);
int fracdiv(Fraction a, Fraction b, Fraction& out);

// Products and sums of parts, formed wide: false when even 64 bits overflow.
bool fracwidemul(int64_t a, int64_t b, int64_t& out);
bool fracwideadd(int64_t a, int64_t b, int64_t& out);

// 1 when n1/d1 and n2/d2 are the same number, whether or not they are in
// lowest terms (denominators non-zero).
int fracsame(int64_t n1, int64_t d1, int64_t n2, int64_t d2);
inline int fracequal(Fraction a, Fraction b) {
  return fracsame(a.num, a.den, b.num, b.den);
}

// The text of a reduced, non-zero fraction in the current FractionMode,
// written into the number text buffer and returned (NUL-terminated).
constexpr int kNumberTextSize = 40;
extern char NumberText[kNumberTextSize];
const char* fractext(Fraction f);

void ResetFractions();

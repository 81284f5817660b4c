// Reduction and arithmetic of the calculator's fractions. Parts are 32-bit,
// but products and sums are formed in 64 bits and checked, so a value that
// does not fit is reported instead of wrapping round to a wrong answer.
#include "calc/fraction.h"

#include <cstdint>

#include "calc/calcwin.h"
#include "screen/windows.h"

int16_t FractionMode;

const uint16_t SmallPrimes[kSmallPrimeCount + 1] = {
    2,   3,   5,   7,   11,  13,  17,  19,  23,  29,  31,  37,  41,  43,  47,  53,  59,
    61,  67,  71,  73,  79,  83,  89,  97,  101, 103, 107, 109, 113, 127, 131, 137, 139,
    149, 151, 157, 163, 167, 173, 179, 181, 191, 193, 197, 199, 211, 223, 227, 229, 233,
    239, 241, 251, 257, 263, 269, 271, 277, 281, 283, 293, 307, 311, 313, 317, 331, 1};

namespace {

constexpr int64_t kPartLimit = INT32_MAX;  // parts stay within +-(2^31 - 1)

// Magnitude of a 64-bit value, defined for the most negative one too.
uint64_t Magnitude(int64_t v) {
  return v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
}

}  // namespace

// Trial division by the table's primes; once a prime's square passes what
// is left, the rest is a single prime (or 1), which is the same entry the
// full walk through the table would add.
void fracfactor(int64_t n, FactorList& list) {
  int k = 0;
  if (n == 0) {
    list.entry[0] = 0;
    return;
  }
  if (n < 0) list.entry[k++] = -1;
  uint64_t m = Magnitude(n);
  for (int i = 0; i < kSmallPrimeCount && m != 1; ++i) {
    const uint64_t p = SmallPrimes[i];
    if (p * p > m) break;
    while (m % p == 0) {
      list.entry[k++] = int64_t(p);
      m /= p;
    }
  }
  // What is left has no factor in the table, or is a prime of the table.
  if (m != 1) list.entry[k++] = int64_t(m);
  list.entry[k++] = 1;
  list.entry[k] = 0;
}

int fracreduce(int64_t num, int64_t den, Fraction& out) {
  out = Fraction{0, 1};
  if (den == 0) {
    txputs(CalcStepsWindow, "   Divide by 0 ", 11);
    return kFracDivideByZero;
  }
  if (num == 0) return kFracOk;
  FactorList a, b;
  fracfactor(num, a);
  fracfactor(den, b);
  // Cancel equal entries; both lists ascend, so one pass over each will do.
  int s = 0;
  for (int i = 0; a.entry[i] != 0; ++i) {
    for (int j = s; b.entry[j] != 0; ++j) {
      if (b.entry[j] == a.entry[i]) {
        a.entry[i] = 1;
        b.entry[j] = 1;
        s = j + 1;
        break;
      }
    }
    if (b.entry[s] == 0) break;
  }
  // The products are divisors of the inputs, so they fit; the magnitude of
  // a 2^63 divisor is caught by the range check below.
  uint64_t n = 1, d = 1;
  bool negative = false;
  for (int i = 0; a.entry[i] != 0; ++i) {
    if (a.entry[i] == -1)
      negative = !negative;
    else
      n *= uint64_t(a.entry[i]);
  }
  for (int j = 0; b.entry[j] != 0; ++j) {
    if (b.entry[j] == -1)
      negative = !negative;
    else
      d *= uint64_t(b.entry[j]);
  }
  if (n > uint64_t(kPartLimit) || d > uint64_t(kPartLimit)) return kFracTooLarge;
  out.num = negative ? -int32_t(n) : int32_t(n);
  out.den = int32_t(d);
  return kFracOk;
}

bool fracwidemul(int64_t a, int64_t b, int64_t& out) {
  return !__builtin_mul_overflow(a, b, &out);
}

bool fracwideadd(int64_t a, int64_t b, int64_t& out) {
  return !__builtin_add_overflow(a, b, &out);
}

int fracsub(Fraction a, Fraction b, Fraction& out) {
  // Each product of two parts is below 2^62, so the difference fits.
  const int64_t num = int64_t(a.num) * b.den - int64_t(b.num) * a.den;
  const int64_t den = int64_t(a.den) * b.den;
  return fracreduce(num, den, out);
}

int fracmul(Fraction a, Fraction b, Fraction& out) {
  return fracreduce(int64_t(a.num) * b.num, int64_t(a.den) * b.den, out);
}

int fracdiv(Fraction a, Fraction b, Fraction& out) {
  Fraction p, r;
  int status = fracreduce(a.num, b.num, p);
  if (status == kFracOk) status = fracreduce(b.den, a.den, r);
  if (status != kFracOk) {
    out = Fraction{0, 1};
    return status;
  }
  const int64_t num = int64_t(p.num) * r.num;
  const int64_t den = int64_t(p.den) * r.den;
  if (Magnitude(num) > uint64_t(kPartLimit) || Magnitude(den) > uint64_t(kPartLimit)) {
    out = Fraction{0, 1};
    return kFracTooLarge;
  }
  out = Fraction{int32_t(num), int32_t(den)};
  return kFracOk;
}

int fracsame(int64_t n1, int64_t d1, int64_t n2, int64_t d2) {
  const int s1 = (n1 == 0) ? 0 : ((n1 < 0) != (d1 < 0) ? -1 : 1);
  const int s2 = (n2 == 0) ? 0 : ((n2 < 0) != (d2 < 0) ? -1 : 1);
  if (s1 != s2) return 0;
  if (s1 == 0) return 1;
  using Wide = unsigned __int128;
  return Wide(Magnitude(n1)) * Magnitude(d2) == Wide(Magnitude(n2)) * Magnitude(d1) ? 1 : 0;
}

void ResetFractions() {
  FractionMode = 0;
}

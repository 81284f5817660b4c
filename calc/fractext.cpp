// Fractions into text: a decimal with at most three places, rounded half
// up, or a whole number and a proper fraction; and the exact forms that go
// back into an answer cell.
#include <cstdint>

#include "calc/fraction.h"
#include "machine/format.h"

char NumberText[kNumberTextSize];

namespace {

// Writes the decimal digits of a non-negative value.
char* Digits(char* p, int64_t v) {
  char tmp[20];
  int n = 0;
  do {
    tmp[n++] = char('0' + v % 10);
    v /= 10;
  } while (v != 0);
  while (n > 0) *p++ = tmp[--n];
  return p;
}

}  // namespace

const char* fractext(Fraction f) {
  char* p = NumberText;
  if (f.den == 1) {
    p = fmtlong(p, f.num, 0);
    *p = '\0';
    return NumberText;
  }
  // Parts lie within +-(2^31 - 1), so magnitudes and the rounding below fit
  // comfortably in 64 bits whatever the denominator.
  int64_t m = f.num;
  const int64_t d = f.den;
  if (m < 0) {
    *p++ = '-';
    m = -m;
  }
  // Exact decimals: a denominator of 2s and 5s that divides 10^4 (10^3
  // above 214,740, where the parser keeps three places).
  int64_t places_scale = 0;
  const int64_t most_scale = m / d > 214740 ? 1000 : 10000;
  if (FractionMode == kExactMode)
    for (int64_t scale = 10; scale <= most_scale; scale *= 10)
      if (scale % d == 0) {
        places_scale = scale;
        break;
      }
  if (places_scale != 0) {
    p = Digits(p, m / d);
    int64_t part = m % d * (places_scale / d);
    *p++ = '.';
    for (int64_t digit = places_scale / 10; digit >= 1; digit /= 10) {
      *p++ = char('0' + part / digit);
      part %= digit;
    }
    while (p[-1] == '0') --p;
  } else if (FractionMode == kImproperMode) {
    p = Digits(p, m);
    *p++ = '/';
    p = Digits(p, d);
  } else if (FractionMode != 0 || m * 2 * kDecimalScale < d) {
    // Mixed, and what decimals would show as 0.
    const int64_t w = m / d, r = m % d;
    if (w != 0) {
      p = Digits(p, w);
      *p++ = ' ';
    }
    if (r != 0) {
      p = Digits(p, r);
      *p++ = '/';
      p = Digits(p, d);
    }
  } else {
    int64_t q = m / d;
    const int64_t r = m % d;
    int64_t thousandths = (2 * kDecimalScale * r + d) / (2 * d);
    if (thousandths == kDecimalScale) {
      ++q;
      thousandths = 0;
    }
    p = Digits(p, q);
    if (thousandths != 0) {
      *p++ = '.';
      *p++ = char('0' + thousandths / 100);
      *p++ = char('0' + thousandths / 10 % 10);
      *p++ = char('0' + thousandths % 10);
      while (p[-1] == '0') --p;
    }
  }
  *p = '\0';
  return NumberText;
}

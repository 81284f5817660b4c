// Fractions into text: a decimal with at most three places, rounded half
// up, or a whole number and a proper fraction.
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
  if (FractionMode) {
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

// Whether a typed text is already as simple as an answer can be: each side
// a number in one of the forms the calculator writes, or a lone letter.
#include <cstdint>
#include <cstring>

#include "calc/fraction.h"
#include "calc/solver.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Reads digits (commas between them allowed) from p; false when there are
// none. value gets them, saturated far above any fraction part.
bool Digits(const char*& p, int64_t& value) {
  if (!IsDigit(*p)) return false;
  value = 0;
  while (IsDigit(*p) || (*p == ',' && IsDigit(p[1]))) {
    if (*p != ',' && value < (int64_t(1) << 40)) value = value * 10 + (*p - '0');
    ++p;
  }
  return true;
}

int64_t Gcd(int64_t a, int64_t b) {
  while (b != 0) {
    const int64_t t = a % b;
    a = b;
    b = t;
  }
  return a;
}

// A fraction n/d after its numerator: true when it is reduced as the
// calculator reduces, with no common prime factor up to 331 (the calculator
// leaves a larger common factor, so its own results count as reduced).
bool LowestFraction(const char*& p, int64_t num) {
  int64_t den = 0;
  if (*p != '/') return false;
  ++p;
  if (!Digits(p, den) || den <= 1) return false;
  const int64_t common = Gcd(num, den);
  for (int i = 0; i < kSmallPrimeCount; ++i)
    if (common % SmallPrimes[i] == 0) return false;
  return true;
}

// One side, from p to end (blanks around it already skipped).
bool PlainSide(const char* p, const char* end) {
  if (p < end && *p == '-') ++p;
  if (end - p == 1 && IsLetter(*p)) return true;
  int64_t whole = 0;
  if (*p == '.') {  // ".5"
    ++p;
    return Digits(p, whole) && p == end;
  }
  if (!Digits(p, whole)) return false;
  if (p == end) return true;
  if (*p == '.') {
    ++p;
    int64_t places = 0;
    return Digits(p, places) && p == end;
  }
  if (*p == '/') return LowestFraction(p, whole) && p == end;
  if (*p == ' ' && IsDigit(p[1])) {  // a mixed number: a proper fraction part
    ++p;
    int64_t num = 0;
    if (!Digits(p, num) || num == 0 || *p != '/') return false;
    const char* den_at = p + 1;
    int64_t den = 0;
    if (!LowestFraction(p, num) || p != end) return false;
    Digits(den_at, den);
    return num < den;
  }
  return false;
}

}  // namespace

int IsPlainText(const char* text) {
  if (text == nullptr) return 0;
  const char* p = text;
  for (;;) {
    while (*p == ' ') ++p;
    const char* end = p;
    while (*end != '\0' && *end != '=') ++end;
    const char* side_end = end;
    while (side_end > p && side_end[-1] == ' ') --side_end;
    if (side_end == p || !PlainSide(p, side_end)) return 0;
    if (*end == '\0') return 1;
    p = end + 1;
  }
}

/*
 * Builds numbers in up to three passes over the caller's buffer: Digits32 fills the width with
 * digits and leading zeros, fmtblank turns those zeros into blanks, and Shortest squeezes the
 * blanks out. Unsigned values go through fmtunsigned and signed ones through Signed, which share
 * the meaning of the width's sign. The returned end address lets calls be chained; the caller adds
 * the terminator.
 */
#include "machine/format.h"

#include <cstring>

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// A base below 2 would divide by zero or never finish counting digits; one above 16 would run past
// kDigits.
int ClampBase(int base) {
  return base < 2 ? 2 : base > 16 ? 16 : base;
}

// Digits of a 32-bit magnitude, the last digit last.
char* Digits32(char* buffer, uint32_t value, int width, int base) {
  if (width <= 0) return buffer;
  const uint32_t b = uint32_t(ClampBase(base));
  // Filled from the right, so a value too long loses its high digits: 1234 in width 3 gives "234".
  for (int i = width - 1; i >= 0; --i) {
    buffer[i] = kDigits[value % b];
    value /= b;
  }
  return buffer + width;
}

// The shortest form: a sign and the digits, from the blank-padded form.
char* Shortest(char* buffer, const char* field, int field_width) {
  char* out = buffer;
  for (int i = 0; i < field_width; ++i)
    if (field[i] != ' ') *out++ = field[i];
  return out;
}

// A signed number in |width| characters; sign first, then the magnitude.
char* Signed(char* buffer, int64_t value, int width, int shortest_width) {
  // The widths passed in just hold the longest values, "-32768" in 6 and "-2147483648" in 11, so
  // field needs no more than 12.
  if (width == 0) {
    char field[12];
    Signed(field, value, shortest_width, shortest_width);
    return Shortest(buffer, field, shortest_width);
  }
  const int w = width < 0 ? -width : width;
  // Negating in 64 bits keeps the lowest 32-bit value from overflowing.
  const uint64_t magnitude = value < 0 ? uint64_t(-value) : uint64_t(value);
  if (value < 0) {
    buffer[0] = '-';
    // The sign takes one place of the width: -5 in width 4 gives "-005", which fmtblank turns into
    // "  -5".
    Digits32(buffer + 1, uint32_t(magnitude), w - 1, 10);
  } else {
    Digits32(buffer, uint32_t(magnitude), w, 10);
  }
  if (width > 0) fmtblank(buffer, w);
  return buffer + w;
}

}  // namespace

char* fmtdigits(char* buffer, uint16_t value, int width, int base) {
  return Digits32(buffer, value, width, base);
}

void fmtblank(char* buffer, int width) {
  const bool negative = width > 0 && buffer[0] == '-';
  int i = negative ? 1 : 0;
  while (i < width - 1 && buffer[i] == '0') buffer[i++] = ' ';
  // With at least one zero blanked, the sign moves into the last blank, next to the first digit
  // kept.
  if (negative && i > 1) {
    buffer[0] = ' ';
    buffer[i - 1] = '-';
  }
}

char* fmtunsigned(char* buffer, uint16_t value, int width, int base) {
  if (width == 0) {
    // The shortest text: as many digits as the value needs.
    const uint32_t b = uint32_t(ClampBase(base));
    // Starts at 1 so that 0 still gets a digit; 255 in base 16 counts 2.
    int digits = 1;
    for (uint32_t v = value / b; v != 0; v /= b) ++digits;
    return Digits32(buffer, value, digits, base);
  }
  if (width < 0) return Digits32(buffer, value, -width, base);
  Digits32(buffer, value, width, base);
  fmtblank(buffer, width);
  return buffer + width;
}

char* fmtoct(char* buffer, uint16_t value, int width) {
  return fmtunsigned(buffer, value, width, 8);
}
char* fmtdec(char* buffer, uint16_t value, int width) {
  return fmtunsigned(buffer, value, width, 10);
}
char* fmthex(char* buffer, uint16_t value, int width) {
  return fmtunsigned(buffer, value, width, 16);
}

char* fmtint(char* buffer, int16_t value, int width) {
  return Signed(buffer, value, width, 6);
}

char* fmtlong(char* buffer, int32_t value, int width) {
  return Signed(buffer, value, width, 11);
}

char* fmtpad(char* buffer, char c, int n) {
  if (n <= 0) return buffer;
  for (int i = 0; i < n - 1; ++i) *buffer++ = ' ';
  *buffer++ = c;
  return buffer;
}

char* fmtstr(char* buffer, const char* text, int width) {
  const int length = int(std::strlen(text));
  if (width <= 0) width = length;
  // "AB" in width 5 gets three blanks in front; in width 1 only "A" is written.
  const int shown = length < width ? length : width;
  for (int i = 0; i < width - shown; ++i) *buffer++ = ' ';
  std::memcpy(buffer, text, size_t(shown));
  return buffer + shown;
}

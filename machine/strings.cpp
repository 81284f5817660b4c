/*
 * Compares text case-sensitively and upper-cases by ASCII range, whatever the locale.
 */
#include "machine/strings.h"

#include <cstring>

int streq(const char* a, const char* b) {
  return std::strcmp(a, b) == 0 ? 1 : 0;
}

char upcase(char c) {
  return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

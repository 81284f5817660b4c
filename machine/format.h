// Numbers into text: each routine writes into the caller's buffer without a
// terminating NUL and returns the address just past what it wrote. Width w:
// w > 0 exactly w characters, blank-padded; w < 0 exactly -w, zero-padded;
// w = 0 (signed forms) the shortest text.
#pragma once

#include <cstdint>

// Exactly w digits of value (digits beyond w are lost); nothing for w <= 0.
char* fmtdigits(char* buffer, uint16_t value, int width, int base);
// Blanks the leading zeros of a width-character number, never the last
// digit; a leading "-" moves right to stand before the first digit kept.
void fmtblank(char* buffer, int width);
char* fmtunsigned(char* buffer, uint16_t value, int width, int base);
char* fmtoct(char* buffer, uint16_t value, int width);
char* fmtdec(char* buffer, uint16_t value, int width);
char* fmthex(char* buffer, uint16_t value, int width);
char* fmtint(char* buffer, int16_t value, int width);
char* fmtlong(char* buffer, int32_t value, int width);
// n - 1 blanks followed by c; nothing for n <= 0.
char* fmtpad(char* buffer, char c, int n);
// text right-aligned in width characters (cut to its first width); width 0
// means the text's own length.
char* fmtstr(char* buffer, const char* text, int width);

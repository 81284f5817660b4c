// The few string routines of the program's own.
#pragma once

// 1 if the two texts are equal, else 0.
int streq(const char* a, const char* b);
// a to z into upper case; every other character unchanged.
char upcase(char c);

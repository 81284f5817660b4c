// Whole data files into one partition block.
#pragma once

#include <cstdint>

// The most of a file that one load holds.
constexpr uint16_t kWholeFileCap = 22016;

// Reads the file name of DataDir into a block owned by the handle cell at
// buffer (a block it held before is freed first): at most 22016 bytes, and
// after a shorter file a NUL, so that a whole file is a text. Returns 1 and
// stores into *end (if given) the address after the data and its NUL; 0 on
// failure. The file is closed before the call returns; *file holds its
// handle while it is open and 0 afterwards.
int LoadWholeFile(const char* name, int* file, uint16_t buffer, uint16_t* end);
// The same, but the file stays open in *file, its position after the data
// read, so that the caller can go on reading a file longer than the block.
// On failure *file still holds the file when it was opened.
int LoadWholeFileKeepOpen(const char* name, int* file, uint16_t buffer, uint16_t* end);

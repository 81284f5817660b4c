// The data files: open, read, seek, locate and close inside DataDir, with
// failures turned into LastError codes and shown on row 24. A file that does
// not exist is the one silent failure.
#pragma once

#include <cstdint>

// Opens name in DataDir; mode "r" reads, "w" writes, "rw" or "wr" both.
// Returns the system's handle, or 0 (LastError 13 and nothing shown when
// there is no such file or directory). A name must be a plain file name:
// one with a separator, a drive or ".." is not found.
int dsopen(const char* name, const char* mode);
// Reads up to count bytes into the data segment at buffer. Returns the
// number read (0 at the end of the file), or -1.
int dsread(int handle, uint16_t buffer, uint16_t count);
// The same into host memory (through the system's scratch area).
int dsreadhost(int handle, char* buffer, int count);
// Moves the file position by *offset from the start (origin 0), the current
// position (1) or the end (2). Returns 0, or -1.
int dslseek(int handle, const uint32_t* offset, int origin);
// Stores the current position into *position (untouched on failure).
// Returns 0, or -1.
int dslocate(int handle, uint32_t* position);
// Closes the file. Always 0.
int dsclose(int handle);

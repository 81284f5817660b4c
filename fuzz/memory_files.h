// The file layer's operations over one file held in memory, for the fuzz
// targets: every input is the one data file, read at full speed, and a read
// can be made to fail as a disk error would.
#pragma once

#include <cstddef>
#include <cstdint>

// Makes data the contents of every name opened from now on; with fail_read
// > 0 that read (1 = the first) reports a disk error.
void SetMemoryFile(const uint8_t* data, size_t size, int fail_read);

// Serves the file under these names only (a list ended by nullptr; the list
// must outlive its use); other names are not found. nullptr: every name.
void SetMemoryFileNames(const char* const* names);

// Whether the file is open now (the reader must close it).
bool MemoryFileOpen();

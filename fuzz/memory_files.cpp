// Stand-ins for dsopen, dsread, dsreadhost, dslseek, dslocate and dsclose,
// linked ahead of the program library in the fuzz target only.
#include "fuzz/memory_files.h"

#include <cstring>

#include "files/dsfile.h"
#include "files/errors.h"
#include "pc/pc.h"

namespace {

// Serves one caller-owned byte buffer through a shared position and open flag. SetMemoryFile
// installs the bytes and resets that state, dsopen rewinds, and both read calls go through Take,
// which advances the position. Handle arguments are ignored, as one file at most is open.
constexpr int kHandle = 5;
constexpr int8_t kDiskError = 8;

// Borrowed, not copied: the buffer must outlive every read.
const uint8_t* FileData = nullptr;
size_t FileSize = 0;
size_t Position = 0;
bool IsOpen = false;
int FailRead = 0;
int Reads = 0;
const char* const* Names = nullptr;

bool Served(const char* name) {
  if (Names == nullptr) return true;
  for (const char* const* n = Names; *n != nullptr; ++n)
    if (std::strcmp(*n, name) == 0) return true;
  return false;
}

// Copies up to count bytes from the position; -1 for the failing read.
int Take(uint8_t* to, int count) {
  if (!IsOpen) {
    LastError = 5;
    return -1;
  }
  // Counts across reopenings since SetMemoryFile, starting at 1, so a FailRead of 0 disables the
  // error. With 2, the second call fails without moving the position and the third reads on.
  if (++Reads == FailRead) {
    LastError = kDiskError;
    return -1;
  }
  const size_t left = FileSize - Position;
  const size_t n = size_t(count) < left ? size_t(count) : left;
  // An empty file may have a null FileData, which memcpy must not get.
  if (n > 0) std::memcpy(to, FileData + Position, n);
  Position += n;
  LastError = 0;
  return int(n);
}

}  // namespace

void SetMemoryFile(const uint8_t* data, size_t size, int fail_read) {
  FileData = data;
  FileSize = size;
  Position = 0;
  IsOpen = false;
  FailRead = fail_read;
  Reads = 0;
}

void SetMemoryFileNames(const char* const* names) {
  Names = names;
}

bool MemoryFileOpen() {
  return IsOpen;
}

int dsopen(const char* name, const char*) {
  if (!Served(name)) {
    LastError = kErrNotFound;
    return 0;
  }
  if (IsOpen) {
    LastError = 3;  // the reader never holds two files
    return 0;
  }
  IsOpen = true;
  Position = 0;
  LastError = 0;
  return kHandle;
}

int dsread(int, uint16_t buffer, uint16_t count) {
  uint8_t* to = pc::ram(pc::data_segment(), buffer, count);
  return to ? Take(to, count) : -1;
}

int dsreadhost(int, char* buffer, int count) {
  return Take(reinterpret_cast<uint8_t*>(buffer), count);
}

int dslseek(int, const uint32_t* offset, int origin) {
  const size_t base = origin == 0 ? 0 : origin == 1 ? Position : FileSize;
  // Clamping keeps FileSize - Position in Take from wrapping: size 10, position 8, origin 1,
  // offset 5 gives 10, not 13.
  Position = base + *offset > FileSize ? FileSize : base + *offset;
  LastError = 0;
  return 0;
}

int dslocate(int, uint32_t* position) {
  *position = uint32_t(Position);
  LastError = 0;
  return 0;
}

int dsclose(int) {
  IsOpen = false;
  LastError = 0;
  return 0;
}

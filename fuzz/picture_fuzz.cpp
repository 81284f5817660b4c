// Fuzz target for the picture reader: every input is a picture file, drawn
// through the streaming reader (over an in-memory file layer, so that
// millions of runs take minutes) and from memory, at a place that the
// input's length chooses. Besides the sanitizers' checks: the reader always
// closes its file, and the two paths paint the same pixels whenever the
// file path draws and no read fails.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "files/datadir.h"
#include "flow/program.h"
#include "fuzz/memory_files.h"
#include "pc/host.h"
#include "pc/pc.h"
#include "screen/pictures.h"

namespace {

// Display memory after each path (static: no allocation per input).
uint8_t FromFile[0x4000];
uint8_t FromMemory[0x4000];

void ClearDisplay() {
  std::memset(pc::ram(0xB800, 0, 0x4000), 0, 0x4000);
}

void Keep(uint8_t* to) {
  std::memcpy(to, pc::ram(0xB800, 0, 0x4000), 0x4000);
}

void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  pc::power_on(pc::Config{});
  ResetProgram();
  ScreenSetup();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int x = int(size % 128);
  const int y = int(size / 128 % 256);
  // One input in eleven has a disk error at its second, third or fourth read.
  const int fail_read = size % 11 == 5 ? 2 + int(size / 11 % 3) : 0;

  std::vector<uint8_t> copy(data, data + size);  // exactly the input's bytes
  SetMemoryFile(copy.data(), copy.size(), fail_read);
  ClearDisplay();
  DrawPictureFile("pic", x, y);
  if (MemoryFileOpen()) Fail("the picture's file was left open");
  Keep(FromFile);

  ClearDisplay();
  DrawPictureMemory(copy.data(), copy.size(), x, y);
  Keep(FromMemory);

  const bool drawn = size >= 6 && PictureFits(data[4], data[5], PictureColumn(x), y);
  if (drawn && fail_read == 0 && std::memcmp(FromFile, FromMemory, sizeof FromFile) != 0)
    Fail("file and memory paths painted different pixels");
  return 0;
}

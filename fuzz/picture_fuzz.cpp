// Fuzz target for the picture reader: every input is a picture file, drawn
// from its file through the streaming reader and from memory, at a place
// that the input's length chooses. Besides the sanitizers' checks, the two
// paths must paint the same pixels whenever the file path draws at all.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "files/datadir.h"
#include "flow/program.h"
#include "pc/host.h"
#include "pc/pc.h"
#include "screen/pictures.h"

namespace {

namespace fs = std::filesystem;

std::string PicturePath;

void ClearDisplay() {
  std::memset(pc::ram(0xB800, 0, 0x4000), 0, 0x4000);
}

// Display memory after each path (kept static: no allocation per input).
uint8_t FromFile[0x4000];
uint8_t FromMemory[0x4000];

void Keep(uint8_t* to) {
  std::memcpy(to, pc::ram(0xB800, 0, 0x4000), 0x4000);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
  std::string pattern = (base / "zot-picture-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  fs::create_directories(fs::path(pattern) / "zot");
  PicturePath = (fs::path(pattern) / "zot" / "pic").string();
  pc::Config config;
  config.drive_dir[0] = pattern;
  pc::power_on(config);
  ResetProgram();
  ScreenSetup();
  std::strcpy(DataDir, "A:\\ZOT");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(PicturePath.c_str(), "wb");
  if (!f) return 0;
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
  const int x = int(size % 128);
  const int y = int(size / 128 % 256);

  ClearDisplay();
  DrawPictureFile("pic", x, y);
  Keep(FromFile);

  // The memory path gets a copy of exactly the input's bytes, so that the
  // sanitizers see any read beyond them.
  std::vector<uint8_t> copy(data, data + size);
  ClearDisplay();
  DrawPictureMemory(copy.data(), copy.size(), x, y);
  Keep(FromMemory);

  const bool drawn = size >= 6 && PictureFits(data[4], data[5], PictureColumn(x), y);
  if (drawn && std::memcmp(FromFile, FromMemory, sizeof FromFile) != 0) {
    std::fprintf(stderr, "file and memory paths painted different pixels\n");
    std::abort();
  }
  return 0;
}

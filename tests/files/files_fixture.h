// Each test gets a folder of its own behind drive A:, with the data
// directory ZOT in it, and runs the file layer as the program.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "files/datadir.h"
#include "files/errors.h"
#include "flow/runstate.h"
#include "machine/dataseg.h"
#include "machine/detect.h"
#include "machine/keys.h"
#include "pc/host.h"
#include "screen/windows.h"
#include "tests/support/data_disk_fixture.h"

namespace files_test {

namespace fs = std::filesystem;

// One row of the screen text without its trailing blanks.
inline std::string Row(int row) {
  std::string line = test::ScreenRow(row);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// A place in the data segment to read into, clear of the partition.
constexpr uint16_t kReadBuffer = kSpareCellsOffset;

inline std::string SegmentText(uint16_t at, size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += char(pc::peekb(pc::data_segment(), uint16_t(at + i)));
  return s;
}

class FilesTest : public test::DataDiskTest {
 protected:
  // Runs body as the program on the graphics screen, data directory A:\ZOT.
  // Returns when it ends or waits for a key.
  static void Run(std::function<void()> body) {
    pc::load([body] {
      txsetup(0, 1);
      std::strcpy(DataDir, "A:\\ZOT");
      body();
    });
    pc::run();
  }
};

}  // namespace files_test

// Picture tests that read files: a data directory A:\ZOT of the test's own,
// and the program's picture routines run as the loaded program.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "files/datadir.h"
#include "files/errors.h"
#include "pc/host.h"
#include "screen/pictures.h"
#include "tests/pictures/picture_fixture.h"
#include "tests/support/data_disk_fixture.h"

namespace picture_test {

namespace fs = std::filesystem;

class PictureFileTest : public test::DataDiskTest {
 protected:
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(root_ / "zot" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  void Remove(const std::string& name) { fs::remove(root_ / "zot" / name); }

  // Runs body as the program after the screen set-up, data directory A:\ZOT.
  static void Run(std::function<void()> body) {
    pc::load([body] {
      ScreenSetup();
      std::strcpy(DataDir, "A:\\ZOT");
      body();
    });
    pc::run();
  }

  // Every pixel of the screen, for comparing two drawings.
  static std::vector<uint8_t> Screen() {
    pc::Frame frame;
    pc::read_frame(frame);
    return std::vector<uint8_t>(&frame.pixel[0][0], &frame.pixel[0][0] + 200 * 320);
  }
};

}  // namespace picture_test

// A fresh virtual PC whose drive A: holds a data directory ZOT of the test's
// own, in a temporary folder (empty unless a test writes files into it).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "pc/host.h"
#include "tests/support/machine_fixture.h"

namespace test {

class DataDiskTest : public MachineTest {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "zot-disk-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "zot");  // the system's names ignore case
    pc::Config config;
    config.drive_dir[0] = root_.string();
    PowerOn(config);
  }
  void TearDown() override {
    pc::shutdown();
    std::filesystem::remove_all(root_);
  }

  // A file of the data directory with the given bytes.
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(root_ / "zot" / name, std::ios::binary) << bytes;
  }

  std::filesystem::path root_;
};

}  // namespace test

// The whole program on a fresh virtual PC with a data directory A:\ZOT of
// the test's own, for the lesson screens reached from the menus.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "machine/keys.h"
#include "pc/host.h"
#include "tests/support/machine_fixture.h"

namespace lessons_test {

namespace fs = std::filesystem;

class LessonsTest : public test::MachineTest {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zot-lessons-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "zot");
    pc::Config config;
    config.drive_dir[0] = root_.string();
    PowerOn(config);
  }
  void TearDown() override {
    pc::shutdown();
    fs::remove_all(root_);
  }

  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(root_ / "zot" / name, std::ios::binary) << bytes;
  }

  // Starts the program, goes past the title and enters a name.
  void BootToMainMenu() {
    Boot();
    Press(test::CharKey(' '));
    Type("ann");
    Press(kKeyEnter);
  }
  void Choose(int downs) {
    for (int i = 0; i < downs; ++i) Press(kKeyDown);
    Press(kKeyEnter);
  }

  fs::path root_;
};

}  // namespace lessons_test

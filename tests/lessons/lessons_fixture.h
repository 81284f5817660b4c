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
#include "tests/support/data_disk_fixture.h"

namespace lessons_test {

namespace fs = std::filesystem;

class LessonsTest : public test::DataDiskTest {
 protected:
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
};

}  // namespace lessons_test

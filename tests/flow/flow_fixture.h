// The whole program on a fresh virtual PC whose drive A: holds a data
// directory of the test's own (empty unless a test writes files into it).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "machine/keys.h"
#include "pc/host.h"
#include "tests/support/data_disk_fixture.h"

namespace flow_test {

namespace fs = std::filesystem;

class FlowTest : public test::DataDiskTest {
 protected:
  // Starts the program and goes past the title.
  void BootPastTitle() {
    Boot();
    Press(test::CharKey(' '));
  }
  // ... and enters a name: the main menu.
  void BootToMainMenu(const std::string& name = "bob") {
    BootPastTitle();
    Type(name);
    Press(kKeyEnter);
  }

  // Whether the screen cell at (row, column) has a black background: an
  // inverted cell of a white window. Its last row and column, which glyphs
  // seldom touch, tell the background.
  static bool Dark(int row, int column) {
    pc::Frame frame;
    pc::read_frame(frame);
    int black = 0;
    for (int i = 0; i < 8; ++i) {
      black += frame.pixel[8 * row + 7][8 * column + i] == 0 ? 1 : 0;
      black += frame.pixel[8 * row + i][8 * column + 7] == 0 ? 1 : 0;
    }
    return black > 10;
  }
};

}  // namespace flow_test

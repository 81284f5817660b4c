// A fresh virtual PC for each test, and a few ways to drive a program on it.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "flow/program.h"
#include "machine/entry.h"
#include "pc/host.h"

namespace test {

// The BIOS code of a printable character (the scan code does not matter to
// the program, which looks at the character byte).
inline uint16_t CharKey(char c) {
  return uint16_t(uint8_t(c));
}

// One row of the screen text, without its line end.
inline std::string ScreenRow(int row) {
  std::istringstream lines(pc::screen_text());
  std::string line;
  for (int i = 0; i <= row && std::getline(lines, line); ++i) {
  }
  return line;
}

class MachineTest : public ::testing::Test {
 protected:
  void SetUp() override { PowerOn(pc::Config{}); }

  void PowerOn(const pc::Config& config) {
    pc::power_on(config);
    ResetProgram();
  }

  // Starts the whole program and lets it run until it waits.
  void Boot() {
    pc::load(StartProgram);
    pc::run();
  }

  void Press(uint16_t code) {
    pc::press_key(code);
    pc::run();
  }

  void Type(const std::string& text) {
    for (char c : text) Press(CharKey(c));
  }
};

}  // namespace test

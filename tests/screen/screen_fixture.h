// A freshly set-up graphics screen for each test, and ways to read it back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "files/errors.h"
#include "flow/runstate.h"
#include "lessons/answerkind.h"
#include "pc/cga.h"
#include "pc/host.h"
#include "screen/field.h"
#include "screen/windows.h"

namespace screen_test {

// The characters shown in a run of cells, trailing blanks removed.
inline std::string Cells(int row, int column = 0, int count = 40) {
  std::string s;
  for (int c = column; c < column + count; ++c) s += char(pc::cell_char(row, c));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The colour number (0-3) of one screen pixel.
inline int Pixel(int x, int y) {
  return (pc::peekb(pc::kCgaSegment, pc::cga_offset(y, x / 4)) >> (6 - 2 * (x & 3))) & 3;
}

// The 64 pixel colours of one cell, row by row.
inline std::string CellPixels(int row, int column) {
  std::string s;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) s += char('0' + Pixel(column * 8 + x, row * 8 + y));
  return s;
}

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::power_on(pc::Config{});
    txsetup(0, 1);
    ResetRunState();
    ResetFieldEditor();
    ResetAnswerKind();
    EditMode = AnswerKind;
  }
};

}  // namespace screen_test

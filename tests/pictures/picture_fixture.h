// A set-up graphics screen for picture tests, and picture files built from
// lists of runs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "pc/host.h"
#include "screen/pictures.h"
#include "tests/screen/screen_fixture.h"

namespace picture_test {

using screen_test::Cells;
using screen_test::Pixel;

struct PicRun {
  uint8_t pattern;
  int rows;
};

// A picture file: palette, background, the runs packed two into three bytes.
inline std::vector<uint8_t> MakePicture(int height, int width, const std::vector<PicRun>& runs,
                                        int palette = 1, int background = 0) {
  std::vector<uint8_t> f = {uint8_t(palette),          uint8_t(background), uint8_t(runs.size()),
                            uint8_t(runs.size() >> 8), uint8_t(height),     uint8_t(width)};
  for (size_t i = 0; i < runs.size(); i += 2) {
    f.push_back(runs[i].pattern);
    const int second = i + 1 < runs.size() ? runs[i + 1].rows : 0;
    f.push_back(uint8_t(runs[i].rows << 4 | second));
    if (i + 1 < runs.size()) f.push_back(runs[i + 1].pattern);
  }
  return f;
}

// A solid block of one colour: columns of 4 picture pixels, height rows.
inline std::vector<uint8_t> SolidPicture(int height, int columns, int colour) {
  std::vector<PicRun> runs;
  const uint8_t pattern = uint8_t(colour * 0x55);
  for (int left = height * columns; left > 0; left -= 15)
    runs.push_back({pattern, std::min(left, 15)});
  return MakePicture(height, 4 * columns, runs);
}

// The colours of screen pixels [x0, x0 + n) of row y as digits.
inline std::string Row(int y, int x0 = 0, int n = 16) {
  std::string s;
  for (int x = x0; x < x0 + n; ++x) s += char('0' + Pixel(x, y));
  return s;
}

// The leftmost painted (non-zero) pixel of row y, or -1.
inline int FirstPainted(int y) {
  for (int x = 0; x < 320; ++x)
    if (Pixel(x, y) != 0) return x;
  return -1;
}

class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::power_on(pc::Config{});
    ResetPictures();
    ScreenSetup();
  }
  void Draw(const std::vector<uint8_t>& f, int x, int y) {
    DrawPictureMemory(f.data(), f.size(), x, y);
  }
};

}  // namespace picture_test

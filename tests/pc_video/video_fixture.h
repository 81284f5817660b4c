// A freshly powered-on PC with helpers to call the BIOS video service and to
// look at the four-colour screen.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "pc/host.h"

namespace video_test {

// Where the tests keep a character table for the codes 128 and up.
constexpr uint16_t kTableSeg = 0x3000;

// The box shapes 128 to 140 that the program installs at vector 1Fh.
constexpr uint8_t kBoxShapes[13][8] = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                                       {0x00, 0x00, 0x00, 0x1F, 0x10, 0x10, 0x10, 0x10},
                                       {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00},
                                       {0x00, 0x00, 0x00, 0xF0, 0x10, 0x10, 0x10, 0x10},
                                       {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10},
                                       {0x10, 0x10, 0x10, 0xF0, 0x00, 0x00, 0x00, 0x00},
                                       {0x10, 0x10, 0x10, 0x1F, 0x00, 0x00, 0x00, 0x00},
                                       {0x00, 0x00, 0x3F, 0x20, 0x2F, 0x28, 0x28, 0x28},
                                       {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00},
                                       {0x00, 0x00, 0xF8, 0x08, 0xE8, 0x28, 0x28, 0x28},
                                       {0x28, 0x28, 0x28, 0x28, 0x28, 0x28, 0x28, 0x28},
                                       {0x28, 0x28, 0xE8, 0x08, 0xF8, 0x00, 0x00, 0x00},
                                       {0x28, 0x28, 0x2F, 0x20, 0x3F, 0x00, 0x00, 0x00}};

class VideoTest : public ::testing::Test {
 protected:
  void SetUp() override { pc::power_on(pc::Config{}); }

  // INT 10h with the given registers; returns them as the service left them.
  static pc::Regs Video(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    pc::Regs r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    pc::intr(0x10, r);
    return r;
  }

  static void SetMode(uint8_t mode) { Video(mode); }
  static void Cursor(int row, int column) { Video(0x0200, 0, 0, uint16_t(row << 8 | column)); }
  // Service 09h: count copies of code in colour from the cursor.
  static void Put(uint8_t code, uint8_t colour, uint16_t count = 1) {
    Video(uint16_t(0x0900 | code), colour, count);
  }
  // Cursor to (row, column), then a text in one colour, one cell at a time.
  static void Text(int row, int column, const std::string& s, uint8_t colour) {
    for (size_t i = 0; i < s.size(); ++i) {
      Cursor(row, column + int(i));
      Put(uint8_t(s[i]), colour);
    }
  }

  // The box shapes in memory at kTableSeg:0 and vector 1Fh pointing at them.
  static void InstallBoxTable() {
    for (int c = 0; c < 13; ++c)
      for (int i = 0; i < 8; ++i) pc::pokeb(kTableSeg, uint16_t(c * 8 + i), kBoxShapes[c][i]);
    pc::pokew(0, 0x1F * 4, 0);
    pc::pokew(0, 0x1F * 4 + 2, kTableSeg);
  }

  // The ROM shape of a code 0-127, from where the BIOS keeps it.
  static std::array<uint8_t, 8> RomShape(uint8_t code) {
    std::array<uint8_t, 8> rows{};
    for (int i = 0; i < 8; ++i)
      rows[size_t(i)] = pc::peekb(0xF000, uint16_t(0xFA6E + code * 8 + i));
    return rows;
  }

  // The current frame.
  static std::unique_ptr<pc::Frame> Frame() {
    auto f = std::make_unique<pc::Frame>();
    pc::read_frame(*f);
    return f;
  }

  // The 64 pixels of a cell as colour digits, row after row.
  static std::string CellPixels(int row, int column) {
    auto f = Frame();
    std::string s;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) s += char('0' + f->pixel[row * 8 + y][column * 8 + x]);
    return s;
  }

  // What a cell should look like: shape pixels in `on`, the others in `off`.
  static std::string ShapePixels(const uint8_t* rows, int on, int off) {
    std::string s;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) s += char('0' + ((rows[y] & (0x80 >> x)) ? on : off));
    return s;
  }
};

}  // namespace video_test

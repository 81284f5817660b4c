// A freshly powered-on machine for each test, and small helpers to call
// services the way a program does.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/host.h"
#include "pc/internal.h"

class Machine : public ::testing::Test {
 protected:
  void SetUp() override { pc::power_on(config); }
  void TearDown() override { pc::power_on(pc::Config{}); }

  // Calls int 21h with AH = ah and the other registers from r.
  static pc::Regs dos(uint8_t ah, pc::Regs r = {}) {
    r.set_ah(ah);
    pc::intr(0x21, r);
    return r;
  }

  // Writes a NUL-terminated text into the program's data segment at off.
  static void put_text(uint16_t off, const std::string& s) {
    for (size_t i = 0; i <= s.size(); ++i)
      pc::pokeb(pc::data_segment(), uint16_t(off + i), i < s.size() ? uint8_t(s[i]) : 0);
  }

  // An open of a DOS path with an access code, and the DOS error it must
  // give (0: it opens).
  struct OpenCase {
    const char* path;
    uint8_t access;
    uint16_t error;
  };
  // Opens each path (int 21h 3Dh, the path at 0100h of the data segment),
  // checks the outcome, and closes what opened.
  static void expect_opens(const std::vector<OpenCase>& cases) {
    for (const OpenCase& c : cases) {
      SCOPED_TRACE(c.path);
      put_text(0x0100, c.path);
      pc::Regs r;
      r.ds = pc::data_segment();
      r.dx = 0x0100;
      r.set_al(c.access);
      r = dos(0x3D, r);
      EXPECT_EQ(r.carry, c.error != 0);
      if (c.error != 0) {
        EXPECT_EQ(r.ax, c.error);
      }
      if (!r.carry) {
        pc::Regs close;
        close.bx = r.ax;
        dos(0x3E, close);
      }
    }
  }

  pc::Config config;
};

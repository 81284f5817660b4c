// A freshly powered-on machine for each test, and small helpers to call
// services the way a program does.
#pragma once

#include <gtest/gtest.h>

#include <string>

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

  pc::Config config;
};

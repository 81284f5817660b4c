// Keys for a calculator run in the tests: each one pressed and the program
// run until it waits again.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/host.h"

namespace calc_test {

inline void PressKeys(const std::vector<uint16_t>& keys) {
  for (uint16_t k : keys) {
    pc::press_key(k);
    pc::run();
  }
}

inline void TypeText(const char* text) {
  for (const char* c = text; *c; ++c) PressKeys({uint16_t(uint8_t(*c))});
}

}  // namespace calc_test

// The key codes the program looks for, as the BIOS delivers them (scan code
// in the high byte, character code in the low byte).
#pragma once

#include <cstdint>

#include "pc/keycodes.h"

using pc::kKeyBackspace;
using pc::kKeyDel;
using pc::kKeyDown;
using pc::kKeyEnd;
using pc::kKeyEnter;
using pc::kKeyEsc;
using pc::kKeyF1;
using pc::kKeyF2;
using pc::kKeyF3;
using pc::kKeyF4;
using pc::kKeyF5;
using pc::kKeyF6;
using pc::kKeyF7;
using pc::kKeyF8;
using pc::kKeyLeft;
using pc::kKeyRight;
using pc::kKeyUp;

// What keywait and keywaittimed return when the time runs out.
constexpr uint16_t kKeyTimedOut = 0xFF;

// Key codes as the BIOS delivers them: scan code in the high byte,
// character code in the low byte.
#pragma once

#include <cstdint>

constexpr uint16_t kKeyEnter = 0x1C0D;
constexpr uint16_t kKeyEsc = 0x011B;
constexpr uint16_t kKeyBackspace = 0x0E08;
constexpr uint16_t kKeyF1 = 0x3B00;
constexpr uint16_t kKeyF2 = 0x3C00;
constexpr uint16_t kKeyF3 = 0x3D00;
constexpr uint16_t kKeyF4 = 0x3E00;
constexpr uint16_t kKeyF5 = 0x3F00;
constexpr uint16_t kKeyF6 = 0x4000;
constexpr uint16_t kKeyF7 = 0x4100;
constexpr uint16_t kKeyF8 = 0x4200;
constexpr uint16_t kKeyUp = 0x4800;
constexpr uint16_t kKeyDown = 0x5000;
constexpr uint16_t kKeyLeft = 0x4B00;
constexpr uint16_t kKeyRight = 0x4D00;
constexpr uint16_t kKeyEnd = 0x4F00;
constexpr uint16_t kKeyDel = 0x5300;

// What keywait and keywaittimed return when the time runs out.
constexpr uint16_t kKeyTimedOut = 0xFF;

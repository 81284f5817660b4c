// The keys of the PC's US keyboard as the BIOS reports them: typed
// characters, scan codes and key names to 16-bit key codes.
#pragma once

#include <cstdint>
#include <string_view>

namespace frontend {

// Key code (scan code << 8 | character) that types c; 0 when no key types it.
uint16_t key_for_char(char c);

// Key code of the character key with this scan code, with or without Shift;
// 0 when the scan code is no character key.
uint16_t key_for_scan(uint8_t scan, bool shift);

// Key code of a named key (Enter, Esc, Space, Backspace, Del, End, Left,
// Right, Up, Down, F1 to F8), any case; 0 when the name is unknown.
uint16_t key_for_name(std::string_view name);

}  // namespace frontend

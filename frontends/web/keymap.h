// Browser keys to the BIOS key codes the program reads.
#pragma once

#include <cstdint>

namespace frontend {

// Modifier bits of a browser key event, as the page passes them.
constexpr int kWebShift = 1;
constexpr int kWebCtrl = 2;
constexpr int kWebAlt = 4;
constexpr int kWebMeta = 8;
constexpr int kWebCapsLock = 16;

// The BIOS key code (scan code << 8 | character) for the key at this
// position (a KeyboardEvent code such as "KeyA" or "F1") with these
// modifiers, as a US PC keyboard gives it; 0 when the key, or the
// combination, gives the program nothing.
uint16_t web_bios_key(const char* code, int modifiers);

}  // namespace frontend

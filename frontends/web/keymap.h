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

// The BIOS key code (scan code << 8 | character) for a key event: the
// character it types (KeyboardEvent.key, in the keyboard's own layout) with
// the scan code of that character's key on a US keyboard; for keys without
// a character (Enter, Esc, F1 to F8, the arrows ...) the code of the key at
// that position (KeyboardEvent.code such as "F1"). 0 when the event gives
// the program nothing: other keys, characters no PC key types, and Ctrl,
// Alt or Meta with a character (Ctrl with Alt is AltGr, which types one).
// A null key reads the position as a US keyboard's, as before layouts.
uint16_t web_bios_key(const char* code, const char* key, int modifiers);

}  // namespace frontend

// SDL keys to the BIOS key codes the program reads.
#pragma once

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

#include <cstdint>

namespace frontend {

// The BIOS key code (scan code << 8 | character) for a key that types no
// character (Enter, Esc, Backspace, the arrows, End, Del, F1 to F8),
// whatever the modifiers; 0 for keys that type characters (those come as
// text, in the keyboard's own layout) and keys the program has no use for.
uint16_t bios_key(SDL_Scancode scancode);

// The BIOS key code for a typed character (UTF-8, as text input gives it):
// the character with the scan code of its key on a US keyboard; 0 for a
// character no key of the PC's keyboard types.
uint16_t bios_text_key(const char* utf8);

}  // namespace frontend

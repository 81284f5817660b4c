// SDL keys to the BIOS key codes the program reads.
#pragma once

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

#include <cstdint>

namespace frontend {

// The BIOS key code (scan code << 8 | character) for a key at this position
// with these modifiers (KMOD_*), as a US PC keyboard gives it; 0 when the
// key, or the combination, gives the program nothing.
uint16_t bios_key(SDL_Scancode scancode, uint16_t modifiers);

}  // namespace frontend

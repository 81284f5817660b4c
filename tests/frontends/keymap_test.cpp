// Window keys to BIOS key codes.
#ifdef ZOT_HAVE_WINDOW
#include "frontends/window/keymap.h"

#include <gtest/gtest.h>

#include "pc/keycodes.h"

namespace {

TEST(KeyMap, KeysGiveTheirBiosCodes) {
  struct Case {
    SDL_Scancode key;
    uint16_t mod;
    uint16_t code;
  } cases[] = {
      {SDL_SCANCODE_A, KMOD_NONE, 0x1E61},
      {SDL_SCANCODE_A, KMOD_LSHIFT, 0x1E41},
      {SDL_SCANCODE_A, KMOD_CAPS, 0x1E41},
      {SDL_SCANCODE_A, KMOD_CAPS | KMOD_RSHIFT, 0x1E61},
      {SDL_SCANCODE_1, KMOD_CAPS, 0x0231},
      {SDL_SCANCODE_1, KMOD_LSHIFT, 0x0221},
      {SDL_SCANCODE_SLASH, KMOD_NONE, 0x352F},
      {SDL_SCANCODE_SPACE, KMOD_NONE, pc::kKeySpace},
      {SDL_SCANCODE_RETURN, KMOD_NONE, pc::kKeyEnter},
      {SDL_SCANCODE_KP_ENTER, KMOD_NONE, pc::kKeyEnter},
      {SDL_SCANCODE_F8, KMOD_LSHIFT, pc::kKeyF8},
      {SDL_SCANCODE_LEFT, KMOD_NONE, pc::kKeyLeft},
      {SDL_SCANCODE_ESCAPE, KMOD_NONE, pc::kKeyEsc},
      {SDL_SCANCODE_BACKSPACE, KMOD_NONE, pc::kKeyBackspace},
      {SDL_SCANCODE_A, KMOD_LCTRL, 0},
      {SDL_SCANCODE_F9, KMOD_NONE, 0},
      {SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(frontend::bios_key(c.key, c.mod), c.code) << "scancode " << int(c.key);
  }
}

}  // namespace
#endif

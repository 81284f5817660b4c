// Window keys to BIOS key codes.
#ifdef ZOT_HAVE_WINDOW
#include "frontends/window/keymap.h"

#include <gtest/gtest.h>

#include "pc/keycodes.h"

namespace {

// Keys without a character give their codes whatever the modifiers; keys
// with one give nothing here (their characters come as text).
TEST(KeyMap, KeysWithoutACharacterGiveTheirBiosCodes) {
  struct Case {
    SDL_Scancode key;
    uint16_t code;
  } cases[] = {
      {SDL_SCANCODE_RETURN, pc::kKeyEnter},
      {SDL_SCANCODE_KP_ENTER, pc::kKeyEnter},
      {SDL_SCANCODE_F8, pc::kKeyF8},
      {SDL_SCANCODE_LEFT, pc::kKeyLeft},
      {SDL_SCANCODE_ESCAPE, pc::kKeyEsc},
      {SDL_SCANCODE_BACKSPACE, pc::kKeyBackspace},
      {SDL_SCANCODE_DELETE, pc::kKeyDel},
      {SDL_SCANCODE_A, 0},
      {SDL_SCANCODE_Y, 0},
      {SDL_SCANCODE_SPACE, 0},
      {SDL_SCANCODE_F9, 0},
      {SDL_SCANCODE_LSHIFT, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(frontend::bios_key(c.key), c.code) << int(c.key);
}

// Typed characters carry the scan code of their key on a US keyboard, as
// the program's PC would have it, whichever layout typed them.
TEST(KeyMap, TypedCharactersGiveTheUsKeysCodes) {
  struct Case {
    const char* text;
    uint16_t code;
  } cases[] = {
      {"a", 0x1E61}, {"A", 0x1E41},   {"z", 0x2C7A},       {"Z", 0x2C5A}, {"y", 0x1579},
      {"1", 0x0231}, {"!", 0x0221},   {"=", 0x0D3D},       {"/", 0x352F}, {" ", pc::kKeySpace},
      {"@", 0x0340}, {"\xc3\xa9", 0}, {"\xe2\x82\xac", 0}, {"ab", 0},     {"", 0},
      {"\t", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(frontend::bios_text_key(c.text), c.code) << c.text;
}

}  // namespace
#endif

// The table from SDL key positions to the PC's key codes.
#include "frontends/window/keymap.h"

#include "pc/keycodes.h"

namespace frontend {
namespace {

// The keys that type no character, and the codes they give.
struct KeyMapping {
  SDL_Scancode scancode;
  uint16_t code;
};

constexpr KeyMapping kKeyMap[] = {
    {SDL_SCANCODE_RETURN, pc::kKeyEnter}, {SDL_SCANCODE_KP_ENTER, pc::kKeyEnter},
    {SDL_SCANCODE_ESCAPE, pc::kKeyEsc},   {SDL_SCANCODE_BACKSPACE, pc::kKeyBackspace},
    {SDL_SCANCODE_F1, pc::kKeyF1},        {SDL_SCANCODE_F2, pc::kKeyF2},
    {SDL_SCANCODE_F3, pc::kKeyF3},        {SDL_SCANCODE_F4, pc::kKeyF4},
    {SDL_SCANCODE_F5, pc::kKeyF5},        {SDL_SCANCODE_F6, pc::kKeyF6},
    {SDL_SCANCODE_F7, pc::kKeyF7},        {SDL_SCANCODE_F8, pc::kKeyF8},
    {SDL_SCANCODE_UP, pc::kKeyUp},        {SDL_SCANCODE_DOWN, pc::kKeyDown},
    {SDL_SCANCODE_LEFT, pc::kKeyLeft},    {SDL_SCANCODE_RIGHT, pc::kKeyRight},
    {SDL_SCANCODE_END, pc::kKeyEnd},      {SDL_SCANCODE_DELETE, pc::kKeyDel},
};

}  // namespace

uint16_t bios_key(SDL_Scancode scancode) {
  for (const KeyMapping& k : kKeyMap)
    if (k.scancode == scancode) return k.code;
  return 0;
}

uint16_t bios_text_key(const char* utf8) {
  // One printable ASCII character; anything else (é, €, a composed
  // sequence) has no key on the PC's keyboard.
  if (utf8 == nullptr || utf8[0] == '\0' || utf8[1] != '\0') return 0;
  const char c = utf8[0];
  if (c < 0x20 || c > 0x7E) return 0;
  return pc::key_for_char(c);
}

}  // namespace frontend

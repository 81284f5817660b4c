// The table from SDL key positions to the PC's key codes.
#include "frontends/window/keymap.h"

#include "pc/keycodes.h"

namespace frontend {
namespace {

// One key: its SDL position, and either the character a US keyboard's key
// there types without Shift or the whole code of a key without a character.
struct KeyMapping {
  SDL_Scancode scancode;
  char plain;
  uint16_t code;
};

// The code of the character key that types plain, with or without Shift.
uint16_t char_key(char plain, bool shift) {
  for (const pc::CharKey& k : pc::kCharKeys) {
    if (k.plain == plain) return pc::key_code(k.scan, shift ? k.shifted : k.plain);
  }
  return 0;
}

constexpr KeyMapping kKeyMap[] = {
    {SDL_SCANCODE_A, 'a', 0},
    {SDL_SCANCODE_B, 'b', 0},
    {SDL_SCANCODE_C, 'c', 0},
    {SDL_SCANCODE_D, 'd', 0},
    {SDL_SCANCODE_E, 'e', 0},
    {SDL_SCANCODE_F, 'f', 0},
    {SDL_SCANCODE_G, 'g', 0},
    {SDL_SCANCODE_H, 'h', 0},
    {SDL_SCANCODE_I, 'i', 0},
    {SDL_SCANCODE_J, 'j', 0},
    {SDL_SCANCODE_K, 'k', 0},
    {SDL_SCANCODE_L, 'l', 0},
    {SDL_SCANCODE_M, 'm', 0},
    {SDL_SCANCODE_N, 'n', 0},
    {SDL_SCANCODE_O, 'o', 0},
    {SDL_SCANCODE_P, 'p', 0},
    {SDL_SCANCODE_Q, 'q', 0},
    {SDL_SCANCODE_R, 'r', 0},
    {SDL_SCANCODE_S, 's', 0},
    {SDL_SCANCODE_T, 't', 0},
    {SDL_SCANCODE_U, 'u', 0},
    {SDL_SCANCODE_V, 'v', 0},
    {SDL_SCANCODE_W, 'w', 0},
    {SDL_SCANCODE_X, 'x', 0},
    {SDL_SCANCODE_Y, 'y', 0},
    {SDL_SCANCODE_Z, 'z', 0},
    {SDL_SCANCODE_1, '1', 0},
    {SDL_SCANCODE_2, '2', 0},
    {SDL_SCANCODE_3, '3', 0},
    {SDL_SCANCODE_4, '4', 0},
    {SDL_SCANCODE_5, '5', 0},
    {SDL_SCANCODE_6, '6', 0},
    {SDL_SCANCODE_7, '7', 0},
    {SDL_SCANCODE_8, '8', 0},
    {SDL_SCANCODE_9, '9', 0},
    {SDL_SCANCODE_0, '0', 0},
    {SDL_SCANCODE_MINUS, '-', 0},
    {SDL_SCANCODE_EQUALS, '=', 0},
    {SDL_SCANCODE_LEFTBRACKET, '[', 0},
    {SDL_SCANCODE_RIGHTBRACKET, ']', 0},
    {SDL_SCANCODE_BACKSLASH, '\\', 0},
    {SDL_SCANCODE_SEMICOLON, ';', 0},
    {SDL_SCANCODE_APOSTROPHE, '\'', 0},
    {SDL_SCANCODE_GRAVE, '`', 0},
    {SDL_SCANCODE_COMMA, ',', 0},
    {SDL_SCANCODE_PERIOD, '.', 0},
    {SDL_SCANCODE_SLASH, '/', 0},
    {SDL_SCANCODE_SPACE, ' ', 0},
    {SDL_SCANCODE_RETURN, '\0', pc::kKeyEnter},
    {SDL_SCANCODE_KP_ENTER, '\0', pc::kKeyEnter},
    {SDL_SCANCODE_ESCAPE, '\0', pc::kKeyEsc},
    {SDL_SCANCODE_BACKSPACE, '\0', pc::kKeyBackspace},
    {SDL_SCANCODE_F1, '\0', pc::kKeyF1},
    {SDL_SCANCODE_F2, '\0', pc::kKeyF2},
    {SDL_SCANCODE_F3, '\0', pc::kKeyF3},
    {SDL_SCANCODE_F4, '\0', pc::kKeyF4},
    {SDL_SCANCODE_F5, '\0', pc::kKeyF5},
    {SDL_SCANCODE_F6, '\0', pc::kKeyF6},
    {SDL_SCANCODE_F7, '\0', pc::kKeyF7},
    {SDL_SCANCODE_F8, '\0', pc::kKeyF8},
    {SDL_SCANCODE_UP, '\0', pc::kKeyUp},
    {SDL_SCANCODE_DOWN, '\0', pc::kKeyDown},
    {SDL_SCANCODE_LEFT, '\0', pc::kKeyLeft},
    {SDL_SCANCODE_RIGHT, '\0', pc::kKeyRight},
    {SDL_SCANCODE_END, '\0', pc::kKeyEnd},
    {SDL_SCANCODE_DELETE, '\0', pc::kKeyDel},
};

}  // namespace

uint16_t bios_key(SDL_Scancode scancode, uint16_t modifiers) {
  for (const KeyMapping& k : kKeyMap) {
    if (k.scancode != scancode) continue;
    if (k.code != 0) return k.code;
    if (modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return 0;
    bool shift = (modifiers & KMOD_SHIFT) != 0;
    bool letter = scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z;
    if (letter && (modifiers & KMOD_CAPS)) shift = !shift;
    return char_key(k.plain, shift);
  }
  return 0;
}

}  // namespace frontend

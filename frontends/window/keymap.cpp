// The table from SDL key positions to PC scan codes and key codes.
#include "frontends/window/keymap.h"

#include "frontends/headless/keytable.h"

namespace frontend {
namespace {

// One key: its SDL position, and either the PC scan code of a character key
// (its character follows Shift) or the whole code of a key without one.
struct KeyMapping {
  SDL_Scancode scancode;
  uint8_t scan;
  uint16_t code;
};

constexpr KeyMapping kKeyMap[] = {
    {SDL_SCANCODE_A, 0x1E, 0},           {SDL_SCANCODE_B, 0x30, 0},
    {SDL_SCANCODE_C, 0x2E, 0},           {SDL_SCANCODE_D, 0x20, 0},
    {SDL_SCANCODE_E, 0x12, 0},           {SDL_SCANCODE_F, 0x21, 0},
    {SDL_SCANCODE_G, 0x22, 0},           {SDL_SCANCODE_H, 0x23, 0},
    {SDL_SCANCODE_I, 0x17, 0},           {SDL_SCANCODE_J, 0x24, 0},
    {SDL_SCANCODE_K, 0x25, 0},           {SDL_SCANCODE_L, 0x26, 0},
    {SDL_SCANCODE_M, 0x32, 0},           {SDL_SCANCODE_N, 0x31, 0},
    {SDL_SCANCODE_O, 0x18, 0},           {SDL_SCANCODE_P, 0x19, 0},
    {SDL_SCANCODE_Q, 0x10, 0},           {SDL_SCANCODE_R, 0x13, 0},
    {SDL_SCANCODE_S, 0x1F, 0},           {SDL_SCANCODE_T, 0x14, 0},
    {SDL_SCANCODE_U, 0x16, 0},           {SDL_SCANCODE_V, 0x2F, 0},
    {SDL_SCANCODE_W, 0x11, 0},           {SDL_SCANCODE_X, 0x2D, 0},
    {SDL_SCANCODE_Y, 0x15, 0},           {SDL_SCANCODE_Z, 0x2C, 0},
    {SDL_SCANCODE_1, 0x02, 0},           {SDL_SCANCODE_2, 0x03, 0},
    {SDL_SCANCODE_3, 0x04, 0},           {SDL_SCANCODE_4, 0x05, 0},
    {SDL_SCANCODE_5, 0x06, 0},           {SDL_SCANCODE_6, 0x07, 0},
    {SDL_SCANCODE_7, 0x08, 0},           {SDL_SCANCODE_8, 0x09, 0},
    {SDL_SCANCODE_9, 0x0A, 0},           {SDL_SCANCODE_0, 0x0B, 0},
    {SDL_SCANCODE_MINUS, 0x0C, 0},       {SDL_SCANCODE_EQUALS, 0x0D, 0},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A, 0}, {SDL_SCANCODE_RIGHTBRACKET, 0x1B, 0},
    {SDL_SCANCODE_BACKSLASH, 0x2B, 0},   {SDL_SCANCODE_SEMICOLON, 0x27, 0},
    {SDL_SCANCODE_APOSTROPHE, 0x28, 0},  {SDL_SCANCODE_GRAVE, 0x29, 0},
    {SDL_SCANCODE_COMMA, 0x33, 0},       {SDL_SCANCODE_PERIOD, 0x34, 0},
    {SDL_SCANCODE_SLASH, 0x35, 0},       {SDL_SCANCODE_SPACE, 0x39, 0},
    {SDL_SCANCODE_RETURN, 0, 0x1C0D},    {SDL_SCANCODE_KP_ENTER, 0, 0x1C0D},
    {SDL_SCANCODE_ESCAPE, 0, 0x011B},    {SDL_SCANCODE_BACKSPACE, 0, 0x0E08},
    {SDL_SCANCODE_F1, 0, 0x3B00},        {SDL_SCANCODE_F2, 0, 0x3C00},
    {SDL_SCANCODE_F3, 0, 0x3D00},        {SDL_SCANCODE_F4, 0, 0x3E00},
    {SDL_SCANCODE_F5, 0, 0x3F00},        {SDL_SCANCODE_F6, 0, 0x4000},
    {SDL_SCANCODE_F7, 0, 0x4100},        {SDL_SCANCODE_F8, 0, 0x4200},
    {SDL_SCANCODE_UP, 0, 0x4800},        {SDL_SCANCODE_DOWN, 0, 0x5000},
    {SDL_SCANCODE_LEFT, 0, 0x4B00},      {SDL_SCANCODE_RIGHT, 0, 0x4D00},
    {SDL_SCANCODE_END, 0, 0x4F00},       {SDL_SCANCODE_DELETE, 0, 0x5300},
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
    return key_for_scan(k.scan, shift);
  }
  return 0;
}

}  // namespace frontend

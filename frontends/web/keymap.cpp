// The table from browser key positions to the PC's key codes: the same keys
// as the window's, named as KeyboardEvent.code names them.
#include "frontends/web/keymap.h"

#include <cstring>

#include "pc/keycodes.h"

namespace frontend {
namespace {

// One key: its position's name, and either the character a US keyboard's
// key there types without Shift or the whole code of a key without one.
struct WebKey {
  const char* code;
  char plain;
  uint16_t bios;
};

constexpr WebKey kWebKeys[] = {
    {"KeyA", 'a', 0},
    {"KeyB", 'b', 0},
    {"KeyC", 'c', 0},
    {"KeyD", 'd', 0},
    {"KeyE", 'e', 0},
    {"KeyF", 'f', 0},
    {"KeyG", 'g', 0},
    {"KeyH", 'h', 0},
    {"KeyI", 'i', 0},
    {"KeyJ", 'j', 0},
    {"KeyK", 'k', 0},
    {"KeyL", 'l', 0},
    {"KeyM", 'm', 0},
    {"KeyN", 'n', 0},
    {"KeyO", 'o', 0},
    {"KeyP", 'p', 0},
    {"KeyQ", 'q', 0},
    {"KeyR", 'r', 0},
    {"KeyS", 's', 0},
    {"KeyT", 't', 0},
    {"KeyU", 'u', 0},
    {"KeyV", 'v', 0},
    {"KeyW", 'w', 0},
    {"KeyX", 'x', 0},
    {"KeyY", 'y', 0},
    {"KeyZ", 'z', 0},
    {"Digit1", '1', 0},
    {"Digit2", '2', 0},
    {"Digit3", '3', 0},
    {"Digit4", '4', 0},
    {"Digit5", '5', 0},
    {"Digit6", '6', 0},
    {"Digit7", '7', 0},
    {"Digit8", '8', 0},
    {"Digit9", '9', 0},
    {"Digit0", '0', 0},
    {"Minus", '-', 0},
    {"Equal", '=', 0},
    {"BracketLeft", '[', 0},
    {"BracketRight", ']', 0},
    {"Backslash", '\\', 0},
    {"Semicolon", ';', 0},
    {"Quote", '\'', 0},
    {"Backquote", '`', 0},
    {"Comma", ',', 0},
    {"Period", '.', 0},
    {"Slash", '/', 0},
    {"Space", ' ', 0},
    {"Enter", 0, pc::kKeyEnter},
    {"NumpadEnter", 0, pc::kKeyEnter},
    {"Escape", 0, pc::kKeyEsc},
    {"Backspace", 0, pc::kKeyBackspace},
    {"F1", 0, pc::kKeyF1},
    {"F2", 0, pc::kKeyF2},
    {"F3", 0, pc::kKeyF3},
    {"F4", 0, pc::kKeyF4},
    {"F5", 0, pc::kKeyF5},
    {"F6", 0, pc::kKeyF6},
    {"F7", 0, pc::kKeyF7},
    {"F8", 0, pc::kKeyF8},
    {"ArrowUp", 0, pc::kKeyUp},
    {"ArrowDown", 0, pc::kKeyDown},
    {"ArrowLeft", 0, pc::kKeyLeft},
    {"ArrowRight", 0, pc::kKeyRight},
    {"End", 0, pc::kKeyEnd},
    {"Delete", 0, pc::kKeyDel},
};

// The code of the character key that types plain, with or without Shift.
uint16_t char_key(char plain, bool shift) {
  for (const pc::CharKey& k : pc::kCharKeys) {
    if (k.plain == plain) return pc::key_code(k.scan, shift ? k.shifted : k.plain);
  }
  return 0;
}

}  // namespace

uint16_t web_bios_key(const char* code, const char* key, int modifiers) {
  if (code == nullptr) return 0;
  const bool ctrl = (modifiers & kWebCtrl) != 0, alt = (modifiers & kWebAlt) != 0;
  const bool combination = (modifiers & kWebMeta) != 0 || ctrl != alt;
  if (key != nullptr && key[0] != '\0' && key[1] == '\0') {
    // One character: what the layout typed.
    const char c = key[0];
    if (combination || c < 0x20 || c > 0x7E) return 0;
    return pc::key_for_char(c);
  }
  for (const WebKey& k : kWebKeys) {
    if (std::strcmp(k.code, code) != 0) continue;
    if (k.bios != 0) return k.bios;
    // A character key whose event names no single character (a dead key,
    // a character outside ASCII): nothing, unless no key name was given.
    if (key != nullptr || combination) return 0;
    bool shift = (modifiers & kWebShift) != 0;
    const bool letter = k.plain >= 'a' && k.plain <= 'z';
    if (letter && (modifiers & kWebCapsLock)) shift = !shift;
    return char_key(k.plain, shift);
  }
  return 0;
}

}  // namespace frontend

// The page's keyboard: browser key positions to the BIOS codes the program
// reads, as the window gives them.
#include "frontends/web/keymap.h"

#include <gtest/gtest.h>

#include "pc/keycodes.h"

namespace {

using frontend::kWebAlt;
using frontend::kWebCapsLock;
using frontend::kWebCtrl;
using frontend::kWebMeta;
using frontend::kWebShift;
using frontend::web_bios_key;

TEST(WebKeymap, KeysGiveTheirBiosCodes) {
  struct Case {
    const char* code;
    int modifiers;
    uint16_t bios;
  };
  const Case cases[] = {
      {"KeyA", 0, 0x1E61},
      {"KeyA", kWebShift, 0x1E41},
      {"KeyA", kWebCapsLock, 0x1E41},
      {"KeyA", kWebShift | kWebCapsLock, 0x1E61},
      {"Digit2", kWebShift, 0x0340},
      {"Digit1", kWebCapsLock, 0x0231},  // Caps Lock leaves digits alone
      {"Equal", kWebShift, 0x0D2B},
      {"Slash", 0, 0x352F},
      {"Space", 0, pc::kKeySpace},
      {"Enter", 0, pc::kKeyEnter},
      {"NumpadEnter", kWebShift, pc::kKeyEnter},
      {"Escape", 0, pc::kKeyEsc},
      {"Backspace", 0, pc::kKeyBackspace},
      {"F1", 0, pc::kKeyF1},
      {"F5", 0, pc::kKeyF5},
      {"F8", kWebCtrl, pc::kKeyF8},
      {"ArrowUp", 0, pc::kKeyUp},
      {"ArrowRight", 0, pc::kKeyRight},
      {"End", 0, pc::kKeyEnd},
      {"Delete", 0, pc::kKeyDel},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(web_bios_key(c.code, nullptr, c.modifiers), c.bios) << c.code << " " << c.modifiers;
  }
}

TEST(WebKeymap, OtherKeysAndCombinationsGiveNothing) {
  for (const char* code : {"F9", "F12", "Tab", "ShiftLeft", "Home", "", "keya", "KeyAA"}) {
    EXPECT_EQ(web_bios_key(code, nullptr, 0), 0) << code;
  }
  EXPECT_EQ(web_bios_key(nullptr, nullptr, 0), 0);
  for (int modifier : {kWebCtrl, kWebAlt, kWebMeta}) {
    EXPECT_EQ(web_bios_key("KeyC", nullptr, modifier), 0) << modifier;
    EXPECT_EQ(web_bios_key("KeyC", "c", modifier), 0) << modifier;
  }
}

// Events from German and French keyboards: the character the layout typed,
// with the scan code of its US key; keys without a character by position.
TEST(WebKeymap, CharactersComeFromTheKeyboardsLayout) {
  struct Case {
    const char* code;
    const char* key;
    int modifiers;
    uint16_t bios;
  };
  const Case cases[] = {
      {"KeyY", "z", 0, 0x2C7A},                   // German: Z where US has Y
      {"KeyZ", "y", 0, 0x1579},                   // and Y where US has Z
      {"KeyY", "Z", kWebShift, 0x2C5A},           // capital Z
      {"Digit0", "=", kWebShift, 0x0D3D},         // German Shift+0
      {"KeyQ", "@", kWebCtrl | kWebAlt, 0x0340},  // AltGr+Q (Ctrl and Alt)
      {"Digit5", "(", 0, 0x0A28},                 // French: ( unshifted
      {"Digit5", "5", kWebShift, 0x0635},         // and 5 with Shift
      {"KeyQ", "a", 0, 0x1E61},                   // French A where US has Q
      {"Semicolon", "\xc3\xb6", 0, 0},            // ö: no PC key
      {"BracketLeft", "Dead", 0, 0},              // a dead key
      {"Enter", "Enter", 0, pc::kKeyEnter},       // keys without a character
      {"F3", "F3", kWebShift, pc::kKeyF3},
      {"Escape", "Escape", 0, pc::kKeyEsc},
      {"ArrowLeft", "ArrowLeft", 0, pc::kKeyLeft},
      {"F12", "F12", 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(web_bios_key(c.code, c.key, c.modifiers), c.bios) << c.code << " " << c.key;
}

}  // namespace

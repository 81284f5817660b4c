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
    EXPECT_EQ(web_bios_key(c.code, c.modifiers), c.bios) << c.code << " " << c.modifiers;
  }
}

TEST(WebKeymap, OtherKeysAndCombinationsGiveNothing) {
  for (const char* code : {"F9", "F12", "Tab", "ShiftLeft", "Home", "", "keya", "KeyAA"}) {
    EXPECT_EQ(web_bios_key(code, 0), 0) << code;
  }
  EXPECT_EQ(web_bios_key(nullptr, 0), 0);
  for (int modifier : {kWebCtrl, kWebAlt, kWebMeta}) {
    EXPECT_EQ(web_bios_key("KeyC", modifier), 0) << modifier;
  }
}

}  // namespace

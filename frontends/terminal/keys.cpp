// The table of terminal key sequences and the decoder that walks them.
#include "frontends/terminal/keys.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "pc/keycodes.h"

namespace frontend {
namespace {

using namespace pc;  // the BIOS key codes

// How a key's bytes begin: a byte alone, ESC [ (control sequence), ESC O
// (single shift 3), or ESC [ [ (the Linux console's function keys).
enum class Intro : uint8_t { Byte, Csi, Ss3, LinuxF };

// One key: its introduction, the first number of a control sequence (1
// when absent), the final byte, and the code it gives.
struct KeySequence {
  Intro intro;
  int number;
  char final;
  uint16_t code;
};

// Every key the terminal front-end knows besides the typed characters.
// Modifiers (Shift, Ctrl, Alt in a sequence's second number) are ignored,
// as the window does for these keys.
constexpr KeySequence kKeySequences[] = {
    {Intro::Byte, 1, '\r', kKeyEnter},
    {Intro::Byte, 1, '\n', kKeyEnter},
    {Intro::Byte, 1, 0x7F, kKeyBackspace},
    {Intro::Byte, 1, 0x08, kKeyBackspace},
    {Intro::Byte, 1, 0x1B, kKeyEsc},
    {Intro::Byte, 1, 0x03, kBreakRequest},
    {Intro::Csi, 1, 'A', kKeyUp},
    {Intro::Csi, 1, 'B', kKeyDown},
    {Intro::Csi, 1, 'C', kKeyRight},
    {Intro::Csi, 1, 'D', kKeyLeft},
    {Intro::Csi, 1, 'F', kKeyEnd},
    {Intro::Csi, 4, '~', kKeyEnd},
    {Intro::Csi, 8, '~', kKeyEnd},
    {Intro::Csi, 3, '~', kKeyDel},
    {Intro::Csi, 1, 'P', kKeyF1},
    {Intro::Csi, 1, 'Q', kKeyF2},
    {Intro::Csi, 1, 'R', kKeyF3},
    {Intro::Csi, 1, 'S', kKeyF4},
    {Intro::Csi, 11, '~', kKeyF1},
    {Intro::Csi, 12, '~', kKeyF2},
    {Intro::Csi, 13, '~', kKeyF3},
    {Intro::Csi, 14, '~', kKeyF4},
    {Intro::Csi, 15, '~', kKeyF5},
    {Intro::Csi, 17, '~', kKeyF6},
    {Intro::Csi, 18, '~', kKeyF7},
    {Intro::Csi, 19, '~', kKeyF8},
    {Intro::Csi, 24, '~', kNextDiskRequest},
    {Intro::Byte, 1, 0x0E, kNextDiskRequest},
    {Intro::Ss3, 1, 'A', kKeyUp},
    {Intro::Ss3, 1, 'B', kKeyDown},
    {Intro::Ss3, 1, 'C', kKeyRight},
    {Intro::Ss3, 1, 'D', kKeyLeft},
    {Intro::Ss3, 1, 'F', kKeyEnd},
    {Intro::Ss3, 1, 'M', kKeyEnter},
    {Intro::Ss3, 1, 'P', kKeyF1},
    {Intro::Ss3, 1, 'Q', kKeyF2},
    {Intro::Ss3, 1, 'R', kKeyF3},
    {Intro::Ss3, 1, 'S', kKeyF4},
    {Intro::LinuxF, 1, 'A', kKeyF1},
    {Intro::LinuxF, 1, 'B', kKeyF2},
    {Intro::LinuxF, 1, 'C', kKeyF3},
    {Intro::LinuxF, 1, 'D', kKeyF4},
    {Intro::LinuxF, 1, 'E', kKeyF5},
};

// Appends the code of a key in the table, if it is there.
void add_key(Intro intro, int number, char final, std::vector<uint16_t>& keys) {
  for (const KeySequence& k : kKeySequences) {
    if (k.intro == intro && k.number == number && k.final == final) {
      keys.push_back(k.code);
      return;
    }
  }
}

// What one step of decoding found at the start of the bytes.
enum class Step { Done, Incomplete };

// Decodes the escape sequence at the start of s (s[0] is ESC); sets used to
// the bytes it takes, or returns Incomplete when s ends inside it.
// Sets skipping when a sequence is dropped for its length before its end.
Step decode_escape(std::string_view s, size_t& used, std::vector<uint16_t>& keys, bool& skipping) {
  if (s.size() < 2) return Step::Incomplete;
  char intro = s[1];
  if (intro == 0x1B) {  // Esc pressed twice, or Alt with Esc: one Esc now
    add_key(Intro::Byte, 1, 0x1B, keys);
    used = 1;
    return Step::Done;
  }
  if (intro == 'O') {
    // Single shift 3: modifier digits may come before the final byte.
    size_t i = 2;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i >= s.size()) {
      if (i < kMaxSequence) return Step::Incomplete;
      used = i;
      skipping = true;
      return Step::Done;
    }
    used = i + 1;
    if (s[i] >= 0x40 && s[i] <= 0x7E)
      add_key(Intro::Ss3, 1, s[i], keys);
    else
      used = i;  // a stray byte ends it; it is read again on its own
    return Step::Done;
  }
  if (intro != '[') {  // Alt with a key: nothing the program knows
    used = 2;
    return Step::Done;
  }
  if (s.size() >= 3 && s[2] == '[') {
    if (s.size() < 4) return Step::Incomplete;
    used = 4;
    add_key(Intro::LinuxF, 1, s[3], keys);
    return Step::Done;
  }
  // A control sequence: parameter bytes, intermediate bytes, a final byte.
  int number = -1;
  bool plain = true;  // only digits and separators: a key, not a report
  size_t i = 2;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      if (number < 0) number = 0;
      if (number < 10000) number = number * 10 + (c - '0');
    } else if (c == ';' || c == ':') {
      if (number < 0) number = 1;
      // Later numbers (modifiers) are read past.
      size_t j = i + 1;
      while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') || s[j] == ';' || s[j] == ':')) ++j;
      i = j - 1;
    } else if (c >= 0x20 && c <= 0x3F) {
      plain = false;  // private markers and intermediates
    } else {
      break;
    }
  }
  if (i >= s.size()) {
    if (i >= kMaxSequence) {  // too long to be a key: dropped to its end
      used = i;
      skipping = true;
      return Step::Done;
    }
    return Step::Incomplete;
  }
  char final = s[i];
  if (final < 0x40 || final > 0x7E) {  // a stray byte ends it; it is read again
    used = i;
    return Step::Done;
  }
  used = i + 1;
  if (plain) add_key(Intro::Csi, number < 0 ? 1 : number, final, keys);
  return Step::Done;
}

}  // namespace

void decode_keys(KeyDecoder& decoder, std::string_view bytes, std::vector<uint16_t>& keys) {
  std::string all(decoder.pending, decoder.size);
  all.append(bytes);
  decoder.size = 0;
  std::string_view s = all;
  size_t i = 0;
  while (i < s.size()) {
    uint8_t b = uint8_t(s[i]);
    if (decoder.skipping) {
      // Parameter bytes of an overlong sequence, up to its final byte.
      if (b >= 0x20 && b <= 0x7E) {
        decoder.skipping = b < 0x40;
        ++i;
        continue;
      }
      decoder.skipping = false;
    }
    bool after_cr = decoder.after_cr;
    decoder.after_cr = b == '\r';
    if (b == 0x1B) {
      size_t used = 0;
      if (decode_escape(s.substr(i), used, keys, decoder.skipping) == Step::Incomplete) {
        size_t left = std::min(s.size() - i, kMaxSequence);
        std::memcpy(decoder.pending, s.data() + i, left);
        decoder.size = left;
        return;
      }
      i += std::max<size_t>(used, 1);
      continue;
    }
    ++i;
    if (b == '\n' && after_cr) continue;
    if (b >= 0x20 && b < 0x7F) {
      if (uint16_t code = pc::key_for_char(char(b))) keys.push_back(code);
      continue;
    }
    // Control bytes from the table; bytes of other characters (UTF-8) are
    // skipped: the program's keyboard has no key for them.
    if (b < 0x20 || b == 0x7F) add_key(Intro::Byte, 1, char(b), keys);
  }
}

bool keys_pending(const KeyDecoder& decoder) {
  return decoder.size > 0;
}

void flush_keys(KeyDecoder& decoder, std::vector<uint16_t>& keys) {
  if (decoder.size == 1) add_key(Intro::Byte, 1, decoder.pending[0], keys);  // a lone Esc
  decoder.size = 0;
  decoder.skipping = false;
}

}  // namespace frontend

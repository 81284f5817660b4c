// The named keys of key scripts.
#include "frontends/headless/keytable.h"

#include <cctype>

#include "pc/keycodes.h"

namespace frontend {
namespace {

// A key known by name in key scripts.
struct NamedKey {
  std::string_view name;
  uint16_t code;
};

// Names must be lower case here, because key_for_name folds only the word it is given.
constexpr NamedKey kNamedKeys[] = {
    {"enter", pc::kKeyEnter}, {"esc", pc::kKeyEsc},
    {"space", pc::kKeySpace}, {"backspace", pc::kKeyBackspace},
    {"del", pc::kKeyDel},     {"end", pc::kKeyEnd},
    {"left", pc::kKeyLeft},   {"right", pc::kKeyRight},
    {"up", pc::kKeyUp},       {"down", pc::kKeyDown},
    {"f1", pc::kKeyF1},       {"f2", pc::kKeyF2},
    {"f3", pc::kKeyF3},       {"f4", pc::kKeyF4},
    {"f5", pc::kKeyF5},       {"f6", pc::kKeyF6},
    {"f7", pc::kKeyF7},       {"f8", pc::kKeyF8},
};

}  // namespace

uint16_t key_for_name(std::string_view name) {
  for (const NamedKey& k : kNamedKeys) {
    // Equal lengths keep the index below within both names, and stop "f" from matching "f1".
    if (k.name.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < name.size() && same; ++i) {
      // The cast matters: std::tolower is undefined for negative values other than EOF.
      same = std::tolower(uint8_t(name[i])) == uint8_t(k.name[i]);
    }
    if (same) return k.code;
  }
  // parse_script takes 0 as "not a key" and goes on to try the word as a command.
  return 0;
}

}  // namespace frontend

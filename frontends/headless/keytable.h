// The keys a key script names, with their BIOS key codes.
#pragma once

#include <cstdint>
#include <string_view>

namespace frontend {

// Key code of a named key (Enter, Esc, Space, Backspace, Del, End, Left,
// Right, Up, Down, F1 to F8), any case; 0 when the name is unknown.
uint16_t key_for_name(std::string_view name);

}  // namespace frontend

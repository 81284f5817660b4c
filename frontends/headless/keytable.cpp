// The US keyboard's character keys and the named keys with their BIOS codes.
#include "frontends/headless/keytable.h"

#include <cctype>

namespace frontend {
namespace {

// One character key: its scan code and what it types without and with Shift.
struct CharKey {
  uint8_t scan;
  char plain;
  char shifted;
};

constexpr CharKey kCharKeys[] = {
    {0x02, '1', '!'}, {0x03, '2', '@'},  {0x04, '3', '#'}, {0x05, '4', '$'}, {0x06, '5', '%'},
    {0x07, '6', '^'}, {0x08, '7', '&'},  {0x09, '8', '*'}, {0x0A, '9', '('}, {0x0B, '0', ')'},
    {0x0C, '-', '_'}, {0x0D, '=', '+'},  {0x10, 'q', 'Q'}, {0x11, 'w', 'W'}, {0x12, 'e', 'E'},
    {0x13, 'r', 'R'}, {0x14, 't', 'T'},  {0x15, 'y', 'Y'}, {0x16, 'u', 'U'}, {0x17, 'i', 'I'},
    {0x18, 'o', 'O'}, {0x19, 'p', 'P'},  {0x1A, '[', '{'}, {0x1B, ']', '}'}, {0x1E, 'a', 'A'},
    {0x1F, 's', 'S'}, {0x20, 'd', 'D'},  {0x21, 'f', 'F'}, {0x22, 'g', 'G'}, {0x23, 'h', 'H'},
    {0x24, 'j', 'J'}, {0x25, 'k', 'K'},  {0x26, 'l', 'L'}, {0x27, ';', ':'}, {0x28, '\'', '"'},
    {0x29, '`', '~'}, {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'},
    {0x2F, 'v', 'V'}, {0x30, 'b', 'B'},  {0x31, 'n', 'N'}, {0x32, 'm', 'M'}, {0x33, ',', '<'},
    {0x34, '.', '>'}, {0x35, '/', '?'},  {0x39, ' ', ' '},
};

// A key known by name in key scripts.
struct NamedKey {
  std::string_view name;
  uint16_t code;
};

constexpr NamedKey kNamedKeys[] = {
    {"enter", 0x1C0D}, {"esc", 0x011B},  {"space", 0x3920}, {"backspace", 0x0E08}, {"del", 0x5300},
    {"end", 0x4F00},   {"left", 0x4B00}, {"right", 0x4D00}, {"up", 0x4800},        {"down", 0x5000},
    {"f1", 0x3B00},    {"f2", 0x3C00},   {"f3", 0x3D00},    {"f4", 0x3E00},        {"f5", 0x3F00},
    {"f6", 0x4000},    {"f7", 0x4100},   {"f8", 0x4200},
};

// The key code made of a scan code and a character.
uint16_t code_of(uint8_t scan, char c) {
  return uint16_t(scan << 8 | uint8_t(c));
}

}  // namespace

uint16_t key_for_char(char c) {
  for (const CharKey& k : kCharKeys) {
    if (k.plain == c) return code_of(k.scan, c);
    if (k.shifted == c) return code_of(k.scan, c);
  }
  return 0;
}

uint16_t key_for_scan(uint8_t scan, bool shift) {
  for (const CharKey& k : kCharKeys) {
    if (k.scan == scan) return code_of(scan, shift ? k.shifted : k.plain);
  }
  return 0;
}

uint16_t key_for_name(std::string_view name) {
  for (const NamedKey& k : kNamedKeys) {
    if (k.name.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < name.size() && same; ++i) {
      same = std::tolower(uint8_t(name[i])) == uint8_t(k.name[i]);
    }
    if (same) return k.code;
  }
  return 0;
}

}  // namespace frontend

// The keys of the PC's US keyboard as its BIOS reports them: a 16-bit code
// with the scan code in the high byte and the character in the low byte (0
// for keys that type none). The one table of these codes, shared by the
// program, the front-ends and the tests.
#pragma once

#include <cstdint>

namespace pc {

// Keys without a character, and the character keys a program looks for by name.
constexpr uint16_t kKeyEsc = 0x011B;
constexpr uint16_t kKeyBackspace = 0x0E08;
constexpr uint16_t kKeyEnter = 0x1C0D;
constexpr uint16_t kKeySpace = 0x3920;
constexpr uint16_t kKeyF1 = 0x3B00;
constexpr uint16_t kKeyF2 = 0x3C00;
constexpr uint16_t kKeyF3 = 0x3D00;
constexpr uint16_t kKeyF4 = 0x3E00;
constexpr uint16_t kKeyF5 = 0x3F00;
constexpr uint16_t kKeyF6 = 0x4000;
constexpr uint16_t kKeyF7 = 0x4100;
constexpr uint16_t kKeyF8 = 0x4200;
constexpr uint16_t kKeyF9 = 0x4300;
constexpr uint16_t kKeyF10 = 0x4400;
constexpr uint16_t kKeyHome = 0x4700;
constexpr uint16_t kKeyUp = 0x4800;
constexpr uint16_t kKeyLeft = 0x4B00;
constexpr uint16_t kKeyRight = 0x4D00;
constexpr uint16_t kKeyEnd = 0x4F00;
constexpr uint16_t kKeyDown = 0x5000;
constexpr uint16_t kKeyDel = 0x5300;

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

// The key code of a scan code and a character.
constexpr uint16_t key_code(uint8_t scan, char c) {
  return uint16_t(scan << 8 | uint8_t(c));
}

// The key code that types c (with Shift where c needs it); 0 when no key
// types it.
constexpr uint16_t key_for_char(char c) {
  for (const CharKey& k : kCharKeys) {
    if (k.plain == c || k.shifted == c) return key_code(k.scan, c);
  }
  return 0;
}

}  // namespace pc

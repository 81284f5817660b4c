// Fixed places in the program's data segment that the machine must reach:
// things DOS and the BIOS read through a far address.
#pragma once

#include <cstdint>

// The character shapes of the codes 128 to 255, which vector 1Fh points at.
constexpr uint16_t kGlyphTableOffset = 0x0000;
constexpr uint16_t kGlyphTableBytes = 128 * 8;
// Room for a text handed to DOS (file names, console output).
constexpr uint16_t kDosScratchOffset = 0x0400;
constexpr uint16_t kDosScratchBytes = 256;

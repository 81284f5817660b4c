// Fixed places in the program's data segment (64 KiB at pc::data_segment()),
// from the bottom up: what DOS and the BIOS read through a far address, then
// the static area with the memory manager's list head and every handle cell,
// then the partition, then the stack at the top.
//
//   0000-03FF  glyph table          0500-050F  partition list head
//   0400-04FF  DOS scratch          0510-0FFF  handle cells, by subsystem
//   1000-...   the partition (from the heap break up to the stack pointer
//              less the 768-byte stack reserve: 1000-FC00, 60 KiB)
//   FC00-FFFF  stack reserve and the stack in use
#pragma once

#include <cstdint>

// The character shapes of the codes 128 to 255, which vector 1Fh points at.
constexpr uint16_t kGlyphTableOffset = 0x0000;
constexpr uint16_t kGlyphTableBytes = 128 * 8;
// Room for a text handed to DOS (file names, console output).
constexpr uint16_t kDosScratchOffset = 0x0400;
constexpr uint16_t kDosScratchBytes = 256;

// The partition list head: two words, the first and the last partition.
constexpr uint16_t kPartitionListOffset = 0x0500;

// Handle cells (one word each, 0 at load) and the static tables that hold
// them. A cell must stay at its address while it owns a block, so it lives
// here and never inside the partition. Each subsystem has an area of its own.
constexpr uint16_t kHandleCellsOffset = 0x0510;
constexpr uint16_t kLessonCellsOffset = 0x0510;   // 0510-05FF: script buffer, section texts
constexpr uint16_t kCalcCellsOffset = 0x0600;     // 0600-06FF: the calculator's stacks
constexpr uint16_t kMusicCellsOffset = 0x0700;    // 0700-07FF: music slots
constexpr uint16_t kPictureCellsOffset = 0x0800;  // 0800-0BFF: the picture cache
constexpr uint16_t kSpareCellsOffset = 0x0C00;    // 0C00-0CFF: not yet given out
// A line of the session record, handed to DOS in one write (0D00-0FFF).
constexpr uint16_t kRecordLineOffset = 0x0D00;
constexpr uint16_t kRecordLineBytes = 0x0300;

// The end of the static data: the heap break at load, where the partition
// begins.
constexpr uint16_t kStaticDataEnd = 0x1000;

// The stack pointer while the program runs its screens. The stack itself is
// the host's; in the segment it is this notional depth below the top.
constexpr uint16_t kStackPointer = 0xFF00;

// Words of the partition structures in the data segment, for the allocator's
// own files: partition headers, block headers and the list head.
#pragma once

#include <cstdint>

#include "machine/dataseg.h"
#include "pc/pc.h"

namespace mm {

// Partition header fields and block header fields, as offsets.
constexpr uint16_t kNext = 0, kPrev = 2, kEnd = 4;
constexpr uint16_t kSize = 0, kOwner = 2, kBlockPrev = 4;
constexpr uint16_t kListHead = kPartitionListOffset;
// A list walk stops after this many partitions, should the list loop.
constexpr int kMaxPartitions = 64;
// The smallest partition: its header, one empty block and the terminator.
constexpr uint32_t kMinPartition = 18;

// The data segment as host memory: 64 KiB, addressed with 16-bit wrap.
inline uint8_t* Segment() {
  return pc::ram(pc::data_segment(), 0, 0x10000);
}

inline uint16_t Word(const uint8_t* s, uint16_t at) {
  return uint16_t(s[at] | (s[uint16_t(at + 1)] << 8));
}

inline void SetWord(uint8_t* s, uint16_t at, uint16_t value) {
  s[at] = uint8_t(value);
  s[uint16_t(at + 1)] = uint8_t(value >> 8);
}

inline uint16_t Field(const uint8_t* s, uint16_t block, uint16_t field) {
  return Word(s, uint16_t(block + field));
}

inline void SetField(uint8_t* s, uint16_t block, uint16_t field, uint16_t value) {
  SetWord(s, uint16_t(block + field), value);
}

// The block after b, or 0 when b's size does not lead forward to a place at
// or before the partition's terminator (a broken chain is never followed).
inline uint16_t NextBlock(const uint8_t* s, uint16_t b, uint16_t end) {
  const uint32_t next = uint32_t(b) + Field(s, b, kSize);
  return (next > b && next <= end) ? uint16_t(next) : 0;
}

// The routine's name and arguments in the message window, when tracing.
void Trace(const char* name);
void Trace(const char* name, uint16_t a);
void Trace(const char* name, uint16_t a, uint16_t b);

}  // namespace mm

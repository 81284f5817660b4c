// The value stack's blocks in the partition, named by the calculator's two
// handle cells. Entries are little-endian 32-bit words in the data segment.
#include "calc/stacks.h"

#include <cstdint>

#include "machine/dataseg.h"
#include "memory/partition.h"

namespace {

constexpr uint16_t kNumCell = kCalcCellsOffset;
constexpr uint16_t kDenCell = kCalcCellsOffset + 2;
constexpr uint16_t kBlockBytes = kValueStackEntries * 4;

// Where the two blocks are while a parse holds them. Blocks move only when
// something is allocated, and nothing is during a parse, so the cells are
// read once, right after both blocks were obtained.
uint8_t* NumBytes;
uint8_t* DenBytes;

int32_t Load(const uint8_t* p, int i) {
  if (p == nullptr || i < 0 || i >= kValueStackEntries) return 0;
  p += 4 * i;
  return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                 uint32_t(p[3]) << 24);
}

void Store(uint8_t* p, int i, int32_t value) {
  if (p == nullptr || i < 0 || i >= kValueStackEntries) return;
  p += 4 * i;
  const auto v = uint32_t(value);
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}

}  // namespace

int ObtainValueStacks() {
  ReleaseValueStacks();
  if (r_palloc(kNumCell, kBlockBytes) == 0) return -1;
  if (r_palloc(kDenCell, kBlockBytes) == 0) {
    FreeHeld(kNumCell);
    return -1;
  }
  NumBytes = BlockPointer(kNumCell);
  DenBytes = BlockPointer(kDenCell);
  return 0;
}

void ReleaseValueStacks() {
  NumBytes = DenBytes = nullptr;
  FreeHeld(kNumCell);
  FreeHeld(kDenCell);
}

int32_t ValueNum(int i) {
  return Load(NumBytes, i);
}

int32_t ValueDen(int i) {
  return Load(DenBytes, i);
}

void SetValue(int i, int32_t num, int32_t den) {
  Store(NumBytes, i, num);
  Store(DenBytes, i, den);
}

void ResetValueStacks() {
  NumBytes = DenBytes = nullptr;
}

// Debugging aids of the allocator: the invariant check, block dumps and the
// trace of calls.
#include "flow/runstate.h"
#include "memory/blocks.h"
#include "memory/diag.h"
#include "memory/partition.h"

using namespace mm;

namespace {

// Prints the message and the block's header before the fatal stop. R_PCHECK relies on this not
// returning, as it goes on to follow links it has just tested.
[[noreturn]] void Broken(const char* what, uint16_t block) {
  DiagLine(what);
  r_pdump(block);
  r_pfatal("MM R_PCHECK");
}

}  // namespace

namespace mm {

void Trace(const char* name) {
  if (MmDebugFlags & kMmTrace) DiagLine(name);
}

void Trace(const char* name, uint16_t a) {
  if (!(MmDebugFlags & kMmTrace)) return;
  DiagLine(name);
  DiagHex(a);
}

void Trace(const char* name, uint16_t a, uint16_t b) {
  if (!(MmDebugFlags & kMmTrace)) return;
  DiagLine(name);
  DiagHex(a);
  DiagHex(b);
}

}  // namespace mm

// Walks the circular partition list from kListHead and, in each partition, the blocks from the
// first header up to the one at kEnd, stopping at the first fault.
void R_PCHECK() {
  const uint8_t* s = Segment();
  uint16_t p = Word(s, kListHead + kNext);
  // The count bounds the walk when damaged links never lead back to kListHead.
  for (int n = 0; p != kListHead && n < kMaxPartitions; p = Field(s, p, kNext), ++n) {
    const uint16_t end = Field(s, p, kEnd);
    for (uint16_t b = uint16_t(p + kBlockHeaderBytes);;) {
      const uint16_t size = Field(s, b, kSize);
      const uint16_t next = NextBlock(s, b, end);
      // A size that leads nowhere inside the partition is a bad length too.
      if (size != 0 && (next == 0 || Field(s, next, kBlockPrev) != b))
        Broken("Probable bad length.", b);
      const uint16_t owner = Field(s, b, kOwner);
      // A nonzero owner is the offset of a word that must point just past this block's header.
      if (owner != 0 && Word(s, owner) != uint16_t(b + kBlockHeaderBytes)) Broken("Bad owner", b);
      // Size 0 marks the closing block, valid only at end.
      if (size == 0) {
        if (b != end) Broken("Zero length", b);
        break;
      }
      b = next;
    }
  }
}

void r_pdump(uint16_t block) {
  const uint8_t* s = Segment();
  DiagLine("partition");
  DiagHex(block);
  DiagText(" size");
  DiagHex(Field(s, block, kSize));
  DiagText(" owner");
  DiagHex(Field(s, block, kOwner));
}

void r_pdumpall() {
  const uint8_t* s = Segment();
  uint16_t p = Word(s, kListHead + kNext);
  for (int n = 0; p != kListHead && n < kMaxPartitions; p = Field(s, p, kNext), ++n) {
    const uint16_t end = Field(s, p, kEnd);
    uint16_t b = uint16_t(p + kBlockHeaderBytes);
    // Unlike R_PCHECK, a broken chain just ends this loop.
    while (b != 0 && Field(s, b, kSize) != 0) {
      r_pdump(b);
      b = NextBlock(s, b, end);
    }
    // The loop stops before the closing block, so it is dumped here.
    r_pdump(end);
  }
}

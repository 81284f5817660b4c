// The partition allocator: making the partition, first-fit allocation with
// splitting, freeing with merging, and compaction.
#include "memory/partition.h"

#include <cstring>

#include "machine/dataseg.h"
#include "machine/format.h"
#include "machine/runtime.h"
#include "memory/blocks.h"
#include "memory/diag.h"

using namespace mm;

uint16_t MmDebugFlags = 0x8000;
uint8_t MmFreedFlag = 0;
GiveWayFn PartitionGiveWay;

namespace {

bool initialised = false;
uint16_t region_start = 0;  // the heap break at first use
uint16_t region_top = 0;    // the stack pointer at first use

// Whether an address lies inside some partition, headers included.
bool InsidePartition(const uint8_t* s, uint16_t address) {
  uint16_t p = Word(s, kListHead + kNext);
  for (int n = 0; p != kListHead && n < kMaxPartitions; p = Field(s, p, kNext), ++n) {
    const uint32_t end = uint32_t(Field(s, p, kEnd)) + kBlockHeaderBytes;
    if (uint32_t(address) + 1 >= p && address < end) return true;
  }
  return false;
}

// Whether the cell at handle owns a block: the block its value names
// names the cell back.
bool OwnsBlock(const uint8_t* s, uint16_t handle) {
  const uint16_t data = Word(s, handle);
  if (data < kBlockHeaderBytes) return false;
  const uint16_t block = uint16_t(data - kBlockHeaderBytes);
  return InsidePartition(s, block) && Field(s, block, kOwner) == handle;
}

// Gives the first free block of at least need bytes to the cell; 0 if none.
uint16_t TakeFirstFit(uint8_t* s, uint16_t handle, uint32_t need) {
  uint16_t p = Word(s, kListHead + kNext);
  for (int n = 0; p != kListHead && n < kMaxPartitions; p = Field(s, p, kNext), ++n) {
    const uint16_t end = Field(s, p, kEnd);
    for (uint16_t b = uint16_t(p + kBlockHeaderBytes); b != 0 && Field(s, b, kSize) != 0;
         b = NextBlock(s, b, end)) {
      const uint16_t size = Field(s, b, kSize);
      if (Field(s, b, kOwner) != 0 || size < need) continue;
      if (size - need >= kBlockHeaderBytes) {
        // Split: the free remainder lies above the taken part.
        const uint16_t rest = uint16_t(b + need);
        SetField(s, rest, kSize, uint16_t(size - need));
        SetField(s, rest, kOwner, 0);
        SetField(s, rest, kBlockPrev, b);
        SetField(s, uint16_t(rest + size - need), kBlockPrev, rest);
        SetField(s, b, kSize, uint16_t(need));
      }
      SetField(s, b, kOwner, handle);
      const uint16_t data = uint16_t(b + kBlockHeaderBytes);
      SetWord(s, handle, data);
      return data;
    }
  }
  return 0;
}

}  // namespace

void r_pinit() {
  Trace("r_pinit");
  if (region_start == 0) {
    region_top = kStackPointer;
    region_start = HeapBreak;
  }
  if (initialised) return;
  // Room for the stack reserve and at least the smallest partition.
  if (uint32_t(region_top) < uint32_t(region_start) + kStackReserve + kMinPartition)
    r_pfatal("MM R_PINIT");
  initialised = true;
  uint8_t* s = Segment();
  SetWord(s, kListHead + kNext, kListHead);
  SetWord(s, kListHead + kPrev, kListHead);
  r_pinsert(region_start, uint16_t(region_top - region_start - kStackReserve));
}

void r_pinsert(uint16_t address, uint16_t size) {
  Trace("r_pinsert", address, size);
  r_pinit();
  // Blocks are whole words; a region too small or running off the segment
  // is not taken.
  const uint32_t start = (uint32_t(address) + 1) & ~1u;
  const uint32_t shift = start - address;
  if (size < shift + kMinPartition) return;
  const uint32_t n = (size - shift) & ~1u;
  if (n < kMinPartition || start + n > 0x10000) return;
  const auto a = uint16_t(start);
  uint8_t* s = Segment();
  const uint16_t last = Word(s, kListHead + kPrev);
  SetField(s, a, kNext, Field(s, last, kNext));
  SetField(s, last, kNext, a);
  SetField(s, a, kPrev, last);
  SetWord(s, kListHead + kPrev, a);
  const uint16_t first = uint16_t(a + kBlockHeaderBytes);
  const uint16_t end = uint16_t(a + n - kBlockHeaderBytes);
  SetField(s, first, kSize, uint16_t(n - 2 * kBlockHeaderBytes));
  SetField(s, first, kOwner, 0);
  SetField(s, first, kBlockPrev, 0);
  SetField(s, end, kSize, 0);
  SetField(s, end, kOwner, 0);
  SetField(s, end, kBlockPrev, first);
  SetField(s, a, kEnd, end);
}

uint16_t r_paalloc(uint16_t handle, uint16_t nbytes) {
  Trace("r_paalloc", handle, nbytes);
  r_pinit();
  uint8_t* s = Segment();
  // A cell must be a word outside the partition; 0 is no cell at all.
  if (handle == 0 || InsidePartition(s, handle)) return 0;
  // One cell owns one block: a block it still owns is given back first.
  if (OwnsBlock(s, handle)) r_pfree(handle);
  const uint32_t need = (uint32_t(nbytes) + 7) & ~1u;
  const uint16_t data = TakeFirstFit(s, handle, need);
  if (data == 0) SetWord(s, handle, 0);
  return data;
}

uint16_t r_palloc(uint16_t handle, uint16_t nbytes) {
  Trace("r_palloc", handle, nbytes);
  if (r_paalloc(handle, nbytes) != 0) return CellValue(handle);
  r_pcompact();
  if (r_paalloc(handle, nbytes) != 0) return CellValue(handle);
  if (PartitionGiveWay == nullptr || !PartitionGiveWay()) return 0;
  r_pcompact();
  return r_paalloc(handle, nbytes);
}

uint16_t r_salloc(uint16_t handle, uint16_t nbytes) {
  return r_palloc(handle, nbytes);
}

void r_pfree(uint16_t handle) {
  Trace("r_pfree", handle);
  MmFreedFlag = 1;
  uint8_t* s = Segment();
  const uint16_t b = uint16_t(Word(s, handle) - kBlockHeaderBytes);
  if (Field(s, b, kOwner) != handle) {
    // The cell's address on a line of its own, then the fatal message.
    char text[5];
    *fmthex(text, handle, -4) = '\0';
    DiagLine(text);
    r_pfatal("MM R_PFREE");
  }
  SetWord(s, handle, 0);
  SetField(s, b, kOwner, 0);
  // Merge with a free block (or the terminator, of size 0) above...
  const uint16_t f = uint16_t(b + Field(s, b, kSize));
  if (Field(s, f, kOwner) == 0) {
    SetField(s, b, kSize, uint16_t(Field(s, b, kSize) + Field(s, f, kSize)));
    SetField(s, uint16_t(b + Field(s, b, kSize)), kBlockPrev, b);
  }
  // ...and with a free block below.
  const uint16_t e = Field(s, b, kBlockPrev);
  if (e != 0 && Field(s, e, kOwner) == 0) {
    SetField(s, e, kSize, uint16_t(Field(s, e, kSize) + Field(s, b, kSize)));
    SetField(s, uint16_t(e + Field(s, e, kSize)), kBlockPrev, e);
  }
}

void r_pcompact() {
  Trace("r_pcompact");
  // Without a free since the last compaction there are no gaps to close.
  if (MmFreedFlag == 0) return;
  MmFreedFlag = 0;
  uint8_t* s = Segment();
  uint16_t p = Word(s, kListHead + kNext);
  for (int n = 0; p != kListHead && n < kMaxPartitions; p = Field(s, p, kNext), ++n) {
    const uint16_t end = Field(s, p, kEnd);
    uint16_t source = uint16_t(p + kBlockHeaderBytes);
    uint16_t dest = source;
    uint16_t last_kept = 0;
    while (source != 0 && Field(s, source, kSize) != 0) {
      const uint16_t size = Field(s, source, kSize);
      const uint16_t next = NextBlock(s, source, end);
      const uint16_t owner = Field(s, source, kOwner);
      if (owner != 0) {
        if (source != dest) {
          // Downwards, so an overlap is harmless; the cell is rewritten only
          // once the block is in its new place.
          std::memmove(s + dest, s + source, size);
          SetWord(s, owner, uint16_t(dest + kBlockHeaderBytes));
          SetField(s, dest, kBlockPrev, last_kept);
        }
        last_kept = dest;
        dest = uint16_t(dest + size);
      }
      source = next;
    }
    if (source == 0) continue;  // a broken chain is left for R_PCHECK to report
    if (dest < source && Field(s, source, kBlockPrev) != dest) {
      SetField(s, dest, kSize, uint16_t(source - dest));
      SetField(s, dest, kOwner, 0);
      SetField(s, dest, kBlockPrev, last_kept);
      SetField(s, source, kBlockPrev, dest);
    }
  }
}

uint16_t CellValue(uint16_t handle) {
  return pc::peekw(pc::data_segment(), handle);
}

uint16_t BlockLength(uint16_t handle) {
  const uint16_t data = CellValue(handle);
  if (data == 0) return 0;
  const uint16_t size = pc::peekw(pc::data_segment(), uint16_t(data - kBlockHeaderBytes));
  return size < kBlockHeaderBytes ? 0 : uint16_t(size - kBlockHeaderBytes);
}

uint8_t* BlockPointer(uint16_t handle) {
  const uint16_t data = CellValue(handle);
  return data == 0 ? nullptr : DataPointer(data, BlockLength(handle));
}

char* BlockText(uint16_t handle) {
  return reinterpret_cast<char*>(BlockPointer(handle));
}

uint8_t* DataPointer(uint16_t address, uint16_t length) {
  return pc::ram(pc::data_segment(), address, length);
}

void FreeHeld(uint16_t handle) {
  if (CellValue(handle) != 0) r_pfree(handle);
}

void ResetPartitions() {
  PartitionGiveWay = nullptr;
  initialised = false;
  region_start = 0;
  region_top = 0;
  MmFreedFlag = 0;
  MmDebugFlags = 0x8000;
  uint8_t* s = Segment();
  SetWord(s, kListHead + kNext, kListHead);
  SetWord(s, kListHead + kPrev, kListHead);
  std::memset(s + kHandleCellsOffset, 0, kStaticDataEnd - kHandleCellsOffset);
}

// The address space, the interrupt vector table, and the registry of routines
// that vectors can point at.
#include "pc/internal.h"

namespace pc::detail {

uint8_t memory[kMemorySize];

namespace {

constexpr uint32_t kRamEnd = 0xA0000;
constexpr uint32_t kColourBase = 0xB8000;
constexpr uint32_t kColourSize = 0x4000;
constexpr uint32_t kColourMirrorEnd = 0xC0000;
constexpr uint32_t kRomBase = 0xF0000;

// One registered routine: a far address and the code behind it.
struct Routine {
  uint16_t seg;
  uint16_t off;
  Handler h;
};

// Fixed table, kept across power-ons: a routine's address is part of the
// code, not of the machine's state.
constexpr int kMaxRoutines = 4096;
constexpr uint16_t kFirstRoutineOffset = 0x0100;
constexpr uint16_t kRoutineStride = 4;
Routine routines[kMaxRoutines];
int routine_count = 0;

// Where the byte at a linear address lives in memory[]: RAM and ROM at their
// own index, the colour memory mirror folded onto its base, -1 when absent.
int64_t locate(uint32_t linear) {
  linear &= 0xFFFFF;  // the 8086's 20 address lines
  if (linear < kRamEnd) return linear;
  if (linear >= kColourBase && linear < kColourMirrorEnd)
    return kColourBase + ((linear - kColourBase) % kColourSize);
  if (linear >= kRomBase) return linear;
  return -1;
}

}  // namespace

bool is_ram(uint32_t linear) {
  linear &= 0xFFFFF;
  return linear < kRamEnd || (linear >= kColourBase && linear < kColourMirrorEnd);
}

FarPtr register_routine(uint16_t seg, Handler h) {
  uint32_t next = kFirstRoutineOffset;
  for (int i = 0; i < routine_count; ++i) {
    if (routines[i].h == h && routines[i].seg == seg) return {seg, routines[i].off};
    if (routines[i].seg == seg && routines[i].off + uint32_t(kRoutineStride) > next)
      next = routines[i].off + kRoutineStride;
  }
  // A full table or segment gets no address: the vector then returns at once.
  if (h == nullptr || routine_count == kMaxRoutines || next > 0xFFFF) return {seg, 0};
  routines[routine_count++] = {seg, uint16_t(next), h};
  return {seg, uint16_t(next)};
}

Handler routine_at(FarPtr p) {
  for (int i = 0; i < routine_count; ++i)
    if (routines[i].seg == p.seg && routines[i].off == p.off) return routines[i].h;
  return nullptr;
}

FarPtr get_vector(uint8_t n) {
  return {peekw(0, uint16_t(n * 4 + 2)), peekw(0, uint16_t(n * 4))};
}

void set_vector(uint8_t n, FarPtr p) {
  pokew(0, uint16_t(n * 4), p.off);
  pokew(0, uint16_t(n * 4 + 2), p.seg);
}

// Writes a byte even into ROM; only the machine's own set-up uses it.
void rom_poke(uint32_t linear, uint8_t value) {
  int64_t at = locate(linear);
  if (at >= 0) memory[at] = value;
}

// Fills the address space as it is before the BIOS runs: RAM zero, ROM
// 0xFF (absent areas are never read: locate() leaves them out). The array
// starts out zero, so the first power-on leaves RAM alone and the pages the
// program never uses are never touched.
void memory_power_on() {
  static bool used = false;
  if (used) {
    for (uint32_t i = 0; i < kRamEnd; ++i) memory[i] = 0;
    for (uint32_t i = 0; i < kColourSize; ++i) memory[kColourBase + i] = 0;
  }
  used = true;
  for (uint32_t i = kRomBase; i <= 0xFFFFF; ++i) memory[i] = 0xFF;
}

}  // namespace pc::detail

namespace pc {

using namespace detail;

namespace {
// Nesting of interrupt routines. Vectors hooked in a loop (a handler that
// chains to itself) would nest for ever; past this depth a call returns at
// once, as a PC would only after crashing.
constexpr int kMaxNesting = 64;
}  // namespace

// Runs the routine at target as an interrupt of the code executing now.
void chain(FarPtr target, Regs& r) {
  Handler h = routine_at(target);
  if (h == nullptr || machine.nesting >= kMaxNesting) return;
  r.cs = machine.current_cs;
  // Restores the caller's segment also when a program end unwinds through.
  struct Restore {
    uint16_t cs;
    bool flag;
    ~Restore() {
      machine.current_cs = cs;
      machine.interrupts_enabled = flag;
      --machine.nesting;
    }
  } restore{machine.current_cs, machine.interrupts_enabled};
  ++machine.nesting;
  machine.current_cs = target.seg;
  h(r);
}

void intr(uint8_t vector, Regs& r) {
  chain(get_vector(vector), r);
}

FarPtr code_address(Handler h) {
  return register_routine(code_segment(), h);
}

uint16_t code_segment() {
  return kProgramCode;
}
uint16_t data_segment() {
  return kProgramData;
}

uint8_t peekb(uint16_t seg, uint16_t off) {
  int64_t at = locate(FarPtr{seg, off}.linear());
  return at < 0 ? 0xFF : memory[at];
}

uint16_t peekw(uint16_t seg, uint16_t off) {
  return uint16_t(peekb(seg, off) | (peekb(seg, uint16_t(off + 1)) << 8));
}

void pokeb(uint16_t seg, uint16_t off, uint8_t value) {
  uint32_t linear = FarPtr{seg, off}.linear();
  if (!is_ram(linear)) return;
  memory[locate(linear)] = value;
}

void pokew(uint16_t seg, uint16_t off, uint16_t value) {
  pokeb(seg, off, uint8_t(value));
  pokeb(seg, uint16_t(off + 1), uint8_t(value >> 8));
}

uint8_t* ram(uint16_t seg, uint16_t off, std::size_t len) {
  // The range must stay inside the segment and inside one RAM region.
  if (uint32_t(off) + len > 0x10000) return nullptr;
  uint32_t start = FarPtr{seg, off}.linear() & 0xFFFFF;
  uint32_t end = start + uint32_t(len);  // one past the last byte
  if (end > 0x100000) return nullptr;
  if (end <= kRamEnd) return memory + start;
  for (uint32_t base = kColourBase; base < kColourMirrorEnd; base += kColourSize)
    if (start >= base && end <= base + kColourSize) return memory + kColourBase + (start - base);
  return nullptr;
}

void cli() {
  machine.interrupts_enabled = false;
}
void sti() {
  machine.interrupts_enabled = true;
}

}  // namespace pc

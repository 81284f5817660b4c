// The virtual PC as the program sees it: software interrupts through the
// vector table, I/O ports, the 1 MiB address space, and halting until the
// next interrupt. This is the program's only way to reach the host.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc {

// The register set passed to and from an interrupt service.
struct Regs {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  uint16_t si = 0, di = 0, bp = 0;
  uint16_t ds = 0, es = 0;
  uint16_t cs = 0;  // the caller's code segment; filled in by the machine
  bool carry = false;
  bool zero = false;

  uint8_t ah() const { return uint8_t(ax >> 8); }
  uint8_t al() const { return uint8_t(ax); }
  uint8_t bh() const { return uint8_t(bx >> 8); }
  uint8_t bl() const { return uint8_t(bx); }
  uint8_t ch() const { return uint8_t(cx >> 8); }
  uint8_t cl() const { return uint8_t(cx); }
  uint8_t dh() const { return uint8_t(dx >> 8); }
  uint8_t dl() const { return uint8_t(dx); }
  void set_ah(uint8_t v) { ax = uint16_t((ax & 0x00FF) | (v << 8)); }
  void set_al(uint8_t v) { ax = uint16_t((ax & 0xFF00) | v); }
  void set_bh(uint8_t v) { bx = uint16_t((bx & 0x00FF) | (v << 8)); }
  void set_bl(uint8_t v) { bx = uint16_t((bx & 0xFF00) | v); }
  void set_ch(uint8_t v) { cx = uint16_t((cx & 0x00FF) | (v << 8)); }
  void set_cl(uint8_t v) { cx = uint16_t((cx & 0xFF00) | v); }
  void set_dh(uint8_t v) { dx = uint16_t((dx & 0x00FF) | (v << 8)); }
  void set_dl(uint8_t v) { dx = uint16_t((dx & 0xFF00) | v); }
};

// A segment:offset address.
struct FarPtr {
  uint16_t seg = 0;
  uint16_t off = 0;
  uint32_t linear() const { return (uint32_t(seg) << 4) + off; }
  friend bool operator==(const FarPtr&, const FarPtr&) = default;
};

// An interrupt service routine. It receives the caller's registers and may
// change them; returning is the IRET.
using Handler = void (*)(Regs&);

// INT n: calls the routine that vector n points at. A vector that points at
// no routine returns at once (an IRET in ROM).
void intr(uint8_t vector, Regs& r);

// Calls the routine at a saved vector as an interrupt (PUSHF; CALL FAR), the
// way a hook chains to the handler it replaced.
void chain(FarPtr target, Regs& r);

// The far address at which a routine of the program lives, so that it can be
// stored in a vector. The same routine always gets the same address.
FarPtr code_address(Handler h);

// The program's own segments, as the loader placed them.
uint16_t code_segment();
uint16_t data_segment();

// I/O ports.
uint8_t inp(uint16_t port);
void outp(uint16_t port, uint8_t value);

// The address space. Reads of absent memory give 0xFF; writes to ROM or to
// absent memory are lost.
uint8_t peekb(uint16_t seg, uint16_t off);
uint16_t peekw(uint16_t seg, uint16_t off);
void pokeb(uint16_t seg, uint16_t off, uint8_t value);
void pokew(uint16_t seg, uint16_t off, uint16_t value);

// Direct access to len bytes of RAM from seg:off, for code that works on
// display memory byte by byte; nullptr when the range is not all RAM.
uint8_t* ram(uint16_t seg, uint16_t off, std::size_t len);

// The interrupt flag. Interrupts only arrive inside hlt(), so these only
// record the flag; code that changes vectors still brackets the change.
void cli();
void sti();

// Waits for the next interrupt (a timer tick or a key) and returns after it
// has been serviced; the CPU's HLT instruction. Every waiting loop of the
// program calls it, so emulated time only passes while the program waits.
void hlt();
// The same in a loop that waits for nothing but a key (the BIOS's own wait,
// or a program's that must see the key before it takes it): a span of ticks
// that only count passes in one step.
void hlt_for_key();

// Ticks that only count. While the program waits for a key through the BIOS
// and its timer interrupt does nothing but advance counters, quiet(n) may do
// at once what n ticks of interrupt 08h would do and return true, so that a
// long idle span passes in one step; false sends every tick through the
// interrupt as usual. nullptr withdraws it, and so does any later change of
// vector 08h.
using QuietTicks = bool (*)(uint64_t ticks);
void set_quiet_ticks(QuietTicks quiet);

}  // namespace pc

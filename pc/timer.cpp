// The 8253 timer, the 8259 interrupt controller and the BIOS timer
// interrupt: emulated time and when IRQ0 falls due.
#include "pc/internal.h"

namespace pc::detail {

namespace {

TimerState& t = machine.timer;

// The divisor a written count stands for: 0 means 65536.
uint32_t divisor_of(uint16_t count) {
  return count == 0 ? 65536u : count;
}

// The BIOS timer interrupt: counts ticks, runs 1Ch, acknowledges.
void bios_int08(Regs&) {
  uint32_t ticks = uint32_t(peekw(kBiosDataSeg, 0x6C) | (peekw(kBiosDataSeg, 0x6E) << 16));
  ++ticks;
  if (ticks >= 0x1800B0) {  // a day has passed
    ticks = 0;
    pokeb(kBiosDataSeg, 0x70, 1);
  }
  pokew(kBiosDataSeg, 0x6C, uint16_t(ticks));
  pokew(kBiosDataSeg, 0x6E, uint16_t(ticks >> 16));
  Regs r;
  intr(0x1C, r);
  outp(0x20, 0x20);
}

// The BIOS's user timer tick: nothing to do.
void bios_int1c(Regs&) {}

}  // namespace

// Port 0x43: a control word selects a channel and starts a new count.
void timer_control(uint8_t v) {
  const int channel = v >> 6;
  if (channel == 0) t.ch0.want_high = false;
  if (channel == 2) t.ch2.want_high = false;
}

// Ports 0x40 and 0x42: low byte, then high byte of the divisor.
void timer_count(int channel, uint8_t v) {
  TimerChannel& c = channel == 0 ? t.ch0 : t.ch2;
  if (!c.want_high) {
    c.low = v;
    c.want_high = true;
    return;
  }
  c.divisor = divisor_of(uint16_t(c.low | (v << 8)));
  c.want_high = false;
}

// Port 0x20: the end-of-interrupt command; port 0x21: the mask register.
void pic_command(uint8_t v) {
  if (v == 0x20) t.in_service = false;
}
void pic_set_mask(uint8_t v) {
  t.mask = v;
}
uint8_t pic_mask() {
  return t.mask;
}

void timer_power_on() {
  t.next_irq0 = machine.clock_now + t.ch0.divisor;
  set_vector(0x08, register_routine(kBiosSeg, bios_int08));
  set_vector(0x1C, register_routine(kBiosSeg, bios_int1c));
}

bool timer_step(uint64_t limit) {
  if (!t.irq0_requested && t.next_irq0 <= limit) {
    t.irq0_requested = true;
    t.requested_at = t.next_irq0;
    t.next_irq0 += t.ch0.divisor;  // a divisor written later counts from here on
  }
  if (t.irq0_requested && !t.in_service && !(t.mask & 1)) {
    if (t.requested_at > machine.clock_now) machine.clock_now = t.requested_at;
    t.irq0_requested = false;
    t.in_service = true;
    Regs r;
    intr(0x08, r);
    return true;
  }
  // Blocked: further periods merge into the request already latched.
  if (t.next_irq0 <= limit) {
    uint64_t periods = (limit - t.next_irq0) / t.ch0.divisor + 1;
    t.next_irq0 += periods * t.ch0.divisor;
  }
  return false;
}

bool timer_skip_quiet(uint64_t limit) {
  if (t.quiet == nullptr || t.irq0_requested || t.in_service || (t.mask & 1) ||
      t.next_irq0 > limit || get_vector(0x08) != t.quiet_vector)
    return false;
  const uint64_t ticks = (limit - t.next_irq0) / t.ch0.divisor + 1;
  if (!t.quiet(ticks)) return false;
  const uint64_t last = t.next_irq0 + (ticks - 1) * t.ch0.divisor;
  if (machine.clock_now < last) machine.clock_now = last;
  t.next_irq0 = last + t.ch0.divisor;
  return true;
}

uint64_t next_irq0_time() {
  return t.irq0_requested ? t.requested_at : t.next_irq0;
}

uint32_t timer0_divisor() {
  return t.ch0.divisor;
}

}  // namespace pc::detail

namespace pc {

void set_quiet_ticks(QuietTicks quiet) {
  detail::t.quiet = quiet;
  detail::t.quiet_vector = detail::get_vector(0x08);
}

}  // namespace pc

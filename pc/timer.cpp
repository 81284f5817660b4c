// The 8253 timer, the 8259 interrupt controller, port 0x61, the SN76489
// sound chip, the BIOS timer interrupt, and the I/O port dispatch.
#include "pc/internal.h"

namespace pc::detail {

uint64_t clock_now = 0;

namespace {

// One timer channel as the program writes it: low byte, then high byte.
struct Channel {
  uint32_t divisor;  // 1..65536
  uint8_t low;
  bool want_high;
};

struct Timer {
  Channel ch0, ch2;
  uint64_t next_irq0;   // when channel 0 next raises IRQ0
  bool irq0_requested;  // latched in the controller, not yet delivered
  uint64_t requested_at;
  bool in_service;
  uint8_t mask;
  uint8_t port61;
  uint8_t sn_attenuation[4];
  uint16_t sn_tone[3];
  uint8_t sn_latch;  // the last latch byte
};

Timer t;

// The divisor a written count stands for: 0 means 65536.
uint32_t divisor_of(uint16_t count) {
  return count == 0 ? 65536u : count;
}

// Port 0x43: a control word selects a channel and starts a new count.
void write_control(uint8_t v) {
  int channel = v >> 6;
  if (channel == 0) t.ch0.want_high = false;
  if (channel == 2) t.ch2.want_high = false;
}

// Ports 0x40 and 0x42: low byte, then high byte of the divisor.
void write_count(Channel& c, uint8_t v) {
  if (!c.want_high) {
    c.low = v;
    c.want_high = true;
    return;
  }
  c.divisor = divisor_of(uint16_t(c.low | (v << 8)));
  c.want_high = false;
}

// Port 0xC0: latch bytes pick a register and set its low bits; data bytes
// set the upper bits of the last latched tone.
void write_sound_chip(uint8_t v) {
  if (v & 0x80) {
    t.sn_latch = v;
    int channel = (v >> 5) & 3;
    if (v & 0x10)
      t.sn_attenuation[channel] = v & 0x0F;
    else if (channel < 3)
      t.sn_tone[channel] = uint16_t((t.sn_tone[channel] & 0x3F0) | (v & 0x0F));
    return;
  }
  int channel = (t.sn_latch >> 5) & 3;
  if (t.sn_latch & 0x10)
    t.sn_attenuation[channel] = v & 0x0F;
  else if (channel < 3)
    t.sn_tone[channel] = uint16_t((t.sn_tone[channel] & 0x00F) | ((v & 0x3F) << 4));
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

void timer_power_on() {
  t = Timer{};
  t.ch0 = {65536, 0, false};
  t.ch2 = {65536, 0, false};
  t.next_irq0 = clock_now + 65536;
  for (auto& a : t.sn_attenuation) a = 15;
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
    if (t.requested_at > clock_now) clock_now = t.requested_at;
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

uint64_t next_irq0_time() {
  return t.irq0_requested ? t.requested_at : t.next_irq0;
}

uint32_t timer0_divisor() {
  return t.ch0.divisor;
}

SoundState sound_state() {
  SoundState s{};
  s.timer2_divisor = t.ch2.divisor;
  s.port61 = t.port61;
  for (int i = 0; i < 4; ++i) s.sn_attenuation[i] = t.sn_attenuation[i];
  for (int i = 0; i < 3; ++i) s.sn_tone[i] = t.sn_tone[i];
  return s;
}

}  // namespace pc::detail

namespace pc {

using namespace detail;

uint8_t inp(uint16_t port) {
  switch (port) {
    case 0x21:
      return t.mask;
    case 0x61:
      return t.port61;
    default:
      return 0xFF;  // nothing answers
  }
}

void outp(uint16_t port, uint8_t value) {
  switch (port) {
    case 0x20:
      if (value == 0x20) t.in_service = false;
      return;
    case 0x21:
      t.mask = value;
      return;
    case 0x40:
      write_count(t.ch0, value);
      return;
    case 0x42:
      write_count(t.ch2, value);
      return;
    case 0x43:
      write_control(value);
      return;
    case 0x61:
      t.port61 = value;
      return;
    case 0xC0:
      write_sound_chip(value);
      return;
    default:
      return;  // nothing listens
  }
}

}  // namespace pc

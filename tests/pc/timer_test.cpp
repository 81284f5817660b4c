// Timer channel 0, the interrupt controller, the BIOS tick and the sound ports.
#include "machine_fixture.h"

using namespace pc;
using namespace pc::detail;

namespace {

int irq_count = 0;
FarPtr bios_timer;

void counting_timer(Regs& r) {
  ++irq_count;
  chain(bios_timer, r);
}

void forgetful_timer(Regs&) {
  ++irq_count;
}  // no end of interrupt

void set_divisor(uint16_t d) {
  outp(0x43, 0x36);
  outp(0x40, uint8_t(d));
  outp(0x40, uint8_t(d >> 8));
}

class Timer : public Machine {
 protected:
  void SetUp() override {
    Machine::SetUp();
    irq_count = 0;
    bios_timer = get_vector(0x08);
  }
};

TEST_F(Timer, InterruptsPerSecondFollowTheDivisor) {
  // After the first interrupt at 65536 clocks, one second more (1193182
  // clocks) holds 18 whole periods of 65536, or 60 of 19833.
  struct Case {
    uint16_t written;
    uint32_t divisor;
    int interrupts;
  };
  const Case cases[] = {{0, 65536, 18}, {19833, 19833, 60}};
  for (const Case& c : cases) {
    power_on(config);
    irq_count = 0;
    bios_timer = get_vector(0x08);
    set_vector(0x08, code_address(counting_timer));
    set_divisor(c.written);
    run_for(65536);  // the new divisor applies from the next period
    EXPECT_EQ(irq_count, 1);
    irq_count = 0;
    uint64_t start = now();
    run_seconds(1.0);
    EXPECT_EQ(timer0_divisor(), c.divisor);
    EXPECT_EQ(irq_count, c.interrupts);
    EXPECT_EQ(now(), start + kTimerHz);
  }
}

TEST_F(Timer, BiosCountsTicksAndRollsAtMidnight) {
  run_seconds(1.0);
  EXPECT_EQ(peekw(kBiosDataSeg, 0x6C), 18);
  pokew(kBiosDataSeg, 0x6C, 0x00AF);
  pokew(kBiosDataSeg, 0x6E, 0x0018);
  run_for(65536);
  EXPECT_EQ(peekw(kBiosDataSeg, 0x6C), 0);
  EXPECT_EQ(peekw(kBiosDataSeg, 0x6E), 0);
  EXPECT_EQ(peekb(kBiosDataSeg, 0x70), 1);
}

TEST_F(Timer, MissingEndOfInterruptStopsTheClock) {
  set_vector(0x08, code_address(forgetful_timer));
  run_seconds(1.0);
  EXPECT_EQ(irq_count, 1);
  outp(0x20, 0x20);  // the acknowledgement arrives late
  run_for(1);
  EXPECT_EQ(irq_count, 2);
}

TEST_F(Timer, MaskHoldsInterruptsBack) {
  set_vector(0x08, code_address(counting_timer));
  outp(0x21, 0x01);
  EXPECT_EQ(inp(0x21), 0x01);
  run_seconds(1.0);
  EXPECT_EQ(irq_count, 0);
  outp(0x21, 0x00);
  run_for(1);
  EXPECT_EQ(irq_count, 1);  // the request stayed latched
}

TEST_F(Timer, SpeakerAndSoundChipPorts) {
  HardwareState h = hardware();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(h.sn_attenuation[i], 15);
  outp(0x43, 0xB6);
  outp(0x42, 0x34);
  outp(0x42, 0x12);
  outp(0x61, 0x03);
  EXPECT_EQ(inp(0x61), 0x03);
  outp(0xC0, 0x80 | 32 * 1 | 0x5);  // tone of channel 1, low bits
  outp(0xC0, 0x2A);                 // its upper six bits
  outp(0xC0, 0x90 | 32 * 2 | 0x3);  // attenuation of channel 2
  outp(0xC0, 0xFF);                 // noise channel silent
  h = hardware();
  EXPECT_EQ(h.timer2_divisor, 0x1234u);
  EXPECT_EQ(h.port61, 0x03);
  EXPECT_EQ(h.sn_tone[1], (0x2A << 4) | 0x5);
  EXPECT_EQ(h.sn_attenuation[2], 3);
  EXPECT_EQ(h.sn_attenuation[3], 15);
  EXPECT_EQ(h.timer0_divisor, 65536u);
  EXPECT_EQ(inp(0x300), 0xFF);  // nothing there
}

}  // namespace

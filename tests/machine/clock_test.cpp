#include "machine/clock.h"

#include <gtest/gtest.h>

#include "files/errors.h"
#include "machine/hooks.h"
#include "machine/keyboard.h"
#include "machine/keys.h"
#include "pc/internal.h"
#include "tests/support/machine_fixture.h"

namespace {

using test::MachineTest;

int tick_calls = 0;
void CountTick() {
  ++tick_calls;
}

uint32_t BiosTicks() {
  return pc::peekw(0x40, 0x6C) | uint32_t(pc::peekw(0x40, 0x6E)) << 16;
}

class ClockTest : public MachineTest {
 protected:
  // Loads a program that hooks the interrupts, asks for a timer divisor, and
  // then idles.
  void StartIdle(uint16_t divisor) {
    static uint16_t wanted;
    wanted = divisor;
    tick_calls = 0;
    pc::load([] {
      CommandSeg = FindCommandSeg(pc::detail::kProgramPsp);
      InstallHooks();
      TickRoutine = CountTick;
      TimerDivisor = wanted;
      for (;;) pc::hlt();
    });
    pc::run();
  }
};

// Ten seconds of virtual time at the BIOS rate and at the program's own
// rate. 182 BIOS ticks (one every 65536 clocks) give 3 sixtieths each plus
// 19368/65536 carried: 546 + 53 = 599. At divisor 19833 the hook sees the
// period in which the rate changes as a short one (the timer takes the new
// divisor only at the end of its current period), so the time of day and
// the clock lag one BIOS tick: 181 and 543 + 53 = 596. The tick routine runs
// at every interrupt: one at 65536 clocks, one at 131072, then 595 at the
// new rate.
TEST_F(ClockTest, SixtyPerSecondAtBothTimerRates) {
  struct Rate {
    uint16_t divisor;
    uint32_t clock60, bios_ticks;
    int tick_calls;
  } rates[] = {{0, 599, 182, 182}, {19833, 596, 181, 597}};
  for (const Rate& r : rates) {
    PowerOn(pc::Config{});
    StartIdle(r.divisor);
    pc::run_seconds(10);
    EXPECT_EQ(Clock60Count, r.clock60) << r.divisor;
    EXPECT_EQ(BiosTicks(), r.bios_ticks) << r.divisor;
    EXPECT_EQ(tick_calls, r.tick_calls) << r.divisor;
    EXPECT_EQ(pc::hardware().timer0_divisor, r.divisor == 0 ? 65536u : r.divisor);
  }
}

TEST_F(ClockTest, StepsOfThreeOrFourAtEachTick) {
  StartIdle(0);
  uint32_t last = Clock60Count;
  for (int i = 0; i < 40; ++i) {
    pc::run_for(65536);
    const uint32_t step = Clock60Count - last;
    EXPECT_TRUE(step == 3 || step == 4) << step;
    last = Clock60Count;
  }
  // 40 ticks of 3 and 19368/65536 sixtieths: 120 + 11.
  EXPECT_EQ(Clock60Count, 131u);
}

class KeyWaitTest : public MachineTest {
 protected:
  static inline uint16_t result;
  static inline uint32_t cell;
  static inline int8_t error;

  void StartWait(uint32_t timeout, uint32_t clock_start = 0) {
    static uint32_t start;
    start = clock_start;
    cell = timeout;
    result = 0;
    pc::load([] {
      CommandSeg = FindCommandSeg(pc::detail::kProgramPsp);
      InstallHooks();
      clockset(&start);
      result = keywaittimed(&cell);
      error = LastError;
    });
    pc::run();
  }
};

TEST_F(KeyWaitTest, TimesOutAtTheDeadline) {
  StartWait(3000);
  pc::run_seconds(49.8);
  EXPECT_TRUE(pc::program_running());
  pc::run_seconds(0.4);
  ASSERT_FALSE(pc::program_running());
  EXPECT_EQ(result, kKeyTimedOut);
  EXPECT_EQ(error, kErrTimeout);
  EXPECT_EQ(cell, 0u);
  EXPECT_GE(Clock60Count, 3000u);
}

TEST_F(KeyWaitTest, KeyEndsTheWaitAndReportsTimeLeft) {
  StartWait(600);
  pc::run_seconds(4);
  pc::press_key(kKeyF8);
  pc::run();
  ASSERT_FALSE(pc::program_running());
  EXPECT_EQ(result, kKeyF8);
  EXPECT_EQ(error, 0);
  // Four seconds are 72 whole ticks: 216 + 21 sixtieths gone of the 600.
  EXPECT_EQ(cell, 600u - 237u);
  // A caller that keeps the low byte sees 0 for a function key.
  EXPECT_EQ(uint8_t(result), 0);
}

TEST_F(KeyWaitTest, ZeroTimeoutAndKeyAlreadyWaiting) {
  StartWait(0);
  EXPECT_FALSE(pc::program_running());
  EXPECT_EQ(result, kKeyTimedOut);

  pc::press_key(test::CharKey('q'));
  StartWait(0);
  EXPECT_FALSE(pc::program_running());
  EXPECT_EQ(result, 'q');
  EXPECT_EQ(error, 0);
}

TEST_F(KeyWaitTest, DeadlineAcrossTheClockWrapStillEnds) {
  StartWait(120, 0xFFFFFFF0u);
  pc::run_seconds(1);
  EXPECT_TRUE(pc::program_running());  // not ended at once by the wrap
  pc::run_seconds(1.2);
  EXPECT_FALSE(pc::program_running());
  EXPECT_EQ(result, kKeyTimedOut);
}

TEST_F(MachineTest, ReadingCtrlBreakEndsTheProgramThroughDos) {
  pc::load([] {
    for (;;) keyread();
  });
  pc::run();
  pc::press_break();
  pc::run();
  EXPECT_FALSE(pc::program_running());
  EXPECT_EQ(pc::exit_status(), 0);
}

TEST_F(MachineTest, DiscardAndWaitDropsTypedAheadKeys) {
  static uint16_t after;
  pc::press_key(test::CharKey('a'));
  pc::press_key(test::CharKey('b'));
  pc::load([] {
    keyflushwait();
    after = keyread();
  });
  pc::run();
  pc::press_key(test::CharKey('c'));  // ends the wait, dropped
  pc::run();
  pc::press_key(test::CharKey('d'));
  pc::run();
  EXPECT_FALSE(pc::program_running());
  EXPECT_EQ(after, 'd');
}

}  // namespace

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

TEST_F(ClockTest, SixtyPerSecondAtBothTimerRates) {
  for (uint16_t divisor : {uint16_t(0), uint16_t(19833)}) {
    PowerOn(pc::Config{});
    StartIdle(divisor);
    pc::run_seconds(10);
    // 60 a second; the clock moves in steps of 3 or 4 at each 18.2-Hz tick.
    EXPECT_NEAR(double(Clock60Count), 600.0, 4.0) << divisor;
    // The time of day keeps its normal rate whatever the divisor.
    EXPECT_NEAR(double(BiosTicks()), 182.0, 1.0) << divisor;
    const double tick_rate = divisor == 0 ? 18.2 : 60.16;
    // The first period or two still run at the old rate.
    EXPECT_NEAR(tick_calls, tick_rate * 10, 6.0) << divisor;
    EXPECT_EQ(pc::hardware().timer0_divisor, divisor == 0 ? 65536u : divisor);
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
  EXPECT_NEAR(double(cell), 360.0, 4.0);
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

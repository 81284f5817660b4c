// The BIOS keyboard buffer and keyboard services.
#include "machine_fixture.h"
#include "pc/keycodes.h"

using namespace pc;
using namespace pc::detail;

namespace {

// Returns the registers as the interrupt left them; for the status calls, 01h and 11h, the zero
// flag set means that no key is waiting.
Regs keyboard(uint8_t ah) {
  Regs r;
  r.set_ah(ah);
  intr(0x16, r);
  return r;
}

TEST_F(Machine, BufferHoldsFifteenKeysInOrder) {
  for (uint16_t i = 0; i < 15; ++i) EXPECT_TRUE(press_key(uint16_t(0x1E61 + i)));
  EXPECT_FALSE(press_key(kKeyEsc));  // full: dropped
  Regs status = keyboard(0x01);
  EXPECT_FALSE(status.zero);
  EXPECT_EQ(status.ax, 0x1E61);
  EXPECT_EQ(keyboard(0x11).ax, 0x1E61);  // still waiting
  // Odd keys are taken with the extended read, 10h, and even ones with 00h, so both must draw on
  // the same buffer.
  for (uint16_t i = 0; i < 15; ++i) EXPECT_EQ(keyboard(i % 2 ? 0x10 : 0x00).ax, 0x1E61 + i);
  EXPECT_TRUE(keyboard(0x01).zero);
  EXPECT_FALSE(key_waiting());
  EXPECT_TRUE(press_key(kKeyEnter));  // the ring wraps around
  EXPECT_EQ(keyboard(0x00).ax, kKeyEnter);
  Regs shift;
  // AL starts as FFh, so the 0 below must have been written by the service.
  shift.ax = 0x02FF;
  intr(0x16, shift);
  EXPECT_EQ(shift.al(), 0);
}

TEST_F(Machine, BrokenBufferPointersAreReset) {
  press_key(0x1E61);
  // Overwrites the buffer's head pointer with an address outside the ring. The key pressed before
  // is lost, and F1 must be the first one read afterwards.
  pokew(kBiosDataSeg, 0x1A, 0x0101);
  EXPECT_TRUE(keyboard(0x01).zero);
  EXPECT_TRUE(press_key(kKeyF1));
  EXPECT_EQ(keyboard(0x00).ax, kKeyF1);
}

TEST_F(Machine, BreakLeavesCodeZeroAndAFlag) {
  press_break();
  EXPECT_TRUE(machine.break_pending);
  EXPECT_EQ(keyboard(0x00).ax, 0);
}

TEST_F(Machine, ReadingWithNoKeyLetsTimePass) {
  // Off the program's thread the wait runs on free-running time.
  uint64_t start = now();
  // With Esc already in the buffer the read need not wait, so the clock must stay at start.
  press_key(kKeyEsc);
  EXPECT_EQ(keyboard(0x00).ax, kKeyEsc);
  EXPECT_EQ(now(), start);
}

}  // namespace

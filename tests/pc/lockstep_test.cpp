// The program's thread in lockstep with the host: waiting, keys, time,
// ending, killing, and the command interpreter's call after the end.
#include <chrono>
#include <stdexcept>
#include <thread>

#include "machine_fixture.h"

using namespace pc;
using namespace pc::detail;

namespace {

uint16_t read_key() {
  Regs r;
  intr(0x16, r);
  return r.ax;
}

TEST_F(Machine, WaitingProgramParksAndGoesOnAfterAKey) {
  uint16_t got = 0;
  uint64_t before_work = 0, after_work = 0;
  load([&] {
    before_work = now();
    for (int i = 0; i < 1000; ++i) pokeb(0x3000, uint16_t(i), uint8_t(i));
    after_work = now();
    got = read_key();
  });
  EXPECT_TRUE(program_running());
  run_seconds(1.0);
  EXPECT_TRUE(program_waiting());
  EXPECT_EQ(now(), kTimerHz);
  EXPECT_EQ(before_work, after_work);  // time only passes in waits
  EXPECT_EQ(peekw(kBiosDataSeg, 0x6C), 18);

  press_key(0x1C0D);
  run();
  EXPECT_EQ(got, 0x1C0D);
  EXPECT_FALSE(program_running());
  EXPECT_EQ(exit_status(), 0);
  EXPECT_EQ(now(), kTimerHz);
}

int looped = 0;

TEST_F(Machine, KillEndsAProgramThatNeverStops) {
  looped = 0;
  load([] {
    for (;;) {
      ++looped;
      hlt();
    }
  });
  run_seconds(0.5);
  EXPECT_GT(looped, 5);
  EXPECT_TRUE(program_running());
  kill_program();
  EXPECT_FALSE(program_running());
  EXPECT_EQ(exit_status(), 0);
}

TEST_F(Machine, PowerOnEndsALoadedProgram) {
  load([] { read_key(); });
  run();
  EXPECT_TRUE(program_waiting());
  power_on(config);
  EXPECT_FALSE(program_running());
  load([] {});  // and a program that never ran ends cleanly too
  power_on(config);
  EXPECT_FALSE(program_running());
}

FarPtr saved_dos;
uint16_t hook_callers[8];
int hook_calls = 0;

// A program's system hook: restores the vector when the command
// interpreter calls after the program's end.
void dos_hook(Regs& r) {
  hook_callers[hook_calls++ & 7] = r.cs;
  if (r.cs == kCommandSeg) set_vector(0x21, saved_dos);
  chain(saved_dos, r);
}

void hooking_program(Regs& r) {
  EXPECT_EQ(r.ds, kProgramPsp);
  EXPECT_EQ(r.es, kProgramPsp);
  saved_dos = get_vector(0x21);
  set_vector(0x21, code_address(dos_hook));
  Regs v;
  v.set_ah(0x30);
  intr(0x21, v);
  // A critical-error handler of its own, which DOS takes back at the end.
  set_vector(0x24, code_address(dos_hook));
  Regs end;
  end.ax = 0x4C07;
  intr(0x21, end);
  ADD_FAILURE() << "the program went on after its end";
}

TEST_F(Machine, EndRunsThroughTheProgramsHookFromTheInterpreter) {
  hook_calls = 0;
  FarPtr dos = get_vector(0x21);
  FarPtr critical = get_vector(0x24);
  load(hooking_program);
  run();
  EXPECT_FALSE(program_running());
  EXPECT_EQ(exit_status(), 7);
  ASSERT_EQ(hook_calls, 3);
  EXPECT_EQ(hook_callers[0], kProgramCode);
  EXPECT_EQ(hook_callers[1], kProgramCode);
  EXPECT_EQ(hook_callers[2], kCommandSeg);
  EXPECT_EQ(get_vector(0x21), dos);
  EXPECT_EQ(get_vector(0x24), critical);
}

TEST_F(Machine, ReturningFromTheBodyEndsWithStatusZero) {
  saved_dos = get_vector(0x21);
  hook_calls = 0;
  load([] { set_vector(0x21, code_address(dos_hook)); });
  run();
  EXPECT_FALSE(program_running());
  ASSERT_EQ(hook_calls, 1);
  EXPECT_EQ(hook_callers[0], kCommandSeg);
  EXPECT_EQ(get_vector(0x21), saved_dos);
}

TEST_F(Machine, CtrlBreakEndsTheProgramThroughDos) {
  bool went_on = false;
  load([&] {
    if (read_key() == 0) {
      Regs r;
      r.set_ah(0x0B);
      intr(0x21, r);
    }
    went_on = true;
  });
  run();
  press_break();
  run();
  EXPECT_FALSE(program_running());
  EXPECT_FALSE(went_on);
  EXPECT_FALSE(machine.break_pending);
}

TEST_F(Machine, ProgramSegmentPrefix) {
  struct Case {
    std::string tail;
    std::string stored;
  };
  const Case cases[] = {
      {"", ""},
      {"a b", " a b"},
      {" <in", " <in"},
      {std::string(200, 'x'), " " + std::string(125, 'x')},
  };
  for (const Case& c : cases) {
    config.command_tail = c.tail;
    power_on(config);
    load([] {});
    EXPECT_EQ(peekw(kProgramPsp, 0), 0x20CD);
    EXPECT_EQ(peekw(kProgramPsp, 2), kMemoryTopSeg);
    EXPECT_EQ(peekw(kProgramPsp, 0x16), kCommandSeg);
    EXPECT_EQ(peekw(kProgramPsp, 0x14), kCommandSeg);  // the interpreter's int 24h
    EXPECT_EQ(peekw(kCommandSeg, 0x16), kCommandSeg);
    EXPECT_EQ(peekw(kCommandSeg, 0x14), kCommandSeg);
    std::string tail;
    for (int i = 0; i < peekb(kProgramPsp, 0x80); ++i)
      tail.push_back(char(peekb(kProgramPsp, uint16_t(0x81 + i))));
    EXPECT_EQ(tail, c.stored);
    EXPECT_EQ(peekb(kProgramPsp, uint16_t(0x81 + tail.size())), 0x0D);
    run();
  }
}

// The failure modes of the program's thread: each must end in a bounded,
// named way rather than a hang or a dead process.

// A system hook that waits for a key when the command interpreter calls it
// after the program's end.
void waiting_dos_hook(Regs& r) {
  if (r.cs == kCommandSeg) {
    set_vector(0x21, saved_dos);
    read_key();
  }
  chain(saved_dos, r);
}

TEST_F(Machine, AHookThatWaitsDuringTheEndCannotHangTheStop) {
  for (int round = 0; round < 3; ++round) {
    saved_dos = get_vector(0x21);
    load([] { set_vector(0x21, code_address(waiting_dos_hook)); });
    run();
    EXPECT_TRUE(program_running());  // the interpreter's call waits for a key
    switch (round) {
      case 0:
        power_on(config);
        break;
      case 1:
        load([] {});
        run();
        break;
      case 2:
        kill_program();
        break;
    }
    EXPECT_FALSE(program_running()) << round;
  }
}

TEST_F(Machine, AnExceptionInTheProgramEndsItAndReachesTheHost) {
  load([] {
    pokeb(0x3000, 0, 1);
    throw std::runtime_error("lesson script broke");
  });
  try {
    run();
    ADD_FAILURE() << "run() returned normally";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "lesson script broke");
  }
  EXPECT_FALSE(program_running());
  EXPECT_EQ(peekb(0x3000, 0), 1);
  load([] { read_key(); });  // the machine goes on working
  run();
  EXPECT_TRUE(program_waiting());
  press_key(0x1C0D);
  run();
  EXPECT_FALSE(program_running());
}

TEST_F(Machine, PollingForKeysWithoutHaltingLetsTimePass) {
  struct Poll {
    const char* name;
    uint8_t vector;
    uint16_t ax;
  };
  const Poll polls[] = {{"key status", 0x16, 0x0100},
                        {"extended key status", 0x16, 0x1100},
                        {"DOS input status", 0x21, 0x0B00}};
  for (const Poll& p : polls) {
    power_on(config);
    static Poll current;
    current = p;
    load([] {
      for (;;) {
        Regs r;
        r.ax = current.ax;
        intr(current.vector, r);
        if (current.vector == 0x16 ? !r.zero : r.al() != 0) return;
      }
    });
    run_seconds(2.0);
    EXPECT_TRUE(program_waiting()) << p.name;
    EXPECT_EQ(now(), 2 * kTimerHz) << p.name;
    EXPECT_EQ(peekw(kBiosDataSeg, 0x6C), 36) << p.name;  // the clock ran on
    press_key(0x1C0D);
    run();
    EXPECT_FALSE(program_running()) << p.name;
  }
}

TEST_F(Machine, HostCallsFromTheProgramsThreadAreRefused) {
  const std::function<void()> calls[] = {
      [] { load([] {}); },       [] { power_on(Config{}); }, [] { run(); },
      [] { press_key(0x1C0D); }, [] { kill_program(); },
  };
  for (const auto& call : calls) {
    static std::function<void()> current;
    current = call;
    load([] { current(); });
    EXPECT_THROW(run(), std::logic_error);
    EXPECT_FALSE(program_running());
  }
}

TEST_F(Machine, WaitingOnTheHostWhileAProgramIsLoadedIsRefused) {
  load([] { read_key(); });
  run();
  EXPECT_THROW(hlt(), std::logic_error);
  EXPECT_TRUE(program_waiting());  // the program itself is untouched
}

TEST_F(Machine, DirectModeWaitsAreBounded) {
  EXPECT_THROW(read_key(), std::logic_error);  // no key will ever come
  press_key(0x1C0D);
  EXPECT_EQ(read_key(), 0x1C0D);
}

uint64_t quiet_calls = 0, quiet_ticks = 0;
bool quiet_answer = true;
bool counting_quiet(uint64_t ticks) {
  ++quiet_calls;
  if (quiet_answer) quiet_ticks += ticks;
  return quiet_answer;
}
int timer_irqs = 0;
FarPtr bios_timer_vector;
void counting_timer(Regs& r) {
  ++timer_irqs;
  chain(bios_timer_vector, r);
}
void other_counting_timer(Regs& r) {
  counting_timer(r);
}

// A program waiting for a key through the BIOS, with its own timer
// interrupt and a quiet-tick routine: a million seconds pass in one step
// when the routine takes the ticks, one interrupt at a time when it
// refuses, and one at a time again once vector 08h has changed.
TEST_F(Machine, AWaitForAKeyLetsQuietTicksPassInOneStep) {
  struct Case {
    bool answer;
    bool move_vector;
    double seconds;
  } cases[] = {{true, false, 1e6}, {false, false, 100}, {true, true, 100}};
  for (const Case& c : cases) {
    power_on(Config{});
    quiet_calls = quiet_ticks = 0;
    timer_irqs = 0;
    quiet_answer = c.answer;
    static bool move_vector;
    move_vector = c.move_vector;
    static uint16_t got;
    got = 0;
    load([] {
      bios_timer_vector = get_vector(0x08);
      set_vector(0x08, code_address(counting_timer));
      set_quiet_ticks(counting_quiet);
      if (move_vector) set_vector(0x08, code_address(other_counting_timer));
      got = read_key();
    });
    run();
    const uint64_t start = now();
    run_seconds(c.seconds);
    const uint64_t expected = uint64_t(c.seconds * double(kTimerHz) + 0.5) / 65536;
    if (c.answer && !c.move_vector) {
      EXPECT_EQ(quiet_calls, 1u);
      EXPECT_LE(timer_irqs, 1);
      EXPECT_NEAR(double(quiet_ticks + uint64_t(timer_irqs)), double(expected), 1.0);
    } else {
      EXPECT_EQ(quiet_ticks, 0u);
      EXPECT_NEAR(double(timer_irqs), double(expected), 1.0);
    }
    EXPECT_EQ(now() - start, uint64_t(c.seconds * double(kTimerHz) + 0.5));
    press_key(0x1C0D);
    run();
    EXPECT_FALSE(program_running());
    EXPECT_EQ(got, 0x1C0D);
  }
}

// The watchdog counts only time in which the program runs without waiting:
// a turn far longer than the limit passes when the program waits often.
TEST_F(Machine, ALongTurnSpentWaitingIsNoStall) {
  Config quick;
  quick.stall_limit_ms = 100;
  power_on(quick);
  static int waits;
  waits = 0;
  load([] {
    for (;; ++waits) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      hlt();
    }
  });
  run_for(400 * 65536);
  EXPECT_GE(waits, 399);
}

volatile uint64_t spins = 0;

TEST(MachineDeathTest, AProgramThatNeverWaitsIsNamed) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Config quick;
        quick.stall_limit_ms = 100;
        power_on(quick);
        load([] {
          for (;;) spins = spins + 1;
        });
        run();
      },
      "without waiting for an interrupt");
}

}  // namespace

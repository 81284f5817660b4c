// The program's thread in lockstep with the host: waiting, keys, time,
// ending, killing, and the command interpreter's call after the end.
#include <atomic>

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

}  // namespace

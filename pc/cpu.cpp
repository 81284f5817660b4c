// The CPU in lockstep with the host: the program runs on a side of its own
// (pc/baton.h) that holds the baton only while the host waits in run_for(),
// and hands it back when it halts with the emulated time used up or ends.
#include <exception>
#include <stdexcept>

#include "pc/baton.h"
#include "pc/internal.h"

namespace pc::detail {

namespace {

// The life of a loaded program.
enum class Stage {
  None,      // no program side
  Loaded,    // the program side waits for its first turn
  Running,   // started, not yet ended
  Stopping,  // the host wants it gone: hlt() no longer parks but ends it
  Finished,  // the program side has returned; only its release is left
};

// Consecutive key-status polls that found no key before the poller is made
// to wait for the next interrupt, as the time it spends polling would pass.
constexpr int kIdlePolls = 64;
// Waits for the next interrupt that a host-thread caller may make in direct
// mode without a key arriving before the wait is taken for a stall.
constexpr uint64_t kDirectWaitLimit = uint64_t(1) << 20;

struct Lockstep {
  Stage stage = Stage::None;
  uint64_t target = 0;     // the time run_for() lets the program reach
  bool key_event = false;  // a key or a break arrived since the last hlt
  int empty_polls = 0;
  uint64_t direct_waits = 0;
  int stall_limit_ms = 0;
  std::exception_ptr failure;  // what the program threw, for the host
  ProgramEntry entry_point = nullptr;
  std::function<void()> entry_body;
};

// Never destroyed: a program that the host did not shut down may still be
// parked when the process exits, and must not find its state gone.
Lockstep& ls = *new Lockstep;

[[noreturn]] void wrong_thread(const char* what) {
  throw std::logic_error(std::string(what) +
                         " called from the wrong thread: the host drives the machine, the "
                         "program runs only inside run_for()");
}

// The interpreter's call after the end, shielded: nothing it throws escapes.
void interpreter_resumes() {
  try {
    dos_interpreter_resumes();
  } catch (...) {
    if (!ls.failure) ls.failure = std::current_exception();
  }
}

// The base of the program side, at its first turn: runs the program, catches
// its end or its failure, and lets the command interpreter make its next
// system call. The baton then goes back for good.
void program_main() {
  if (ls.stage == Stage::Loaded) ls.stage = Stage::Running;
  try {
    machine.current_cs = kProgramCode;
    if (ls.stage == Stage::Stopping) end_program(0);  // ended before it ever ran
    Regs r;
    r.ds = r.es = kProgramPsp;
    if (ls.entry_point != nullptr)
      ls.entry_point(r);
    else if (ls.entry_body)
      ls.entry_body();
    // Falling off the end returns to DOS as int 20h would.
    Regs end;
    intr(0x20, end);
    end_program(0);
  } catch (const ProgramEnded&) {
  } catch (...) {
    ls.failure = std::current_exception();
    try {
      end_program(255);
    } catch (const ProgramEnded&) {
    }
  }
  if (ls.failure) ls.stage = Stage::Stopping;
  interpreter_resumes();
  ls.stage = Stage::Finished;
}

// Ends a loaded program for good and releases its side. Each turn handed
// over ends one wait of the program; it ends at the latest at its next one.
void stop_program() {
  if (!baton_started()) return;
  if (ls.stage != Stage::Finished) ls.stage = Stage::Stopping;
  while (ls.stage != Stage::Finished) baton_to_program(ls.stall_limit_ms);
  baton_finish();
  ls.stage = Stage::None;
}

// Prepares the program side for a new program; it starts at the next
// run_for().
void start_program() {
  stop_program();
  dos_build_psp();
  ls.stage = Stage::Loaded;
  ls.key_event = false;
  ls.empty_polls = 0;
  ls.failure = nullptr;
  baton_start(program_main);
}

// Delivers the timer interrupts due up to limit on the host's own thread.
void run_free(uint64_t limit) {
  while (timer_step(limit)) {
  }
  if (machine.clock_now < limit) machine.clock_now = limit;
}

void note_key_event() {
  ls.key_event = true;
  ls.direct_waits = 0;
}

// Host-only entry points refuse calls from the program's side.
void require_host(const char* what) {
  if (baton_on_program_side()) wrong_thread(what);
}

// Whether a program is loaded and has not finished.
bool loaded() {
  return ls.stage != Stage::None && ls.stage != Stage::Finished;
}

// A waiting program after the host asked it to go: it ends here.
void end_if_stopping() {
  if (ls.stage == Stage::Stopping) end_program(0);
}

}  // namespace

bool on_program_thread() {
  return baton_on_program_side();
}

// Lets ticks that only count pass at once when the program waits for a key.
void skip_quiet_ticks() {
  if (on_program_thread() && !ls.key_event) timer_skip_quiet(ls.target);
}

void idle_poll() {
  if (++ls.empty_polls >= kIdlePolls) hlt();
}

void lockstep_power_on(const Config& config) {
  require_host("pc::power_on");
  stop_program();
  ls.key_event = false;
  ls.empty_polls = 0;
  ls.direct_waits = 0;
  ls.failure = nullptr;
  ls.stall_limit_ms = config.stall_limit_ms;
}

void lockstep_shutdown() {
  require_host("pc::shutdown");
  stop_program();
}

}  // namespace pc::detail

namespace pc {

void hlt_for_key() {
  detail::skip_quiet_ticks();
  hlt();
}

using namespace detail;

void hlt() {
  ls.empty_polls = 0;
  if (!on_program_thread()) {
    // Direct mode: the host calls program routines itself, with no program
    // loaded, and time runs freely to the next timer interrupt.
    if (loaded()) wrong_thread("pc::hlt");
    if (key_waiting()) return;
    if (++ls.direct_waits > kDirectWaitLimit)
      throw std::logic_error("pc::hlt: direct mode waits for a key that nobody presses");
    if (!timer_step(next_irq0_time())) {
      // The clock is masked or not acknowledged: let time pass anyway.
      machine.clock_now += timer0_divisor();
    }
    return;
  }
  baton_progress();
  for (;;) {
    end_if_stopping();
    if (ls.key_event) {
      ls.key_event = false;
      return;
    }
    if (timer_step(ls.target)) return;
    if (machine.clock_now < ls.target) machine.clock_now = ls.target;
    baton_to_host();
  }
}

void load(ProgramEntry entry) {
  require_host("pc::load");
  stop_program();
  ls.entry_point = entry;
  ls.entry_body = nullptr;
  start_program();
}

void load(std::function<void()> body) {
  require_host("pc::load");
  stop_program();
  ls.entry_point = nullptr;
  ls.entry_body = std::move(body);
  start_program();
}

void run_for(uint64_t clocks) {
  require_host("pc::run_for");
  const uint64_t limit = machine.clock_now + clocks;
  if (!loaded()) {
    run_free(limit);
    sound_deliver();
    return;
  }
  ls.target = limit;
  baton_to_program(ls.stall_limit_ms);
  sound_deliver();
  if (ls.failure) {
    std::exception_ptr failure = ls.failure;
    ls.failure = nullptr;
    stop_program();
    std::rethrow_exception(failure);
  }
}

bool program_running() {
  return loaded();
}

bool program_waiting() {
  return ls.stage == Stage::Running && !baton_on_program_side();
}

int exit_status() {
  return dos_exit_status();
}

uint64_t now() {
  return machine.clock_now;
}

bool press_key(uint16_t code) {
  require_host("pc::press_key");
  const bool stored = keyboard_put(code);
  note_key_event();
  return stored;
}

void press_break() {
  require_host("pc::press_break");
  machine.break_pending = true;
  keyboard_put(0);
  note_key_event();
}

void kill_program() {
  require_host("pc::kill_program");
  stop_program();
}

void shutdown() {
  lockstep_shutdown();
}

}  // namespace pc

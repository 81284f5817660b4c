// The CPU in lockstep with the host: the program runs on a thread of its own
// that holds the baton only while the host waits in run_for(), and hands it
// back when it halts with the emulated time used up or ends.
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "pc/internal.h"

namespace pc::detail {

namespace {

std::mutex baton_lock;
std::condition_variable baton_moved;
bool program_turn = false;  // who holds the baton: the program or the host

std::thread program_thread;
std::thread::id program_id;
bool running = false;
bool waiting = false;
bool kill_asked = false;
bool key_event = false;  // a key or a break arrived since the last hlt
uint64_t target = 0;     // the time run_for() lets the program reach
bool exit_hook_installed = false;

ProgramEntry entry_point = nullptr;
std::function<void()> entry_body;

// Program side: gives the baton back and sleeps until the host returns it.
void park() {
  std::unique_lock<std::mutex> lock(baton_lock);
  waiting = true;
  program_turn = false;
  baton_moved.notify_all();
  baton_moved.wait(lock, [] { return program_turn; });
  waiting = false;
}

// Host side: hands the baton to the program and waits until it comes back.
void give_baton() {
  std::unique_lock<std::mutex> lock(baton_lock);
  program_turn = true;
  baton_moved.notify_all();
  baton_moved.wait(lock, [] { return !program_turn; });
}

// The base of the program's thread: runs it, catches its end, lets the
// command interpreter make its next system call, and returns the baton.
void program_main() {
  {
    std::unique_lock<std::mutex> lock(baton_lock);
    baton_moved.wait(lock, [] { return program_turn; });
  }
  try {
    current_cs = kProgramCode;
    if (kill_asked) end_program(0);  // ended before it ever ran
    Regs r;
    r.ds = r.es = kProgramPsp;
    if (entry_point != nullptr)
      entry_point(r);
    else if (entry_body)
      entry_body();
    // Falling off the end returns to DOS as int 20h would.
    Regs end;
    intr(0x20, end);
    end_program(0);
  } catch (const ProgramEnded&) {
  }
  kill_asked = false;
  dos_interpreter_resumes();
  std::unique_lock<std::mutex> lock(baton_lock);
  running = false;
  waiting = false;
  program_turn = false;
  baton_moved.notify_all();
}

// Ends a loaded program for good and joins its thread.
void stop_program() {
  if (!program_thread.joinable()) return;
  if (running) {
    kill_asked = true;
    give_baton();
  }
  program_thread.join();
  program_id = std::thread::id();
}

void stop_at_exit() {
  stop_program();
}

// Prepares the thread for a new program; it starts at the next run_for().
void start_program() {
  stop_program();
  if (!exit_hook_installed) {
    std::atexit(stop_at_exit);
    exit_hook_installed = true;
  }
  dos_build_psp();
  running = true;
  waiting = false;
  kill_asked = false;
  key_event = false;
  program_turn = false;
  program_thread = std::thread(program_main);
  program_id = program_thread.get_id();
}

void note_key_event() {
  key_event = true;
}

// Delivers the timer interrupts due up to limit on the host's own thread.
void run_free(uint64_t limit) {
  while (timer_step(limit)) {
  }
  if (clock_now < limit) clock_now = limit;
}

}  // namespace

bool on_program_thread() {
  return running && std::this_thread::get_id() == program_id;
}

}  // namespace pc::detail

namespace pc {

using namespace detail;

void hlt() {
  if (!on_program_thread()) {
    // Free-running time for code called straight from the host.
    if (key_waiting()) return;
    if (!timer_step(next_irq0_time())) {
      // The clock is masked or not acknowledged: let time pass anyway.
      clock_now += timer0_divisor();
    }
    return;
  }
  for (;;) {
    if (kill_asked) {
      kill_asked = false;
      end_program(0);
    }
    if (key_event) {
      key_event = false;
      return;
    }
    if (timer_step(target)) return;
    if (clock_now < target) clock_now = target;
    park();
  }
}

void power_on(const Config& config) {
  stop_program();
  running = false;
  waiting = false;
  kill_asked = false;
  key_event = false;
  clock_now = 0;
  memory_power_on();
  bios_power_on(config);
  timer_power_on();
  keyboard_power_on();
  video_power_on();
  dos_power_on(config);
}

void load(ProgramEntry entry) {
  stop_program();
  entry_point = entry;
  entry_body = nullptr;
  start_program();
}

void load(std::function<void()> body) {
  stop_program();
  entry_point = nullptr;
  entry_body = std::move(body);
  start_program();
}

void run_for(uint64_t clocks) {
  uint64_t limit = clock_now + clocks;
  if (on_program_thread()) return;  // only the host may run the program
  if (!running) {
    run_free(limit);
    return;
  }
  target = limit;
  give_baton();
}

bool program_running() {
  return running;
}
bool program_waiting() {
  return running && waiting;
}
int exit_status() {
  return dos_exit_status();
}
uint64_t now() {
  return clock_now;
}

bool press_key(uint16_t code) {
  bool stored = keyboard_put(code);
  note_key_event();
  return stored;
}

void press_break() {
  break_pending = true;
  keyboard_put(0);
  note_key_event();
}

void kill_program() {
  if (!running) return;
  kill_asked = true;
  if (!on_program_thread()) give_baton();
}

HardwareState hardware() {
  HardwareState h{};
  VideoState v = video_state();
  h.video_mode = v.mode;
  h.text_columns = v.columns;
  h.background = v.background;
  h.palette = v.palette;
  h.timer0_divisor = timer0_divisor();
  SoundState s = sound_state();
  h.timer2_divisor = s.timer2_divisor;
  h.port61 = s.port61;
  for (int i = 0; i < 4; ++i) h.sn_attenuation[i] = s.sn_attenuation[i];
  for (int i = 0; i < 3; ++i) h.sn_tone[i] = s.sn_tone[i];
  for (int n = 0; n < 256; ++n) h.vector[n] = get_vector(uint8_t(n));
  h.cursor_column = peekb(kBiosDataSeg, 0x50);
  h.cursor_row = peekb(kBiosDataSeg, 0x51);
  return h;
}

}  // namespace pc

// The hand-over on contexts: the program side is a stack of its own on the
// host's thread, and handing the turn over is a swap of contexts. No second
// thread, so nothing to create at start and no wake-up across processors at
// each turn. The stall watch is a timer signal armed while the program has
// the turn. (The ThreadSanitizer build keeps the threads of baton_thread.cpp,
// since that sanitizer defers signals until a call.)
#if !defined(__EMSCRIPTEN__) && !defined(ZOT_BATON_THREADS)
#include <signal.h>
#include <sys/mman.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pc/baton.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define ZOT_ASAN_FIBERS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define ZOT_ASAN_FIBERS 1
#endif
#endif

namespace pc::detail {

namespace {

// The program's stack: as large as a thread's, mapped once and reused, with
// an inaccessible page below it so that running off its end faults.
constexpr size_t kStackSize = size_t(8) << 20;
constexpr size_t kGuardSize = 4096;

struct ContextBaton {
  ucontext_t host{};
  ucontext_t program{};
  unsigned char* stack = nullptr;  // the usable part, above the guard page
  bool started = false;
  bool finished = false;
  bool on_program = false;
  void (*body)() = nullptr;
#ifdef ZOT_ASAN_FIBERS
  const void* host_bottom = nullptr;
  size_t host_size = 0;
#endif
};

// Never destroyed, like the thread baton: a parked program side may still
// exist when the process exits.
ContextBaton& cb = *new ContextBaton;

// The stall watch. The signal handler reads only these lock-free atomics.
struct StallWatch {
  bool made = false;
  timer_t timer{};
  std::atomic<bool> program_turn{false};
  std::atomic<uint64_t> progress{0};  // the program side's waits so far
  std::atomic<uint64_t> seen{0};      // progress at the last tick of this turn
  std::atomic<bool> ticked{false};    // a tick has been seen in this turn
  char message[160] = {};
  size_t message_length = 0;
  int message_limit = 0;  // the limit the message names
};
StallWatch& watch = *new StallWatch;

// A tick of the watch, every stall limit while the program has the turn: two
// ticks with no wait between them are a stall.
void on_watch_tick(int) {
  if (!watch.program_turn.load(std::memory_order_relaxed)) return;
  const uint64_t now = watch.progress.load(std::memory_order_relaxed);
  if (watch.ticked.load(std::memory_order_relaxed) &&
      watch.seen.load(std::memory_order_relaxed) == now) {
    ssize_t ignored = write(2, watch.message, watch.message_length);
    (void)ignored;
    std::abort();
  }
  watch.seen.store(now, std::memory_order_relaxed);
  watch.ticked.store(true, std::memory_order_relaxed);
}

// Makes the watch's timer at its first use; false when the host has none.
bool make_watch() {
  if (watch.made) return true;
  struct sigaction action{};
  action.sa_handler = on_watch_tick;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  const int signal_number = SIGRTMIN + 1;
  if (sigaction(signal_number, &action, nullptr) != 0) return false;
  sigevent event{};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = signal_number;
  if (timer_create(CLOCK_MONOTONIC, &event, &watch.timer) != 0) return false;
  watch.made = true;
  return true;
}

// Arms the watch for a turn of the program (period: the stall limit), or
// disarms it with 0.
void arm_watch(int stall_limit_ms) {
  if (stall_limit_ms > 0 && !make_watch()) return;
  if (!watch.made) return;
  itimerspec period{};
  if (stall_limit_ms > 0) {
    if (watch.message_limit != stall_limit_ms) {
      const int n = std::snprintf(watch.message, sizeof watch.message,
                                  "virtual PC: the program has run for %d ms without waiting for "
                                  "an interrupt (a loop that never halts?)\n",
                                  stall_limit_ms);
      watch.message_length = n > 0 ? size_t(n) : 0;
      watch.message_limit = stall_limit_ms;
    }
    period.it_interval.tv_sec = stall_limit_ms / 1000;
    period.it_interval.tv_nsec = long(stall_limit_ms % 1000) * 1000000L;
    period.it_value = period.it_interval;
    watch.ticked.store(false, std::memory_order_relaxed);
    watch.program_turn.store(true, std::memory_order_relaxed);
  } else {
    watch.program_turn.store(false, std::memory_order_relaxed);
  }
  timer_settime(watch.timer, 0, &period, nullptr);
}

// Saves the running context in from and resumes to. Under AddressSanitizer
// the pair getcontext/setcontext stands in for swapcontext, whose wrapper
// there warns once in every process although the switches are announced.
void switch_context(ucontext_t* from, const ucontext_t* to) {
#ifdef ZOT_ASAN_FIBERS
  volatile bool resumed = false;
  getcontext(from);
  if (resumed) return;
  resumed = true;
  setcontext(to);
#else
  swapcontext(from, to);
#endif
}

// Swaps from one side to the other, telling AddressSanitizer of the change of
// stacks where it runs.
void swap_to_program() {
#ifdef ZOT_ASAN_FIBERS
  void* fake = nullptr;
  __sanitizer_start_switch_fiber(&fake, cb.stack, kStackSize);
  switch_context(&cb.host, &cb.program);
  __sanitizer_finish_switch_fiber(fake, nullptr, nullptr);
#else
  switch_context(&cb.host, &cb.program);
#endif
}

void swap_to_host(bool for_good) {
#ifdef ZOT_ASAN_FIBERS
  void* fake = nullptr;
  __sanitizer_start_switch_fiber(for_good ? nullptr : &fake, cb.host_bottom, cb.host_size);
  switch_context(&cb.program, &cb.host);
  __sanitizer_finish_switch_fiber(fake, &cb.host_bottom, &cb.host_size);
#else
  (void)for_good;
  switch_context(&cb.program, &cb.host);
#endif
}

// The base of the program side: runs the body, then gives the turn back for
// good. It is never resumed after that.
void program_side() {
#ifdef ZOT_ASAN_FIBERS
  __sanitizer_finish_switch_fiber(nullptr, &cb.host_bottom, &cb.host_size);
#endif
  cb.on_program = true;
  cb.body();
  cb.finished = true;
  cb.on_program = false;
  swap_to_host(true);
  std::abort();
}

}  // namespace

void baton_start(void (*body)()) {
  if (cb.stack == nullptr) {
    void* mapped = mmap(nullptr, kStackSize + kGuardSize, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (mapped == MAP_FAILED) {
      std::perror("virtual PC: the program's stack");
      std::abort();
    }
    mprotect(mapped, kGuardSize, PROT_NONE);
    cb.stack = static_cast<unsigned char*>(mapped) + kGuardSize;
  }
  cb.body = body;
  cb.finished = false;
  cb.on_program = false;
  getcontext(&cb.program);
  cb.program.uc_stack.ss_sp = cb.stack;
  cb.program.uc_stack.ss_size = kStackSize;
  cb.program.uc_link = nullptr;
  makecontext(&cb.program, program_side, 0);
  cb.started = true;
}

void baton_to_program(int stall_limit_ms) {
  if (!cb.started || cb.finished) return;
  if (stall_limit_ms > 0) arm_watch(stall_limit_ms);
  swap_to_program();
  if (stall_limit_ms > 0) arm_watch(0);
}

void baton_to_host() {
  cb.on_program = false;
  swap_to_host(false);
  cb.on_program = true;
}

void baton_progress() {
  watch.progress.fetch_add(1, std::memory_order_relaxed);
}

void baton_finish() {
  cb.started = false;
}

bool baton_started() {
  return cb.started;
}

bool baton_on_program_side() {
  return cb.started && cb.on_program;
}

}  // namespace pc::detail
#endif

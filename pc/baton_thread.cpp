// The hand-over on threads: the program side is a thread of its own, and the
// turn is a flag under a mutex with a condition variable.
#if !defined(__EMSCRIPTEN__) && defined(ZOT_BATON_THREADS)
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "pc/baton.h"

namespace pc::detail {

namespace {

struct ThreadBaton {
  std::mutex lock;
  std::condition_variable moved;
  bool program_turn = false;
  std::thread thread;
  std::thread::id program_id;
  void (*body)() = nullptr;
  std::atomic<uint64_t> progress{0};  // the program side's waits so far
};

// Never destroyed: a program thread that the host did not shut down may still
// be parked when the process exits, and must not find its baton gone.
ThreadBaton& tb = *new ThreadBaton;

// The base of the program's thread: waits for its first turn, runs the body,
// and gives the turn back for good.
void program_side() {
  {
    std::unique_lock<std::mutex> lock(tb.lock);
    tb.moved.wait(lock, [] { return tb.program_turn; });
  }
  tb.body();
  std::unique_lock<std::mutex> lock(tb.lock);
  tb.program_turn = false;
  tb.moved.notify_all();
}

}  // namespace

void baton_start(void (*body)()) {
  tb.body = body;
  tb.program_turn = false;
  tb.thread = std::thread(program_side);
  tb.program_id = tb.thread.get_id();
}

void baton_to_program(int stall_limit_ms) {
  std::unique_lock<std::mutex> lock(tb.lock);
  tb.program_turn = true;
  tb.moved.notify_all();
  if (stall_limit_ms > 0) {
    const auto limit = std::chrono::milliseconds(stall_limit_ms);
    // Each span of the limit must see a wait, or the turn must come back.
    for (;;) {
      const uint64_t seen = tb.progress.load(std::memory_order_relaxed);
      if (tb.moved.wait_for(lock, limit, [] { return !tb.program_turn; })) return;
      if (tb.progress.load(std::memory_order_relaxed) != seen) continue;
      std::fprintf(stderr,
                   "virtual PC: the program has run for %d ms without waiting for an "
                   "interrupt (a loop that never halts?)\n",
                   stall_limit_ms);
      std::abort();
    }
  }
  tb.moved.wait(lock, [] { return !tb.program_turn; });
}

void baton_to_host() {
  std::unique_lock<std::mutex> lock(tb.lock);
  tb.program_turn = false;
  tb.moved.notify_all();
  tb.moved.wait(lock, [] { return tb.program_turn; });
}

void baton_progress() {
  tb.progress.fetch_add(1, std::memory_order_relaxed);
}

void baton_finish() {
  if (!tb.thread.joinable()) return;
  tb.thread.join();
  tb.program_id = std::thread::id();
}

bool baton_started() {
  return tb.thread.joinable();
}

bool baton_on_program_side() {
  return tb.thread.joinable() && std::this_thread::get_id() == tb.program_id;
}

}  // namespace pc::detail
#endif

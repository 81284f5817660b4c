// The hand-over on Emscripten's fibers (Asyncify): the program side is a
// fiber with a stack of its own on the one thread of the page, and handing
// the turn over is a swap between it and the host's context. No threads, so
// no shared memory and nothing that blocks the page.
#ifdef __EMSCRIPTEN__
#include <emscripten/fiber.h>

#include <cstddef>
#include <cstdlib>

#include "pc/baton.h"

namespace pc::detail {

namespace {

// The program's C stack (its locals) and the Asyncify stacks, which hold a
// context's call chain while it is swapped out.
constexpr size_t kProgramStack = 1024 * 1024;
constexpr size_t kAsyncStack = 256 * 1024;

struct FiberBaton {
  emscripten_fiber_t host;
  emscripten_fiber_t program;
  alignas(16) unsigned char host_async[kAsyncStack];
  alignas(16) unsigned char program_async[kAsyncStack];
  alignas(16) unsigned char program_stack[kProgramStack];
  bool started = false;
  bool host_known = false;
  bool on_program = false;
  bool finished = false;
  void (*body)() = nullptr;
};

FiberBaton& fb = *new FiberBaton;

// The fiber's entry: runs the body, then gives the turn back for good. A
// fiber's entry must never return; this one is never resumed after that.
void program_side(void*) {
  fb.on_program = true;
  fb.body();
  fb.finished = true;
  fb.on_program = false;
  emscripten_fiber_swap(&fb.program, &fb.host);
  std::abort();
}

}  // namespace

void baton_start(void (*body)()) {
  fb.body = body;
  fb.finished = false;
  fb.on_program = false;
  emscripten_fiber_init(&fb.program, program_side, nullptr, fb.program_stack, kProgramStack,
                        fb.program_async, kAsyncStack);
  fb.started = true;
}

void baton_to_program(int) {
  if (!fb.host_known) {
    emscripten_fiber_init_from_current_context(&fb.host, fb.host_async, kAsyncStack);
    fb.host_known = true;
  }
  emscripten_fiber_swap(&fb.host, &fb.program);
  fb.on_program = false;
}

void baton_to_host() {
  fb.on_program = false;
  emscripten_fiber_swap(&fb.program, &fb.host);
  fb.on_program = true;
}

// One thread cannot watch itself: nothing to note.
void baton_progress() {}

void baton_finish() {
  // The finished fiber holds nothing: its memory is reused by the next start.
  fb.started = false;
}

bool baton_started() {
  return fb.started;
}

bool baton_on_program_side() {
  return fb.started && fb.on_program;
}

}  // namespace pc::detail
#endif

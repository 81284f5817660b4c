// The hand-over between the host and the loaded program: exactly one side
// runs at a time, and the turn passes only through these calls. Natively the
// program side is a stack of its own on the host's thread (baton_context.cpp),
// or a thread of its own in the ThreadSanitizer build (baton_thread.cpp);
// under WebAssembly it is a fiber on the page's one thread (baton_fiber.cpp).
#pragma once

#ifdef ZOT_PROGRAM_CODE
#error "pc/baton.h is the virtual PC's own"
#endif

namespace pc::detail {

// Host: creates the program side, which runs body at its first turn and is
// finished when body returns (the turn then goes back to the host for good).
// No other program side may exist.
void baton_start(void (*body)());

// Host: hands the turn to the program side and returns when it comes back.
// With stall_limit_ms > 0, a program side that keeps the turn that long of
// wall time without once calling baton_progress() is named on standard
// error and the process aborts (natively, within one to two times the
// limit; under WebAssembly nothing can interrupt the page's one thread).
void baton_to_program(int stall_limit_ms);

// Program side: notes that it has waited for an interrupt, so that a long
// turn spent mostly waiting is not taken for a stall.
void baton_progress();

// Program side: hands the turn to the host and returns at its next turn.
void baton_to_host();

// Host: releases a finished program side. Nothing happens when none exists.
void baton_finish();

// Whether a program side exists (started and not yet released).
bool baton_started();

// Whether the caller runs as the program side.
bool baton_on_program_side();

}  // namespace pc::detail

// The terminal front-end: the screen drawn with characters in 24-bit colour
// in the terminal the launcher was started from, keys read from it, time
// moved on by the wall clock.
#pragma once

#include <ostream>

namespace frontend {

// Runs the program that pc::load() made ready in this process's terminal
// until it ends (Ctrl-C ends it as closing the window does). The terminal
// gets its modes, screen and cursor back on every way out: the end, Ctrl-C,
// SIGINT, SIGTERM, SIGHUP and crash signals. Console output goes to console
// once the terminal is restored, faults to errors. Returns the program's
// exit status (2 when standard input and output are not a terminal).
// With sound (a sink the launcher set) time moves on in short slices.
int run_terminal(std::ostream& console, std::ostream& errors, bool sound = false);

// True when standard input and standard output are both a terminal.
bool terminal_available();

// True when the environment names a display a window could open on.
bool display_named();

}  // namespace frontend

// The SDL2 window: shows the virtual PC's screen in the shape of the old
// monitor, feeds it keys, and runs it in step with the wall clock.
#pragma once

#include <ostream>

namespace frontend {

// Runs the program that pc::load() made ready in a window until it ends or
// the window is closed; console output goes to console, faults to errors.
// Returns the program's exit status (2 when no window can be opened). With
// mute, or without an audio device, the window is silent.
int run_window(std::ostream& console, std::ostream& errors, bool mute = false);

}  // namespace frontend

// The loop over the top-level screens.
#pragma once

// Runs the screens for ever; the program ends only through progexit.
[[noreturn]] void MainLoop(int argc, char** argv);
// One pass of the loop: start-up if pending, name entry, one screen.
void MainLoopPass();

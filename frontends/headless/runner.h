// Headless runs: a key script played against the loaded program in
// emulated time, with the screen saved where the script asks.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "frontends/headless/script.h"

namespace frontend {

// Files to save when the run ends ("" = none).
struct FinalFiles {
  std::string screen_text;
  std::string screenshot;
};

// Plays the steps against the program that pc::load() made ready, passing
// its console output to console and faults to errors. Returns the program's
// exit status if it ended, else 0 once the script is used up and the program
// waits (1 when a screen file could not be written).
int run_steps(const std::vector<Step>& steps, const FinalFiles& final_files, std::ostream& console,
              std::ostream& errors);

// Writes pc::screen_text() to path; false when it cannot be written.
bool save_screen_text(const std::string& path);

// Writes the screen to path as PNG; false when it cannot be written.
bool save_screenshot(const std::string& path);

}  // namespace frontend

// Headless runs: a key script played against the loaded program in
// emulated time, with the screen saved where the script asks.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "frontends/headless/script.h"

namespace frontend {

// How a run ends: files to save then ("" = none), and whether the program
// must have ended by the time the script is used up.
struct RunEnd {
  std::string screen_text;
  std::string screenshot;
  bool expect_exit = false;
};

// Status of a run in which a screen file could not be written.
constexpr int kStatusSaveFailed = 1;
// Status of a run that expected the program to end but used up its script
// while the program was still running.
constexpr int kStatusScriptUsedUp = 3;

// Plays the steps against the program that pc::load() made ready, passing
// its console output to console and faults to errors. Returns the program's
// exit status if it ended, else 0 once the script is used up and the program
// waits; kStatusScriptUsedUp for the latter with expect_exit. A screen file
// that could not be written turns a status of 0 into kStatusSaveFailed.
int run_steps(const std::vector<Step>& steps, const RunEnd& end, std::ostream& console,
              std::ostream& errors);

// Writes pc::screen_text() to path; false (and no file left behind) when it
// cannot be written whole.
bool save_screen_text(const std::string& path);

// Writes the screen to path as PNG; false when it cannot be written.
bool save_screenshot(const std::string& path);

}  // namespace frontend

// Key scripts for headless runs: text to type, named keys, waits in
// emulated time, and points at which to save the screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

enum class StepKind { Key, Wait, ScreenText, Screenshot };

// One thing a script does, with the line it came from.
struct Step {
  StepKind kind = StepKind::Key;
  uint16_t key = 0;     // Key: the BIOS key code to press
  uint64_t clocks = 0;  // Wait: emulated time in timer clocks
  std::string file;     // ScreenText, Screenshot: where to save
  int line = 0;
};

// The first fault found in a script.
struct ScriptError {
  int line = 0;
  std::string message;
};

// Parses a whole script into steps; false (steps unusable) with the first
// fault in error when the script is malformed.
bool parse_script(std::string_view text, std::vector<Step>& steps, ScriptError& error);

}  // namespace frontend

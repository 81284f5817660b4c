// Key scripts for headless runs: text to type, named keys, waits in
// emulated time, and points at which to save the screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

enum class StepKind { Key, Wait, ScreenText, Screenshot, Insert, Eject };

// One thing a script does, with the line it came from.
struct Step {
  StepKind kind = StepKind::Key;
  uint16_t key = 0;     // Key: the BIOS key code to press
  uint64_t clocks = 0;  // Wait: emulated time in timer clocks
  std::string file;     // ScreenText, Screenshot: where to save
  int line = 0;
  char drive = 0;  // Insert, Eject: the floppy drive, 'A' to 'D'
  int disk = 0;    // Insert: which of the drive's disks, from 1
};

// The first fault found in a script: where it is (both counted from 1, the
// column in bytes) and what it is, with any quoted text shortened and its
// control and non-ASCII bytes escaped, so it is safe to print.
struct ScriptError {
  int line = 0;
  int column = 0;
  std::string message;
};

// The largest key script read, in bytes.
constexpr size_t kMaxScriptBytes = size_t(1) << 20;

// Reads a whole key script from a file or, for "-", standard input; false
// with a one-line message in error when it cannot be read or is larger than
// kMaxScriptBytes.
bool read_script(const std::string& name, std::string& text, std::string& error);

// Parses a script into steps, stopping at the first fault; false (steps
// unusable) with that fault in error when the script is malformed.
bool parse_script(std::string_view text, std::vector<Step>& steps, ScriptError& error);

// s shortened to its first max_bytes bytes (then "..."), with bytes outside
// printable ASCII and the backslash written as escapes (\x01, \\).
std::string escaped_excerpt(std::string_view s, size_t max_bytes = 24);

}  // namespace frontend

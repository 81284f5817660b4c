// The launcher's command line: options, their checks, and the virtual PC's
// configuration made from them.
#pragma once

#include <string>
#include <vector>

#include "pc/host.h"

namespace frontend {

// Everything the command line chose.
struct Options {
  bool headless = false;
  std::string keys;         // key script file, "-" for standard input
  std::string screen_text;  // final screen text file
  std::string screenshot;   // final screenshot file
  std::string wav;          // with --headless: the sound recorded to this WAV file
  bool mute = false;        // the window plays no sound
  pc::Model model = pc::Model::AT;
  int floppies = 1;
  std::string data_dir;  // "" = the default data folder
  std::string drive_c;   // "" = the current folder
  std::string command_tail;
};

enum class ParseOutcome { Run, Help, Error };

// Longest command tail the program segment prefix holds.
constexpr size_t kMaxCommandTail = 126;

// Parses the words after the launcher's name; on Error, error holds a
// one-line message.
ParseOutcome parse_options(const std::vector<std::string>& args, Options& options,
                           std::string& error);

// The text that --help prints.
extern const char kHelpText[];

// The virtual PC's configuration for these options; exe_dir is the folder
// that holds the launcher, where the default data folder is looked for.
pc::Config make_config(const Options& options, const std::string& exe_dir);

}  // namespace frontend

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
  bool terminal = false;     // draw in the terminal instead of a window
  bool expect_exit = false;  // a script used up before the program ends is an error
  std::string keys;          // key script file, "-" for standard input
  std::string screen_text;   // final screen text file
  std::string screenshot;    // final screenshot file
  std::string wav;           // with --headless: the sound recorded to this WAV file
  bool mute = false;         // the window plays no sound
  pc::Model model = pc::Model::AT;
  int floppies = 1;
  std::string data_dir;  // "" = the default data folder
  std::string drive_c;   // "" = the current folder
  // Disks of the floppy drives A: to D: (--disk A=DIR1,DIR2): host folders,
  // the first in the drive at start.
  std::vector<std::string> disks[4];
  std::string printer;  // file the printer appends to; "" = off line
  std::string record;   // file the session record is appended to; "" = none
  std::string command_tail;
  // The folders and files named above are in the memory store
  // (pc/memory_files.h), as the web page keeps them.
  bool memory_files = false;
};

enum class ParseOutcome { Run, Help, Error };

// Longest text of the words after "--", joined by blanks: the program's
// command tail holds them with the blank put before them.
constexpr size_t kMaxCommandWords = pc::kMaxCommandTail - 1;

// Parses the words after the launcher's name; on Error, error holds a
// one-line message. With memory_files, the folders named are looked for in
// the memory store.
ParseOutcome parse_options(const std::vector<std::string>& args, Options& options,
                           std::string& error, bool memory_files = false);

// The text that --help prints.
std::string help_text();

// The virtual PC's configuration for these options; exe_dir is the folder
// that holds the launcher, where the default data folder is looked for.
pc::Config make_config(const Options& options, const std::string& exe_dir);

}  // namespace frontend

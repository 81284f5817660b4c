// Parsing the launcher's options and turning them into a machine setup.
#include "frontends/launcher/options.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <ctime>

#include "files/datadir.h"
#include "frontends/headless/script.h"
#include "pc/memory_files.h"

namespace frontend {
namespace {

// Whether a path names a folder (links followed), in the memory store where
// the options' files are there.
bool is_folder(const Options& options, const std::string& path) {
  // The same test serves the command line's folders and the default data folder, so
  // options.memory_files must be set before the first call.
  if (options.memory_files) return pc::memory_files_is_folder(path);
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A machine name of --machine and the model it selects.
struct MachineName {
  const char* name;
  pc::Model model;
};

constexpr MachineName kMachines[] = {
    {"pc", pc::Model::PC},     {"xt", pc::Model::XT},       {"at", pc::Model::AT},
    {"pcjr", pc::Model::PCjr}, {"tandy", pc::Model::Tandy}, {"compaq", pc::Model::Compaq},
};

// Sets options.model from a --machine value; false when it names no machine.
bool set_machine(const std::string& value, Options& options) {
  // The comparison is exact, so "AT" is not accepted for "at"; an unknown name leaves
  // options.model as it was.
  for (const MachineName& m : kMachines) {
    if (value == m.name) {
      options.model = m.model;
      return true;
    }
  }
  return false;
}

// Reads a --disk value, "A=DIR1,DIR2,...", into options; false with a
// message when it is malformed.
bool set_disks(const std::string& value, Options& options, std::string& error) {
  // A value without "=" in second place gives 0, which lies below 'A' and so fails the same range
  // test as a wrong letter. Lower case is accepted: "b=games" gives 'B'.
  const char letter =
      value.size() >= 2 && value[1] == '=' ? char(std::toupper(uint8_t(value[0]))) : 0;
  if (letter < 'A' || letter > 'D') {
    error = "bad --disk '" + value + "' (DRIVE=DIR1,DIR2,... with a drive from A to D)";
    return false;
  }
  std::vector<std::string>& disks = options.disks[letter - 'A'];
  // A second --disk for the same drive replaces the earlier list instead of adding to it.
  disks.clear();
  std::string rest = value.substr(2);
  // Each pass takes the text up to the next comma. For "A=x,y" rest is "x,y": the first pass takes
  // "x" and moves start to 2, the second finds no comma, takes "y" and ends the loop.
  for (size_t start = 0;;) {
    const size_t comma = rest.find(',', start);
    const std::string dir = rest.substr(start, comma == std::string::npos ? comma : comma - start);
    // An empty part, as in "A=x," or "A=", is refused here, so a list that is accepted holds at
    // least one folder. A comma always separates, so a folder with one in its name cannot be
    // given.
    if (dir.empty() || !is_folder(options, dir)) {
      error = "no such folder '" + dir + "' for drive " + letter + ":";
      return false;
    }
    disks.push_back(dir);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return true;
}

// The string option that takes a value under this name, or nullptr.
std::string* value_slot(const std::string& name, Options& options) {
  // parse_options uses this twice: to learn whether a name is known, and to find where its value
  // goes. A new option with a plain string value needs only a line here besides its field and help
  // text.
  if (name == "--keys") return &options.keys;
  if (name == "--screen-text") return &options.screen_text;
  if (name == "--screenshot") return &options.screenshot;
  if (name == "--wav") return &options.wav;
  if (name == "--data") return &options.data_dir;
  if (name == "--drive-c") return &options.drive_c;
  if (name == "--printer") return &options.printer;
  if (name == "--record") return &options.record;
  return nullptr;
}

}  // namespace

std::string help_text() {
  // The two limits in this text are computed from the constants that define them, so they follow a
  // change; kMaxScriptBytes >> 20 turns bytes into MiB, here 1.
  return "usage: zot [options] [-- words for the program's command tail]\n"
         "\n"
         "  --headless            run without a window, driven by a key script\n"
         "  --terminal            run in this terminal (24-bit colour), drawn with\n"
         "                        characters; the default when there is no display\n"
         "  --keys FILE           key script for --headless (\"-\" reads standard input)\n"
         "  --screen-text FILE    with --headless: save the final screen as text\n"
         "  --screenshot FILE     with --headless: save the final screen as a 640 x 400 PNG\n"
         "  --wav FILE            with --headless: record the sound to a WAV file\n"
         "  --mute                the window and the terminal play no sound (without an\n"
         "                        audio device, or in a build without the window, they\n"
         "                        are silent anyway)\n"
         "  --expect-exit         with --headless: fail (status 3) if the key script is used\n"
         "                        up before the program ends\n"
         "  --machine NAME        pc, xt, at, pcjr, tandy or compaq (default at);\n"
         "                        pcjr and tandy play music on the sound chip\n"
         "  --floppies N          floppy drives, 1 to 4 (default 1)\n"
         "  --data DIR            the folder the program sees as its data directory\n"
         "                        (A:\\ZOT; C:\\ZOT for zot-c)\n"
         "                        (default: data beside the executable, else ./data)\n"
         "  --drive-c DIR         the folder drive C: shows (default the current folder);\n"
         "                        \"<\" and \">\" redirection files are looked up there\n"
         "  --disk D=DIR1,DIR2    the disks of floppy drive D (A to D, up to --floppies):\n"
         "                        folders, the first in the drive at start; in place of\n"
         "                        --data when D is the data directory's drive. F12\n"
         "                        puts the next disk of drive A in (in the terminal\n"
         "                        also Ctrl-N, for terminals that keep F12)\n"
         "  --printer FILE        the printer's paper: printed text is appended to FILE\n"
         "                        (default: the printer is off line)\n"
         "  --record FILE         keep a record of the session: each event the student\n"
         "                        meets is appended to FILE (see zot-report); nothing\n"
         "                        is recorded without this option\n"
         "  --help                show this help\n"
         "\n"
         "Words after -- are passed to the program (at most " +
         std::to_string(kMaxCommandWords) +
         " characters).\n"
         "A key script (" +
         std::to_string(kMaxScriptBytes >> 20) +
         " MiB at most) holds, separated by blanks or new lines: quoted\n"
         "text to type (\"bob\"), key names (Enter, Esc, Space, Backspace, Del, End,\n"
         "Left, Right, Up, Down, F1 to F8), wait N (seconds) or wait Nt (sixtieths),\n"
         "screen-text FILE and screenshot FILE, insert D N (disk N of drive D, from 1)\n"
         "and eject D; # starts a comment.\n"
         "Exit status: the program's own when it ends; 0 when the script is used up\n"
         "while it waits; 1 when a screen file cannot be written; 2 for a fault in\n"
         "the options or the key script; 3 with --expect-exit as above.\n";
}

ParseOutcome parse_options(const std::vector<std::string>& args, Options& options,
                           std::string& error, bool memory_files) {
  // Starting from fresh defaults means nothing from an earlier call survives. memory_files goes in
  // straight after, because set_disks already looks up folders while the words are being read.
  options = Options{};
  options.memory_files = memory_files;
  size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Stepping past "--" leaves i at the first program word, where the loop after this one carries
    // on. Without a "--", i ends at args.size() and the command tail stays empty.
    if (arg == "--") {
      ++i;
      break;
    }
    // Help ends the parse at once: later words are not looked at, but a fault in an earlier word
    // has already been returned.
    if (arg == "--help") return ParseOutcome::Help;
    if (arg == "--headless") {
      options.headless = true;
      continue;
    }
    if (arg == "--terminal") {
      options.terminal = true;
      continue;
    }
    if (arg == "--mute") {
      options.mute = true;
      continue;
    }
    if (arg == "--expect-exit") {
      options.expect_exit = true;
      continue;
    }
    bool takes_value =
        value_slot(arg, options) || arg == "--machine" || arg == "--floppies" || arg == "--disk";
    if (!takes_value) {
      // rfind with position 0 can match only at the start, so this is a prefix test. A word with a
      // single dash, such as "-x", counts as an unexpected word.
      error = arg.rfind("--", 0) == 0 ? "unknown option '" + arg + "'"
                                      : "unexpected word '" + arg + "' (program words go after --)";
      return ParseOutcome::Error;
    }
    if (i + 1 >= args.size()) {
      error = "option " + arg + " needs a value";
      return ParseOutcome::Error;
    }
    // The next word is the value whatever it looks like: "--keys --mute" names a script called
    // "--mute" and does not set mute.
    const std::string& value = args[++i];
    if (arg == "--machine") {
      if (!set_machine(value, options)) {
        error = "unknown machine '" + value + "' (pc, xt, at, pcjr, tandy or compaq)";
        return ParseOutcome::Error;
      }
    } else if (arg == "--floppies") {
      // Exactly one digit is allowed, so "", "04" and "5" all fail, and subtracting '0' gives a
      // number from 1 to 4.
      if (value.size() != 1 || value[0] < '1' || value[0] > '4') {
        error = "bad number of floppies '" + value + "' (1 to 4)";
        return ParseOutcome::Error;
      }
      options.floppies = value[0] - '0';
    } else if (arg == "--disk") {
      if (!set_disks(value, options, error)) return ParseOutcome::Error;
    } else {
      // An empty string in these fields means that the option was not given, so an empty value has
      // to be refused here. The slot cannot be null at this point: the three names that have none
      // were handled above.
      if (value.empty()) {
        error = "option " + arg + " needs a value";
        return ParseOutcome::Error;
      }
      *value_slot(arg, options) = value;
    }
  }
  // The blank depends on the word's position, not on whether the tail is empty, so an empty first
  // word still counts: "" and "b" give " b". The length is tested after each word, blanks
  // included.
  for (size_t first = i; i < args.size(); ++i) {
    if (i > first) options.command_tail += ' ';
    options.command_tail += args[i];
    if (options.command_tail.size() > kMaxCommandWords) {
      error =
          "the words after -- are longer than " + std::to_string(kMaxCommandWords) + " characters";
      return ParseOutcome::Error;
    }
  }
  // This and the checks below wait until all words are read, so that the options may come in any
  // order.
  if (!options.headless &&
      (!options.keys.empty() || !options.screen_text.empty() || !options.screenshot.empty() ||
       !options.wav.empty() || options.expect_exit)) {
    error = "--keys, --screen-text, --screenshot, --wav and --expect-exit need --headless";
    return ParseOutcome::Error;
  }
  if (options.headless && options.terminal) {
    error = "--headless and --terminal cannot be combined";
    return ParseOutcome::Error;
  }
  // Drive B has d = 1 and needs --floppies 2 or more; testing here lets --disk B=DIR come before
  // --floppies 2.
  for (int d = 0; d < 4; ++d) {
    if (!options.disks[d].empty() && d >= options.floppies) {
      error =
          std::string("--disk ") + char('A' + d) + ": needs --floppies " + std::to_string(d + 1);
      return ParseOutcome::Error;
    }
  }
  // The drive letter becomes an index, 'A' to 0 and 'C' to 2. The test against 4 must come first,
  // as disks has only four entries.
  const int data_drive = kDataDirectory[0] - 'A';
  if (data_drive < 4 && !options.disks[data_drive].empty() && !options.data_dir.empty()) {
    error = std::string("--data and --disk ") + kDataDirectory[0] +
            "= both name the data directory's drive";
    return ParseOutcome::Error;
  }
  // An empty name stands for the default and is skipped. The --disk folders are not tested again,
  // since set_disks has done that.
  for (const std::string* dir : {&options.data_dir, &options.drive_c}) {
    if (!dir->empty() && !is_folder(options, *dir)) {
      error = "no such folder '" + *dir + "'";
      return ParseOutcome::Error;
    }
  }
  return ParseOutcome::Run;
}

pc::Config make_config(const Options& options, const std::string& exe_dir) {
  pc::Config config;
  config.model = options.model;
  config.floppies = options.floppies;
  config.command_tail = options.command_tail;
  std::string data = options.data_dir;
  if (data.empty()) {
    // The separator is added only where it is missing: "/opt/zot" gives "/opt/zot/data" and "/"
    // gives "/data". If that folder does not exist, the relative "data" is used without being
    // tested.
    const std::string beside = exe_dir.empty()         ? "data"
                               : exe_dir.back() == '/' ? exe_dir + "data"
                                                       : exe_dir + "/data";
    data = is_folder(options, beside) ? beside : "data";
  }
  // The data directory is a folder of its own unless the disks of its drive
  // were named: then it is the ZOT folder on whichever disk is in.
  const int data_drive = kDataDirectory[0] - 'A';
  if (data_drive >= 4 || options.disks[data_drive].empty())
    config.mounts.push_back({kDataDirectory, data});
  for (int d = 0; d < 4; ++d) config.floppy_disks[d] = options.disks[d];
  config.printer_file = options.printer;
  config.record_file = options.record;
  config.memory_files = options.memory_files;
  // Real time in the window and the terminal; headless runs keep the fixed
  // start, so that a key script gives the same record every time.
  if (!options.headless) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // tm_gmtoff is the offset from UTC in seconds, so the sum counts local time: one hour east of
    // UTC adds 3600. If the conversion fails, clock_start keeps its default.
    if (localtime_r(&now, &local) != nullptr) config.clock_start = int64_t(now) + local.tm_gmtoff;
  }
  std::string drive_c = options.drive_c;
  if (drive_c.empty()) {
    char here[4096];
    // getcwd fails when the path does not fit the buffer or the folder is gone; "." then still
    // names the current folder.
    drive_c = getcwd(here, sizeof here) != nullptr ? here : ".";
  }
  // Index 2 is drive C:, counting from A: as 0.
  config.drive_dir[2] = drive_c;
  config.current_drive = 'C';
  return config;
}

}  // namespace frontend

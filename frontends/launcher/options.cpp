// Parsing the launcher's options and turning them into a machine setup.
#include "frontends/launcher/options.h"

#include <filesystem>
#include <system_error>

#include "files/datadir.h"

namespace frontend {
namespace {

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
  for (const MachineName& m : kMachines) {
    if (value == m.name) {
      options.model = m.model;
      return true;
    }
  }
  return false;
}

// The string option that takes a value under this name, or nullptr.
std::string* value_slot(const std::string& name, Options& options) {
  if (name == "--keys") return &options.keys;
  if (name == "--screen-text") return &options.screen_text;
  if (name == "--screenshot") return &options.screenshot;
  if (name == "--wav") return &options.wav;
  if (name == "--data") return &options.data_dir;
  if (name == "--drive-c") return &options.drive_c;
  return nullptr;
}

}  // namespace

const char kHelpText[] =
    "usage: zot [options] [-- words for the program's command tail]\n"
    "\n"
    "  --headless            run without a window, driven by a key script\n"
    "  --keys FILE           key script for --headless (\"-\" reads standard input)\n"
    "  --screen-text FILE    with --headless: save the final screen as text\n"
    "  --screenshot FILE     with --headless: save the final screen as a 640 x 400 PNG\n"
    "  --wav FILE            with --headless: record the sound to a WAV file\n"
    "  --mute                the window plays no sound\n"
    "  --machine NAME        pc, xt, at, pcjr, tandy or compaq (default at);\n"
    "                        pcjr and tandy play music on the sound chip\n"
    "  --floppies N          floppy drives, 1 to 4 (default 1)\n"
    "  --data DIR            the folder the program sees as its data directory\n"
    "                        (A:\\ZOT; C:\\ZOT for zot-c)\n"
    "                        (default: data beside the executable, else ./data)\n"
    "  --drive-c DIR         the folder drive C: shows (default the current folder);\n"
    "                        \"<\" and \">\" redirection files are looked up there\n"
    "  --help                show this help\n"
    "\n"
    "Words after -- are passed to the program (at most 126 characters).\n"
    "A key script holds, separated by blanks or new lines: quoted text to type\n"
    "(\"bob\"), key names (Enter, Esc, Space, Backspace, Del, End, Left, Right,\n"
    "Up, Down, F1 to F8), wait N (seconds) or wait Nt (sixtieths),\n"
    "screen-text FILE and screenshot FILE; # starts a comment.\n";

ParseOutcome parse_options(const std::vector<std::string>& args, Options& options,
                           std::string& error) {
  options = Options{};
  size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg == "--help") return ParseOutcome::Help;
    if (arg == "--headless") {
      options.headless = true;
      continue;
    }
    if (arg == "--mute") {
      options.mute = true;
      continue;
    }
    bool takes_value = value_slot(arg, options) || arg == "--machine" || arg == "--floppies";
    if (!takes_value) {
      error = arg.rfind("--", 0) == 0 ? "unknown option '" + arg + "'"
                                      : "unexpected word '" + arg + "' (program words go after --)";
      return ParseOutcome::Error;
    }
    if (i + 1 >= args.size()) {
      error = "option " + arg + " needs a value";
      return ParseOutcome::Error;
    }
    const std::string& value = args[++i];
    if (arg == "--machine") {
      if (!set_machine(value, options)) {
        error = "unknown machine '" + value + "' (pc, xt, at, pcjr, tandy or compaq)";
        return ParseOutcome::Error;
      }
    } else if (arg == "--floppies") {
      if (value.size() != 1 || value[0] < '1' || value[0] > '4') {
        error = "bad number of floppies '" + value + "' (1 to 4)";
        return ParseOutcome::Error;
      }
      options.floppies = value[0] - '0';
    } else {
      if (value.empty()) {
        error = "option " + arg + " needs a value";
        return ParseOutcome::Error;
      }
      *value_slot(arg, options) = value;
    }
  }
  for (; i < args.size(); ++i) {
    if (!options.command_tail.empty()) options.command_tail += ' ';
    options.command_tail += args[i];
  }
  if (options.command_tail.size() > kMaxCommandTail) {
    error = "the words after -- are longer than 126 characters";
    return ParseOutcome::Error;
  }
  if (!options.headless && (!options.keys.empty() || !options.screen_text.empty() ||
                            !options.screenshot.empty() || !options.wav.empty())) {
    error = "--keys, --screen-text, --screenshot and --wav need --headless";
    return ParseOutcome::Error;
  }
  for (const std::string* dir : {&options.data_dir, &options.drive_c}) {
    std::error_code ec;
    if (!dir->empty() && !std::filesystem::is_directory(*dir, ec)) {
      error = "no such folder '" + *dir + "'";
      return ParseOutcome::Error;
    }
  }
  return ParseOutcome::Run;
}

pc::Config make_config(const Options& options, const std::string& exe_dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  pc::Config config;
  config.model = options.model;
  config.floppies = options.floppies;
  config.command_tail = options.command_tail;
  std::string data = options.data_dir;
  if (data.empty()) {
    fs::path beside = fs::path(exe_dir) / "data";
    data = fs::is_directory(beside, ec) ? beside.string() : "data";
  }
  config.mounts.push_back({kDataDirectory, data});
  std::string drive_c = options.drive_c;
  if (drive_c.empty()) {
    fs::path here = fs::current_path(ec);
    drive_c = ec ? "." : here.string();
  }
  config.drive_dir[2] = drive_c;
  config.current_drive = 'C';
  return config;
}

}  // namespace frontend

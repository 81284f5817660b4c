// The zot launcher: reads the options, sets up the virtual PC, and runs the
// program headless from a key script, in a window or in the terminal.
#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "frontends/headless/runner.h"
#include "frontends/headless/script.h"
#include "frontends/headless/wav.h"
#include "frontends/launcher/options.h"
#include "frontends/terminal/terminal.h"
#include "machine/entry.h"
#include "pc/host.h"
#ifdef ZOT_HAVE_WINDOW
#include <sstream>

#include "frontends/window/audio.h"
#include "frontends/window/window.h"
#endif

namespace {

// The folder that holds this executable, or "" when it cannot be found.
std::string exe_folder(const char* argv0) {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) exe = std::filesystem::path(argv0 ? argv0 : "");
  return exe.parent_path().string();
}

// Ends a program that is still loaded, the way a power switch would, and
// shuts the virtual PC down.
void end_program() {
  pc::kill_program();
  pc::shutdown();
  std::cout << pc::take_console_output() << std::flush;
}

// Runs the program headless from its key script; returns the exit status.
int run_headless(const frontend::Options& options, const pc::Config& config) {
  std::string text, read_error;
  if (!options.keys.empty() && !frontend::read_script(options.keys, text, read_error)) {
    std::cerr << "zot: " << read_error << "\n";
    return 2;
  }
  std::vector<frontend::Step> steps;
  frontend::ScriptError error;
  if (!frontend::parse_script(text, steps, error)) {
    std::cerr << "zot: "
              << (options.keys == "-"
                      ? "<stdin>"
                      : frontend::escaped_excerpt(options.keys, options.keys.size()))
              << ":" << error.line << ":" << error.column << ": " << error.message << "\n";
    return 2;
  }
  frontend::WavFile wav;
  if (!options.wav.empty()) {
    if (!frontend::wav_open(wav, options.wav)) {
      std::cerr << "zot: cannot write " << options.wav << "\n";
      return 2;
    }
    pc::set_sound_sink([&wav](const int16_t* s, size_t n) { frontend::wav_write(wav, s, n); });
  }
  pc::power_on(config);
  pc::load(StartProgram);
  int status = frontend::run_steps(
      steps, {options.screen_text, options.screenshot, options.expect_exit}, std::cout, std::cerr);
  end_program();
  if (!options.wav.empty()) {
    pc::set_sound_sink(nullptr);
    if (!frontend::wav_close(wav)) {
      std::cerr << "zot: cannot write " << options.wav << "\n";
      if (status == 0) status = 1;
    }
  }
  return status;
}

// Runs the program in the terminal, with the window's sound when there is
// an audio device (a missing one is not worth a word on the screen);
// returns the exit status.
int run_in_terminal(const pc::Config& config, bool mute) {
  pc::power_on(config);
  pc::load(StartProgram);
  bool sound = false;
#ifdef ZOT_HAVE_WINDOW
  std::ostringstream audio_errors;
  sound = !mute && frontend::open_audio(audio_errors);
#else
  (void)mute;
#endif
  int status = frontend::run_terminal(std::cout, std::cerr, sound);
#ifdef ZOT_HAVE_WINDOW
  frontend::close_audio();
#endif
  end_program();
  return status;
}

}  // namespace

// Parses the command line and runs the program in the chosen front-end.
int main(int argc, char** argv) {
#ifdef __GLIBC__
  // The host and the program's thread take turns and never allocate at the
  // same time: one heap serves both, and the second thread starts without
  // mapping an arena of its own.
  mallopt(M_ARENA_MAX, 1);
#endif
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  frontend::Options options;
  std::string error;
  switch (frontend::parse_options(args, options, error)) {
    case frontend::ParseOutcome::Help:
      std::cout << frontend::help_text();
      return 0;
    case frontend::ParseOutcome::Error:
      std::cerr << "zot: " << error << " (see zot --help)\n";
      return 2;
    case frontend::ParseOutcome::Run:
      break;
  }
  pc::Config config = frontend::make_config(options, exe_folder(argc > 0 ? argv[0] : nullptr));
  if (options.headless) return run_headless(options, config);
  // The terminal when asked for, or when no window can be had and there is
  // a terminal to draw in.
  bool terminal_fallback = frontend::terminal_available();
  if (options.terminal || (terminal_fallback && !frontend::display_named()))
    return run_in_terminal(config, options.mute);
#ifdef ZOT_HAVE_WINDOW
  pc::power_on(config);
  pc::load(StartProgram);
  std::ostringstream window_errors;
  int status = frontend::run_window(std::cout, window_errors, options.mute);
  if (status == 2 && pc::now() == 0 && terminal_fallback) {
    // The window did not open and the program has not started.
    pc::shutdown();
    return run_in_terminal(config, options.mute);
  }
  std::cerr << window_errors.str();
  end_program();
  return status;
#else
  std::cerr << "zot: this build has no window; run with --headless or in a terminal\n";
  return 2;
#endif
}

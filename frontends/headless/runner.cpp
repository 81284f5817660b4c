// Playing key scripts against the virtual PC.
#include "frontends/headless/runner.h"

#include <fstream>
#include <memory>

#include "frontends/headless/png.h"
#include "pc/host.h"

namespace frontend {
namespace {

// Runs the program until it waits or ends, then passes on its console output.
void run_and_flush(uint64_t clocks, std::ostream& console) {
  // With 0 clocks the program still runs on until it next waits for input.
  pc::run_for(clocks);
  std::string out = pc::take_console_output();
  if (!out.empty()) console << out << std::flush;
}

// Saves a screen file of the given kind; false (with a message) on failure.
bool save(StepKind kind, const std::string& path, std::ostream& errors) {
  bool ok = kind == StepKind::ScreenText ? save_screen_text(path) : save_screenshot(path);
  // The path is escaped at its full length, so control characters in it cannot upset the terminal.
  if (!ok) errors << "zot: cannot write " << escaped_excerpt(path, path.size()) << "\n";
  return ok;
}

}  // namespace

bool save_screen_text(const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << pc::screen_text();
  // Closing before the test brings out write errors that show only when the buffer is flushed.
  out.close();
  if (out) return true;
  discard_unfinished(path);
  return false;
}

bool save_screenshot(const std::string& path) {
  auto frame = std::make_unique<pc::Frame>();
  pc::read_frame(*frame);
  return write_png(path, *frame);
}

// Steps run in script order. Dropped keys and failed disk changes are only reported, while failed
// saves are remembered for the status.
int run_steps(const std::vector<Step>& steps, const RunEnd& end, std::ostream& console,
              std::ostream& errors) {
  bool saved_all = true;
  // Brings the program to its first wait, so that the first step finds it ready.
  run_and_flush(0, console);
  for (const Step& step : steps) {
    // Once the program has ended, the remaining steps are skipped, including their screen files.
    if (!pc::program_running()) break;
    switch (step.kind) {
      case StepKind::Key:
        if (!pc::press_key(step.key)) {
          errors << "zot: line " << step.line << ": keyboard buffer full, key dropped\n";
        }
        run_and_flush(0, console);
        break;
      case StepKind::Wait:
        run_and_flush(step.clocks, console);
        break;
      case StepKind::ScreenText:
      case StepKind::Screenshot:
        // save stands on the left of && so that an earlier failure does not keep later files from
        // being written.
        saved_all = save(step.kind, step.file, errors) && saved_all;
        break;
      case StepKind::Insert:
        if (!pc::insert_disk(step.drive, step.disk))
          errors << "zot: line " << step.line << ": drive " << step.drive << ": has no disk "
                 << step.disk << "\n";
        break;
      case StepKind::Eject:
        pc::eject_disk(step.drive);
        break;
    }
  }
  // The closing files are saved even when the program has already ended.
  if (!end.screen_text.empty()) {
    saved_all = save(StepKind::ScreenText, end.screen_text, errors) && saved_all;
  }
  if (!end.screenshot.empty()) {
    saved_all = save(StepKind::Screenshot, end.screenshot, errors) && saved_all;
  }
  int status = 0;
  if (pc::program_running()) {
    if (end.expect_exit) {
      errors << "zot: the key script was used up before the program ended\n";
      status = kStatusScriptUsedUp;
    }
  } else {
    status = pc::exit_status();
  }
  // A failed save shows only in place of 0: with the script used up as well, the status stays 3,
  // and a program's own nonzero exit status is kept.
  return status == 0 && !saved_all ? kStatusSaveFailed : status;
}

}  // namespace frontend

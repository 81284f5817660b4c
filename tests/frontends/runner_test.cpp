// Headless runs of key scripts against a tiny program that echoes keys.
#include "frontends/headless/runner.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "pc/host.h"
#include "pc/keycodes.h"

namespace {

namespace fs = std::filesystem;

// Sets graphics mode 4, then echoes each key's character through the video
// BIOS; Esc ends the program with status 3, Enter with status 0.
void echo_program() {
  pc::Regs mode;
  mode.ax = 0x0004;
  pc::intr(0x10, mode);
  for (;;) {
    pc::Regs key;
    key.ax = 0x0000;
    pc::intr(0x16, key);
    if (key.ax == pc::kKeyEsc || key.ax == pc::kKeyEnter) {
      pc::Regs end;
      end.ax = key.ax == pc::kKeyEsc ? 0x4C03 : 0x4C00;
      pc::intr(0x21, end);
    }
    pc::Regs out;
    out.ax = uint16_t(0x0E00 | key.al());
    out.bx = 0x0003;
    pc::intr(0x10, out);
  }
}

// A fresh machine with the echo program loaded, and a scratch folder of the
// test's own (ctest runs these tests side by side).
class Runner : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zot-runner-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    Reload();
  }
  void TearDown() override { fs::remove_all(dir); }

  // A fresh machine with the echo program loaded and waiting to start.
  static void Reload() {
    pc::power_on(pc::Config{});
    pc::load(std::function<void()>(echo_program));
  }

  // Parses and runs a script; returns the run's status.
  int run(const std::string& script, const frontend::RunEnd& end = {}) {
    std::vector<frontend::Step> steps;
    frontend::ScriptError error;
    EXPECT_TRUE(frontend::parse_script(script, steps, error)) << error.message;
    return frontend::run_steps(steps, end, console, errors);
  }

  // A file in the scratch folder.
  std::string path(const char* name) const { return (dir / name).string(); }

  // The whole content of a file.
  static std::string read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }

  fs::path dir;
  std::ostringstream console, errors;
};

TEST_F(Runner, KeysCostNoTimeAndWaitsAdvanceEmulatedTime) {
  pc::run();
  uint64_t start = pc::now();
  std::string mid = path("mid.txt");
  EXPECT_EQ(run("\"ab\" screen-text " + mid + " wait 2 \"c\"", {path("end.txt"), ""}), 0);
  EXPECT_TRUE(pc::program_running());
  EXPECT_LT(pc::now() - start - 2 * pc::kTimerHz, pc::kTimerHz / 18);
  std::string first = read(mid);
  EXPECT_NE(first.find("ab"), std::string::npos) << first;
  EXPECT_EQ(first.find("abc"), std::string::npos);
  EXPECT_EQ(read(path("end.txt")), pc::screen_text());
  EXPECT_NE(pc::screen_text().find("abc"), std::string::npos);
  EXPECT_EQ(errors.str(), "");
}

TEST_F(Runner, ProgramExitEndsTheRunWithItsStatus) {
  EXPECT_EQ(run("\"a\" Esc \"b\" screen-text " + path("late.txt")), 3);
  EXPECT_FALSE(pc::program_running());
  EXPECT_FALSE(fs::exists(path("late.txt")));
}

TEST_F(Runner, ScreenshotsAndUnwritableFiles) {
  EXPECT_EQ(run("\"x\" screenshot " + path("x.png"), {"", path("end.png")}), 0);
  EXPECT_GT(fs::file_size(path("x.png")), 0u);
  EXPECT_GT(fs::file_size(path("end.png")), 0u);
  EXPECT_EQ(run("\"y\"", {"/no/such/folder/end.txt", ""}), frontend::kStatusSaveFailed);
  EXPECT_NE(errors.str().find("cannot write /no/such/folder/end.txt"), std::string::npos);
}

// A save that fails fails the run, even when the program then ends well; a
// program that ends with a fault keeps its own status.
TEST_F(Runner, FailedSaveFailsARunThatEndsWithZero) {
  EXPECT_EQ(run("screenshot /no/such/folder/x.png \"a\" Enter"), frontend::kStatusSaveFailed);
  EXPECT_FALSE(pc::program_running());
  EXPECT_EQ(pc::exit_status(), 0);
  Reload();
  EXPECT_EQ(run("Enter", {"/no/such/folder/end.txt", ""}), frontend::kStatusSaveFailed);
  Reload();
  EXPECT_EQ(run("screen-text /no/such/folder/x.txt Esc"), 3);
}

TEST_F(Runner, SaveToADeviceFailsAndLeavesItAlone) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  EXPECT_FALSE(frontend::save_screen_text("/dev/full"));
  EXPECT_FALSE(frontend::save_screenshot("/dev/full"));
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(Runner, ExpectExitFailsWhenTheScriptRunsOutFirst) {
  EXPECT_EQ(run("\"ab\" wait 1", {"", "", true}), frontend::kStatusScriptUsedUp);
  EXPECT_TRUE(pc::program_running());
  EXPECT_NE(errors.str().find("used up before the program ended"), std::string::npos);
  Reload();
  EXPECT_EQ(run("\"ab\" Enter", {"", "", true}), 0);
  Reload();
  EXPECT_EQ(run("Esc", {"", "", true}), 3);
}

}  // namespace

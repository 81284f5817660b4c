// Headless runs of key scripts against a tiny program that echoes keys.
#include "frontends/headless/runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "pc/host.h"

namespace {

namespace fs = std::filesystem;

// Sets graphics mode 4, then echoes each key's character through the video
// BIOS; Esc ends the program with status 3.
void echo_program() {
  pc::Regs mode;
  mode.ax = 0x0004;
  pc::intr(0x10, mode);
  for (;;) {
    pc::Regs key;
    key.ax = 0x0000;
    pc::intr(0x16, key);
    if (key.ax == 0x011B) {
      pc::Regs end;
      end.ax = 0x4C03;
      pc::intr(0x21, end);
    }
    pc::Regs out;
    out.ax = uint16_t(0x0E00 | key.al());
    out.bx = 0x0003;
    pc::intr(0x10, out);
  }
}

// A fresh machine with the echo program loaded, and a scratch folder.
class Runner : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / "zot_runner_test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    pc::power_on(pc::Config{});
    pc::load(std::function<void()>(echo_program));
  }
  void TearDown() override { fs::remove_all(dir); }

  // Parses and runs a script; returns the run's status.
  int run(const std::string& script, const frontend::FinalFiles& files = {}) {
    std::vector<frontend::Step> steps;
    frontend::ScriptError error;
    EXPECT_TRUE(frontend::parse_script(script, steps, error)) << error.message;
    return frontend::run_steps(steps, files, console, errors);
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
  EXPECT_EQ(run("\"y\"", {"/no/such/folder/end.txt", ""}), 1);
  EXPECT_NE(errors.str().find("cannot write /no/such/folder/end.txt"), std::string::npos);
}

}  // namespace

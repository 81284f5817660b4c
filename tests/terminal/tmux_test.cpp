// zot --terminal in a real terminal: a tmux session of 100 x 30 shows the
// name entry screen as readable text, and Esc gives the shell its screen,
// cursor and terminal modes back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Runs a shell command; returns its standard output.
std::string Output(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
  pclose(p);
  return out;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// A tmux server of its own (its own socket, no configuration) with one
// shell in a 100 x 30 window; the server ends with the fixture.
class TmuxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux > /dev/null 2>&1") != 0)
      GTEST_SKIP() << "tmux is not installed";
    std::string pattern = (fs::temp_directory_path() / "zot-tmux-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    tmux_ = "tmux -S " + (dir_ / "socket").string() + " -f /dev/null ";
    ASSERT_EQ(std::system((tmux_ + "new-session -d -x 100 -y 30 -s zot "
                                   "'env PS1=\"$ \" bash --norc --noprofile'")
                              .c_str()),
              0);
    started_ = true;
  }
  void TearDown() override {
    if (started_) std::system((tmux_ + "kill-server > /dev/null 2>&1").c_str());
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  std::string Capture() { return Output(tmux_ + "capture-pane -p -t zot"); }
  std::string Show(const std::string& format) {
    std::string s = Output(tmux_ + "display-message -p -t zot '" + format + "'");
    while (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
  }
  void Send(const std::string& keys) { std::system((tmux_ + "send-keys -t zot " + keys).c_str()); }
  // Waits up to ten seconds for the pane to show the text.
  bool WaitFor(const std::string& text) {
    for (int i = 0; i < 200; ++i) {
      if (Capture().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  // Waits up to ten seconds for the shell's "EXIT=" line and returns the
  // status it shows, or -1. The command line itself names "EXIT=$?", and it
  // is on the screen as soon as the program gives the terminal back.
  int WaitForExit() {
    for (int i = 0; i < 200; ++i) {
      const std::string screen = Capture();
      for (size_t at = screen.find("EXIT="); at != std::string::npos;
           at = screen.find("EXIT=", at + 1)) {
        if (at + 5 < screen.size() && std::isdigit(uint8_t(screen[at + 5])))
          return std::atoi(screen.c_str() + at + 5);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
  }

  fs::path dir_;
  std::string tmux_;
  bool started_ = false;
};

TEST_F(TmuxTest, NameEntryReadsAsTextAndEscGivesTheTerminalBack) {
  std::string d = dir_.string();
  Send("'cd " + d + " && stty -g > before && " + ZOT_ZOT_PATH +
       " --terminal; echo EXIT=$?; stty -g > after' Enter");
  ASSERT_TRUE(WaitFor("Press a key to begin")) << Capture();  // the title
  Send("Space");
  ASSERT_TRUE(WaitFor("Please type your name,")) << Capture();
  std::string screen = Capture();
  EXPECT_NE(screen.find("WELCOME TO TALLYWISE"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Then press RETURN."), std::string::npos) << screen;
  EXPECT_EQ(Show("#{alternate_on} #{cursor_flag}"), "1 0");
  // Typed keys reach the program.
  Send("b o b");
  ASSERT_TRUE(WaitFor("bob")) << Capture();
  Send("Escape");
  EXPECT_EQ(WaitForExit(), 0) << Capture();
  screen = Capture();
  EXPECT_EQ(screen.find("WELCOME"), std::string::npos) << screen;
  EXPECT_NE(screen.find("--terminal"), std::string::npos) << screen;  // the shell's own screen
  EXPECT_EQ(Show("#{alternate_on} #{cursor_flag}"), "0 1");
  for (int i = 0; i < 100 && !fs::exists(dir_ / "after"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(ReadFile(dir_ / "before"), ReadFile(dir_ / "after"));
  EXPECT_FALSE(ReadFile(dir_ / "before").empty());
}

TEST_F(TmuxTest, SignalsAndCrashesGiveTheTerminalBack) {
  const int signals[] = {SIGINT, SIGTERM, SIGHUP, SIGSEGV, SIGABRT};
  std::string d = dir_.string();
  for (int sig : signals) {
    fs::remove(dir_ / "after");
    fs::remove(dir_ / "pid");
    Send("'clear; cd " + d +
         " && ulimit -c 0 && stty -g > before && sh -c \"echo \\$\\$ > pid; exec " + ZOT_ZOT_PATH +
         " --terminal\"; echo EXIT=$?; stty -g > after' Enter");
    ASSERT_TRUE(WaitFor("Press a key to begin")) << Capture();
    Send("Space");
    ASSERT_TRUE(WaitFor("Please type your name,")) << Capture();
    pid_t pid = std::atoi(ReadFile(dir_ / "pid").c_str());
    ASSERT_GT(pid, 0);
    kill(pid, sig);
    ASSERT_GE(WaitForExit(), 0) << sig << "\n" << Capture();
    EXPECT_EQ(Capture().find("WELCOME"), std::string::npos) << sig;
    EXPECT_EQ(Show("#{alternate_on} #{cursor_flag}"), "0 1") << sig;
    for (int i = 0; i < 100 && !fs::exists(dir_ / "after"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ReadFile(dir_ / "before"), ReadFile(dir_ / "after")) << sig;
  }
}

}  // namespace

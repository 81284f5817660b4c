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
  void Resize(int columns, int rows) {
    std::system((tmux_ + "resize-window -t zot -x " + std::to_string(columns) + " -y " +
                 std::to_string(rows))
                    .c_str());
  }
  // Data disks for a set of two files, the second on disk B: one folder
  // each, the first with the program's data and a directory file.
  void TwoDisks() {
    for (const char* disk : {"one", "two"}) fs::create_directories(dir_ / disk / "ZOT");
    for (const auto& e : fs::directory_iterator(fs::path(ZOT_ZOT_PATH).parent_path() / "data"))
      if (!e.path().filename().string().starts_with("numb"))
        fs::copy(e.path(), dir_ / "one" / "ZOT");
    std::ofstream(dir_ / "one" / "ZOT" / "volt") << "A";
    std::ofstream(dir_ / "two" / "ZOT" / "volt") << "B";
    std::ofstream(dir_ / "one" / "ZOT" / "dir") << "A numb1l1\r\nB numb2l1\r\n";
    std::ofstream(dir_ / "one" / "ZOT" / "numb1l1") << "@j On disk A. @i(0) |";
    std::ofstream(dir_ / "two" / "ZOT" / "numb2l1") << "@j On disk B. @i(0) |";
  }
  // From the title to the first problem of Number, level 1.
  void ToFirstLesson() {
    ASSERT_TRUE(WaitFor("Press a key to begin")) << Capture();
    Send("Space");
    ASSERT_TRUE(WaitFor("Please type your name,")) << Capture();
    Send("a n n Enter");
    ASSERT_TRUE(WaitFor("What would you like to do?")) << Capture();
    Send("Down Enter");
    ASSERT_TRUE(WaitFor("Number")) << Capture();
    Send("Enter");
    ASSERT_TRUE(WaitFor("Level 1")) << Capture();
    Send("Enter");
    ASSERT_TRUE(WaitFor("On disk A.")) << Capture();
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

// A set over two disks with one drive: the screen names the keys that
// change the disk (on a row of their own below the screen, or, with no row
// to spare, over the last row while the program asks for the disk), and
// both keys work.
TEST_F(TmuxTest, ASetOverTwoDisksWithOneDrive) {
  TwoDisks();
  const std::string hint = "in drive A:. F12 or Ctrl-N: next disk";
  for (int rows : {26, 24}) {
    SCOPED_TRACE(rows);
    Resize(80, rows);
    Send(std::string("'clear; ") + ZOT_ZOT_PATH + " --terminal --floppies 1 --disk A=" +
         (dir_ / "one").string() + "," + (dir_ / "two").string() + "; echo EXIT=$?' Enter");
    ToFirstLesson();
    EXPECT_EQ(Capture().find(hint) != std::string::npos, rows == 26) << Capture();
    Send("Enter");
    ASSERT_TRUE(WaitFor("Please insert disk B in drive A:")) << Capture();
    ASSERT_TRUE(WaitFor("Disk 1 of 2 " + hint)) << Capture();
    Send("F12");
    ASSERT_TRUE(WaitFor("Disk 2 of 2")) << Capture();
    Send("C-n");
    ASSERT_TRUE(WaitFor("Disk 1 of 2")) << Capture();
    Send("C-n");
    ASSERT_TRUE(WaitFor("Disk 2 of 2")) << Capture();
    Send("Enter");
    ASSERT_TRUE(WaitFor("On disk B.")) << Capture();
    Send("C-c");
    EXPECT_EQ(WaitForExit(), 0) << Capture();
  }
}

// At 80 x 24 the disk error line (the screen's last row) is shown; Esc
// answers it and each prompt after it, back to the category menu.
TEST_F(TmuxTest, TheErrorRowShowsInATwentyFourRowTerminal) {
  TwoDisks();
  Resize(80, 24);
  Send(std::string("'") + ZOT_ZOT_PATH +
       " --terminal --floppies 2 --disk A=" + (dir_ / "one").string() + "; echo EXIT=$?' Enter");
  ToFirstLesson();
  Send("Enter");
  ASSERT_TRUE(WaitFor("Error on drive B: press ENTER to retry")) << Capture();
  Send("Enter");  // still no disk: asked again
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(WaitFor("Error on drive B: press ENTER to retry")) << Capture();
  // Esc: the error line, the failed open's message, the prompt for the disk.
  for (const char* next :
       {"(dsopen)", "Please insert disk B in drive B:", "Learn Word Problem Concepts"}) {
    Send("Escape");
    ASSERT_TRUE(WaitFor(next)) << Capture();
  }
  Send("C-c");
  EXPECT_EQ(WaitForExit(), 0) << Capture();
}

// Below the smallest size a line says what is needed; made large enough,
// the terminal shows the screen again.
TEST_F(TmuxTest, ATooSmallTerminalIsToldTheSizeItNeeds) {
  Resize(40, 12);
  Send(std::string("'") + ZOT_ZOT_PATH + " --terminal; echo EXIT=$?' Enter");
  ASSERT_TRUE(WaitFor("of at least 40 x 24 characters;")) << Capture();
  EXPECT_NE(Capture().find("this one is 40 x 12."), std::string::npos) << Capture();
  Resize(40, 25);
  ASSERT_TRUE(WaitFor("Press a key to begin")) << Capture();
  Send("C-c");
  EXPECT_EQ(WaitForExit(), 0) << Capture();
}

}  // namespace

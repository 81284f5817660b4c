// The window under an X server with German and French keyboard layouts:
// keys pressed where those layouts have the characters (Shift+0 is "=" on a
// German keyboard, Shift and the "(" key is "5" on a French one) reach the
// program as the characters the layout types. The cell's text is read back
// from the printer's paper (the calculator's Print Steps).
#ifdef ZOT_HAVE_WINDOW
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

bool Have(const char* tool) {
  return std::system((std::string("command -v ") + tool + " > /dev/null 2>&1").c_str()) == 0;
}

class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Have("Xvfb") || !Have("xdotool") || !Have("setxkbmap"))
      GTEST_SKIP() << "Xvfb, xdotool or setxkbmap is not installed";
    std::string pattern = (fs::temp_directory_path() / "zot-layout-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // A display number of this process's own.
    display_ = ":" + std::to_string(100 + getpid() % 400);
    const std::string command = "Xvfb " + display_ + " -screen 0 800x600x24 -nolisten tcp > " +
                                (dir_ / "xvfb.log").string() + " 2>&1 & echo $! > " +
                                (dir_ / "xvfb.pid").string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    const fs::path socket = "/tmp/.X11-unix/X" + display_.substr(1);
    for (int i = 0; i < 100 && !fs::exists(socket); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(socket));
  }
  void TearDown() override {
    if (dir_.empty()) return;
    Kill("zot.pid", SIGTERM);
    Kill("xvfb.pid", SIGTERM);
    // The next test of this process takes the same display: the server must
    // be gone (its socket removed) before another can start on it.
    const fs::path socket = "/tmp/.X11-unix/X" + display_.substr(1);
    for (int i = 0; i < 100 && fs::exists(socket); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    fs::remove_all(dir_);
  }

  void Kill(const std::string& pid_file, int sig) {
    std::ifstream in(dir_ / pid_file);
    pid_t pid = 0;
    if (in >> pid && pid > 0) kill(pid, sig);
  }

  int X(const std::string& command) {
    return std::system(("DISPLAY=" + display_ + " " + command + " > /dev/null 2>&1").c_str());
  }

  // Starts zot's window with the layout, types text into a cell of Solve
  // Your Own Word Problems, prints it from the calculator and returns the
  // paper's text.
  // Whether the X server took the layout (some keep their first keymap).
  bool SetLayout(const std::string& layout) {
    if (X("setxkbmap " + layout) != 0) return false;
    return X("setxkbmap -query | grep -q 'layout: *" + layout + "$'") == 0;
  }

  std::string TypeIntoCell(const std::string& keys) {
    const fs::path paper = dir_ / "paper.txt";
    fs::remove(paper);
    std::system(("DISPLAY=" + display_ + " SDL_AUDIODRIVER=dummy " + ZOT_ZOT_PATH +
                 " --mute --printer " + paper.string() + " > /dev/null 2>&1 & echo $! > " +
                 (dir_ / "zot.pid").string())
                    .c_str());
    EXPECT_EQ(X("xdotool search --sync --name Tallywise windowfocus --sync"), 0);
    auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(600)); };
    pause();
    X("xdotool key space");
    pause();
    X("xdotool type --delay 50 ann");
    X("xdotool key Return");
    pause();
    X("xdotool key Down Down Return");
    pause();
    X("xdotool key --delay 50 " + keys);
    X("xdotool key F3");
    pause();
    X("xdotool key Return");
    pause();
    X("xdotool key F6");
    for (int i = 0; i < 60 && !fs::exists(paper); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Kill("zot.pid", SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::ifstream in(paper);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

  fs::path dir_;
  std::string display_;
};

TEST_F(LayoutTest, KeysTypeWhatTheLayoutPutsOnThem) {
  struct Case {
    const char* layout;
    const char* keys;  // key names as xdotool reads them in that layout
    const char* text;
  };
  const Case cases[] = {
      {"de", "x shift+0 5", "x=5"},
      {"de", "shift+z o e", "Zoe"},
      {"fr", "x equal shift+parenleft", "x=5"},
      {"fr", "shift+z o e", "Zoe"},
  };
  for (const Case& c : cases) {
    if (!SetLayout(c.layout)) GTEST_SKIP() << "the X server keeps its keymap: no " << c.layout;
    const std::string paper = TypeIntoCell(c.keys);
    EXPECT_NE(paper.find(std::string("Equation To Be Solved:\n") + c.text + "\n"),
              std::string::npos)
        << c.layout << " " << c.keys << ": " << paper;
  }
}

// With the server's own layout, text typed by characters arrives as typed.
TEST_F(LayoutTest, TypedTextArrivesAsTyped) {
  const std::string paper = TypeIntoCell("shift+z o e");
  EXPECT_NE(paper.find("Equation To Be Solved:\nZoe\n"), std::string::npos) << paper;
}

}  // namespace
#endif

// The zot launcher as a process: exit statuses and messages of headless runs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Runs a shell command line that starts zot (the text "ZOT" stands for its
// path) with standard input from input and standard output discarded;
// returns its exit status, with its standard error in err.
int run_shell(const std::string& line, const std::string& input, std::string& err) {
  // A folder of its own: ctest runs the tests of this file side by side.
  std::string pattern = (fs::temp_directory_path() / "zot-launcher-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return -1;
  const fs::path dir = pattern;
  std::ofstream(dir / "in.txt") << input;
  std::string cmd = line;
  cmd.replace(cmd.find("ZOT"), 3, ZOT_ZOT_PATH);
  cmd = "(" + cmd + ") < " + (dir / "in.txt").string() + " > /dev/null 2> " +
        (dir / "err.txt").string();
  int raw = std::system(cmd.c_str());
  std::ifstream in(dir / "err.txt");
  std::ostringstream all;
  all << in.rdbuf();
  err = all.str();
  fs::remove_all(dir);
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Runs zot with the given arguments and standard input text.
int run_zot(const std::string& args, const std::string& input, std::string& err) {
  return run_shell("ZOT " + args, input, err);
}

TEST(Launcher, ExitStatusesAndMessages) {
  const std::string tail_of_125 = std::string(62, 'x') + " " + std::string(62, 'y');
  const std::string tail_of_126 = tail_of_125 + "z";
  struct Case {
    std::string line;  // "ZOT" is the launcher
    const char* script;
    int status;
    std::string message;  // part of standard error, "" = none expected
  } cases[] = {
      {"ZOT --help", "", 0, ""},
      {"ZOT --bogus", "", 2, "unknown option '--bogus'"},
      {"ZOT --machine vax", "", 2, "unknown machine"},
      {"ZOT --expect-exit", "", 2, "need --headless"},
      {"ZOT --headless --keys -", "Enter\n  Entr\n", 2, "<stdin>:2:3: unknown word 'Entr'"},
      {"ZOT --headless --keys -", "\"bob", 2, "<stdin>:1:1: unterminated quote"},
      {"ZOT --headless --keys -", "\"\x1b[2J\"", 2, "no key types '\\x1B', character 1"},
      {"ZOT --headless --keys /no/such/script", "", 2, "cannot read key script"},
      {"ZOT --headless --keys /", "", 2, "cannot read key script /: Is a directory"},
      {"ZOT --headless --keys - <&-", "", 2, "cannot read key script <stdin>"},
      {"ZOT --headless --keys - < /", "", 2, "cannot read key script <stdin>: Is a directory"},
      {"ZOT --headless --keys /dev/zero", "", 2, "is larger than 1 MiB"},
      {"ZOT --headless --keys - --", "wait 1\n", 0, ""},
      // Waiting for a name for eleven days and more: no stall, no long run.
      {"ZOT --headless --keys -", "wait 1000000 wait 1000000 \"bob\" wait 1000000\n", 0, ""},
      {"ZOT --headless --keys - --expect-exit", "wait 1\n", 3,
       "the key script was used up before the program ended"},
      {"ZOT --headless -- " + tail_of_125, "", 0, ""},
      {"ZOT --headless -- " + tail_of_126, "", 2, "longer than 125 characters"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(run_shell(c.line, c.script, err), c.status) << c.line;
    if (!c.message.empty()) {
      EXPECT_NE(err.find(c.message), std::string::npos) << c.line << ": " << err;
      EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    } else {
      EXPECT_EQ(err, "") << c.line;
    }
  }
}

TEST(Launcher, HeadlessRunSavesTheFinalScreen) {
  std::string pattern = (fs::temp_directory_path() / "zot-screen-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path out = fs::path(pattern) / "screen.txt";
  std::string err;
  EXPECT_EQ(run_zot("--headless --keys - --screen-text " + out.string(), "wait 1\n", err), 0);
  std::ifstream in(out);
  std::ostringstream all;
  all << in.rdbuf();
  std::string text = all.str();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25) << text;
  fs::remove_all(pattern);
}

// Saves cut short by a file size limit fail the run and leave no part of
// the files behind.
TEST(Launcher, ScreenFilesThatCannotBeWrittenWholeFailTheRun) {
  std::string pattern = (fs::temp_directory_path() / "zot-short-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  const std::string text = (dir / "screen.txt").string(), png = (dir / "screen.png").string();
  std::string err;
  // 512 bytes at most: the screen text takes about 1 KB, the screenshot more.
  EXPECT_EQ(run_shell("ulimit -f 1; trap '' XFSZ; ZOT --headless --keys - --screen-text " + text +
                          " --screenshot " + png,
                      "wait 1\n", err),
            1);
  EXPECT_NE(err.find("cannot write " + text), std::string::npos) << err;
  EXPECT_NE(err.find("cannot write " + png), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(text));
  EXPECT_FALSE(fs::exists(png));
  fs::remove_all(dir);
}

}  // namespace

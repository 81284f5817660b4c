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

// Runs zot with the given arguments and standard input text; returns its exit
// status, with its standard error in err.
int run_zot(const std::string& args, const std::string& input, std::string& err) {
  // A folder of its own: ctest runs the tests of this file side by side.
  std::string pattern = (fs::temp_directory_path() / "zot-launcher-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return -1;
  const fs::path dir = pattern;
  std::ofstream(dir / "in.txt") << input;
  std::string cmd = std::string(ZOT_ZOT_PATH) + " " + args + " < " + (dir / "in.txt").string() +
                    " > /dev/null 2> " + (dir / "err.txt").string();
  int raw = std::system(cmd.c_str());
  std::ifstream in(dir / "err.txt");
  std::ostringstream all;
  all << in.rdbuf();
  err = all.str();
  fs::remove_all(dir);
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(Launcher, ExitStatusesAndMessages) {
  struct Case {
    const char* args;
    const char* script;
    int status;
    const char* message;  // part of standard error, "" = none expected
  } cases[] = {
      {"--help", "", 0, ""},
      {"--bogus", "", 2, "unknown option '--bogus'"},
      {"--machine vax", "", 2, "unknown machine"},
      {"--headless --keys -", "Enter\n  Entr\n", 2, "<stdin>:2: unknown word 'Entr'"},
      {"--headless --keys -", "\"bob", 2, "<stdin>:1: unterminated quote"},
      {"--headless --keys /no/such/script", "", 2, "cannot read key script"},
      {"--headless --keys - --", "wait 1\n", 0, ""},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(run_zot(c.args, c.script, err), c.status) << c.args;
    if (*c.message) {
      EXPECT_NE(err.find(c.message), std::string::npos) << c.args << ": " << err;
      EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    } else {
      EXPECT_EQ(err, "") << c.args;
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

}  // namespace

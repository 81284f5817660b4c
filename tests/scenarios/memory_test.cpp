// Large pictures on the data disk: the picture cache gives its memory up
// when a lesson or the calculator needs it, so both still work.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class MemoryScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zot-memory-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::copy(fs::path(ZOT_ZOT_PATH).parent_path() / "data", dir_ / "data");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Pads a data file with zero bytes to size bytes.
  void Pad(const std::string& name, size_t size) {
    const fs::path file = dir_ / "data" / name;
    const size_t now = size_t(fs::file_size(file));
    ASSERT_LT(now, size);
    std::ofstream(file, std::ios::binary | std::ios::app) << std::string(size - now, '\0');
  }

  // The screen text after the script.
  std::string Run(const std::string& script) {
    std::ofstream(dir_ / "keys") << script;
    const std::string command = std::string(ZOT_ZOT_PATH) + " --headless --data " +
                                (dir_ / "data").string() + " --keys " + (dir_ / "keys").string() +
                                " --screen-text " + (dir_ / "screen.txt").string() +
                                " > /dev/null 2>&1";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
    std::ifstream in(dir_ / "screen.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path dir_;
};

TEST_F(MemoryScenario, LargeCachedPicturesGiveWayToTheLessonAndTheCalculator) {
  Pad("math", 22015);
  Pad("intro", 22015);
  Pad("learn", 16253);
  const std::string intro = Run("Space \"ann\" Enter wait 1 Enter wait 2\n");
  EXPECT_NE(intro.find("Welcome!"), std::string::npos) << intro;
  const std::string calc =
      Run("Space \"ann\" Enter wait 1 Enter wait 2 F3 wait 1 \"2x=10\" Enter wait 1\n");
  EXPECT_EQ(calc.find("Out of Memory"), std::string::npos) << calc;
  EXPECT_NE(calc.find("x=5"), std::string::npos) << calc;
  // The menus still show their pictures, now read from the files.
  const std::string menu = Run("Space \"ann\" Enter wait 1 Enter wait 2 Esc wait 1\n");
  EXPECT_NE(menu.find("What would you like to do?"), std::string::npos) << menu;
}

}  // namespace

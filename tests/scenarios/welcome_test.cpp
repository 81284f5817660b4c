// The whole program as a student meets it: the zot launcher run headless
// with a key script, checked by its screen text, screenshot and exit status.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class Scenario : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zot-scenario-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs zot headless on a script; returns its exit status.
  int Run(const std::string& script, const std::string& extra = "") {
    std::ofstream(dir_ / "keys") << script;
    const std::string command =
        std::string(ZOT_ZOT_PATH) + " --headless --keys " + (dir_ / "keys").string() +
        " --screen-text " + (dir_ / "screen.txt").string() + " --screenshot " +
        (dir_ / "screen.png").string() + " " + extra + " > " + (dir_ / "out").string() + " 2>&1";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  // What the run wrote to standard output and standard error.
  std::string Output() {
    std::ifstream out(dir_ / "out");
    std::stringstream text;
    text << out.rdbuf();
    return text.str();
  }

  std::vector<std::string> ScreenLines() {
    std::ifstream in(dir_ / "screen.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // The screenshot's pixels, 3 bytes each.
  std::vector<uint8_t> Screenshot(int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<uint8_t> pixels;
    if (!png_image_begin_read_from_file(&image, (dir_ / "screen.png").c_str())) return pixels;
    image.format = PNG_FORMAT_RGB;
    pixels.resize(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    width = int(image.width);
    height = int(image.height);
    return pixels;
  }

  fs::path dir_;
};

TEST_F(Scenario, TypingANameShowsItInTheWelcomeField) {
  ASSERT_EQ(Run("Space \"bob\"\n"), 0);
  const std::vector<std::string> lines = ScreenLines();
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[6].substr(6, 20), "WELCOME TO TALLYWISE");
  EXPECT_EQ(lines[8].substr(6, 22), "Please type your name,");
  EXPECT_EQ(lines[12].substr(6, 18), "Then press RETURN.");
  EXPECT_EQ(lines[10].substr(6, 4), "bob ");

  // The field's frame: magenta (colour 2, palette 1) around the field's
  // cells, left edge at x = 46 screen pixels, top at row 79.
  int width = 0, height = 0;
  const std::vector<uint8_t> png = Screenshot(width, height);
  ASSERT_EQ(width, 640);
  ASSERT_EQ(height, 400);
  auto pixel = [&](int x, int y) {
    const uint8_t* p = &png[size_t((y * 2) * width + x * 2) * 3];
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  };
  const uint32_t frame = pixel(46, 79);
  EXPECT_EQ(frame, pixel(240, 79));    // top edge
  EXPECT_EQ(frame, pixel(46, 85));     // left edge
  EXPECT_EQ(frame, pixel(240, 88));    // bottom edge
  EXPECT_EQ(frame, pixel(248, 84));    // right edge
  EXPECT_NE(frame, pixel(100, 30));    // not the background
  EXPECT_EQ(frame & 0xFF00FF, frame);  // magenta: no green
}

// --expect-exit makes a script that runs out before the program ends a
// failure (status 3), so these fail if Esc were ignored.
TEST_F(Scenario, EscInTheNameFieldEndsTheProgramWithStatusZero) {
  EXPECT_EQ(Run("Space \"al\" Esc\n", "--expect-exit"), 0);
  EXPECT_EQ(Output(), "");
}

TEST_F(Scenario, ScriptUsedUpWhileTheProgramWaitsEndsTheRun) {
  EXPECT_EQ(Run("\"bob\" Enter wait 60\n"), 0);
  EXPECT_EQ(ScreenLines().size(), 25u);
  EXPECT_EQ(Run("\"bob\" Enter wait 60\n", "--expect-exit"), 3);
  EXPECT_NE(Output().find("used up before the program ended"), std::string::npos);
}

TEST_F(Scenario, FailedRedirectionEndsWithStatusTen) {
  EXPECT_EQ(Run("", "--expect-exit --drive-c " + dir_.string() + " -- '<' nothere.txt"), 10);
  EXPECT_NE(Output().find("Can't open file for redirection: nothere.txt"), std::string::npos);
  EXPECT_EQ(Run("", "--expect-exit --drive-c " + dir_.string() + " -- '>'"), 10);
  EXPECT_NE(Output().find("Can't open file for redirection: missing file name"), std::string::npos);
}

}  // namespace

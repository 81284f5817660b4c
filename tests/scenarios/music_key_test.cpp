// A key stops the music while the program waits for that key: the opening
// tune at the title and the closing tune at "Category Complete:", on the
// speaker and on the sound chip, measured in the run's WAV record.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double kRate = 44100;
// One tick of the music's clock, and the speaker's and chip's fade.
constexpr double kTick = 1.0 / 60;
constexpr double kFade = 0.002;

class MusicKeyScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zot-music-key-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs zot headless and returns the WAV record's samples.
  std::vector<int16_t> Record(const std::string& script, const std::string& extra) {
    std::ofstream(dir_ / "keys") << script;
    const std::string command = std::string(ZOT_ZOT_PATH) + " --headless --keys " +
                                (dir_ / "keys").string() + " --wav " + (dir_ / "run.wav").string() +
                                " " + extra + " > /dev/null 2>&1";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;
    std::ifstream in(dir_ / "run.wav", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<int16_t> samples;
    if (bytes.size() < 44) return samples;
    samples.resize((bytes.size() - 44) / 2);
    std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
    return samples;
  }

  // The time of the last change of the signal between from and to seconds,
  // or -1 when it does not change there.
  static double LastChange(const std::vector<int16_t>& s, double from, double to) {
    double last = -1;
    for (size_t i = size_t(from * kRate) + 1; i < s.size() && i < size_t(to * kRate); ++i)
      if (s[i] != s[i - 1]) last = double(i) / kRate;
    return last;
  }

  fs::path dir_;
};

TEST_F(MusicKeyScenario, AKeyEndsTheSoundWithinOneTick) {
  // A data copy whose Number level 4 has no lessons: that level ends at
  // once, at "Category Complete:" and its tune.
  fs::copy(fs::path(ZOT_ZOT_PATH).parent_path() / "data", dir_ / "data");
  for (const auto& e : fs::directory_iterator(dir_ / "data")) {
    const std::string name = e.path().filename().string();
    if (name.starts_with("numb") && name.ends_with("l4")) fs::remove(e.path());
  }
  const std::string complete =
      "wait 3 Space wait 1 \"ann\" Enter wait 1 Down Enter wait 1 Enter wait 1 "
      "Down Down Down Enter wait 3 Space wait 2\n";
  struct Case {
    const char* what;
    const char* machine;
    const char* script;
    double key_at;
  };
  const Case cases[] = {
      {"title, speaker", "at", "wait 3 Space wait 2\n", 3},
      {"title, sound chip", "pcjr", "wait 3 Space wait 2\n", 3},
      {"title, Tandy", "tandy", "wait 2.5 Space wait 2\n", 2.5},
      {"Category Complete, speaker", "at", complete.c_str(), 10},
      {"Category Complete, sound chip", "pcjr", complete.c_str(), 10},
  };
  for (const Case& c : cases) {
    const std::vector<int16_t> s = Record(
        c.script, std::string("--machine ") + c.machine + " --data " + (dir_ / "data").string());
    // The tune sounds just before the key, and not after one tick and the fade.
    EXPECT_GT(LastChange(s, c.key_at - 0.5, c.key_at), 0) << c.what;
    const double end = LastChange(s, c.key_at - 0.5, c.key_at + 1.5);
    EXPECT_LE(end, c.key_at + kTick + kFade) << c.what;
    EXPECT_EQ(LastChange(s, c.key_at + kTick + kFade, c.key_at + 1.5), -1) << c.what;
  }
}

}  // namespace

// Music tests: pieces written into a data directory of the test's own, a
// program that installs the hooks and plays them, and emulated time moved
// on one timer tick at a time.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "files/datadir.h"
#include "machine/detect.h"
#include "machine/hooks.h"
#include "machine/music.h"
#include "pc/host.h"
#include "tests/support/machine_fixture.h"

namespace music_test {

namespace fs = std::filesystem;

constexpr uint64_t kTickClocks = 19833;

// A music file: tempo, voice streams (up to four; an empty one is no
// voice) and the steps of note lengths 1 to 15.
inline std::vector<uint8_t> Piece(uint8_t tempo, const std::vector<std::vector<uint8_t>>& voices,
                                  const std::vector<uint8_t>& lengths = {1, 2, 3, 4}) {
  std::vector<uint8_t> f(26, 0);
  f[2] = tempo;
  for (size_t i = 0; i < lengths.size() && i < 15; ++i) f[11 + i] = lengths[i];
  for (size_t v = 0; v < voices.size() && v < 4; ++v) {
    if (voices[v].empty()) continue;
    const size_t offset = f.size() - 2;
    f[3 + 2 * v] = uint8_t(offset);
    f[4 + 2 * v] = uint8_t(offset >> 8);
    f.insert(f.end(), voices[v].begin(), voices[v].end());
  }
  f[0] = uint8_t(f.size());
  f[1] = uint8_t(f.size() >> 8);
  return f;
}

class MusicTest : public test::MachineTest {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zot-music-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "zot");
  }
  void TearDown() override {
    pc::set_sound_sink(nullptr);
    pc::shutdown();
    fs::remove_all(root_);
  }

  void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(root_ / "zot" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  // Powers on the given machine and runs body as the program once the hooks
  // are in, its first tick passed (the music rate then applies) and the
  // machine type is known; then the program waits for ever. Returns with
  // emulated time at the second tick, the first at the music rate (the
  // timer takes a new divisor at the end of the count it is in).
  void Start(pc::Model model, std::function<void()> body) {
    pc::Config config;
    config.model = model;
    config.drive_dir[0] = root_.string();
    PowerOn(config);
    pc::load([body] {
      std::strcpy(DataDir, "A:\\ZOT");
      machdetect();
      InstallHooks();
      body();
      for (;;) pc::hlt();
    });
    pc::run_for(2 * 65536);
  }

  // Loads and starts a piece: the loader speeds the timer up at the next
  // tick, and the piece starts right after it.
  void Play(pc::Model model, const char* name, bool key_stop = true) {
    std::string n = name;
    Start(model, [n, key_stop] {
      slot_ = muload(n.c_str());
      pc::hlt();
      pc::hlt();
      if (key_stop)
        muplay(slot_);
      else
        muplaythrough(slot_);
    });
  }

  static void Ticks(int n) { pc::run_for(uint64_t(n) * kTickClocks); }
  static bool SpeakerOn() { return (pc::hardware().port61 & 3) == 3; }

  fs::path root_;
  static inline int slot_ = 0;
};

}  // namespace music_test

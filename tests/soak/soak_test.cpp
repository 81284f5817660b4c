// Random walks over the whole program, in-process: seeded key sequences on
// every machine, weighted toward the keys that move between screens, with
// the screen checked after every key. Meant for the sanitizer build, where a
// fault anywhere on the way is a failure too.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "files/datadir.h"
#include "flow/program.h"
#include "machine/entry.h"
#include "machine/keys.h"
#include "pc/host.h"
#include "pc/pc.h"
#include "screen/windows.h"

namespace {

constexpr int kWalks = 240;
constexpr int kKeysPerWalk = 120;

constexpr pc::Model kModels[] = {pc::Model::PC,   pc::Model::XT,    pc::Model::AT,
                                 pc::Model::PCjr, pc::Model::Tandy, pc::Model::Compaq};

// The keys a walk presses, each as often as it appears.
constexpr uint16_t kKeys[] = {
    kKeyEnter,     kKeyEnter, kKeyEnter, kKeyEnter, kKeyDown, kKeyDown, kKeyUp,  kKeyLeft,
    kKeyRight,     kKeyEsc,   ' ',       ' ',       kKeyF1,   kKeyF2,   kKeyF3,  kKeyF3,
    kKeyF4,        kKeyF5,    kKeyF6,    kKeyF7,    kKeyF8,   kKeyF8,   kKeyDel, kKeyEnd,
    kKeyBackspace, 'x',       'x',       '=',       '+',      '-',      '*',     '/',
    '.',           '(',       ')',       '0',       '1',      '2',      '3',     '5',
    '7',           '9',       'y',       'n',       'c',      'a',      'b'};

// A text written where no open window is, or "<more>" inside a one-line
// box: what the walk found, "" for nothing.
std::string Finding;

// The BIOS's video service, saved before the program hooks it.
pc::FarPtr BiosVideo;

bool InsideAWindow(int row, int column) {
  for (int wn = 1; wn < kWindowCount; ++wn) {
    const WindowRecord* w = OpenWindowRecord(wn);
    if (w && row >= w->top && row <= w->bottom && column >= w->left && column <= w->right)
      return true;
  }
  return false;
}

// Interrupt 10h in front of the BIOS: every character written (function
// 09h, at the cursor) must fall inside an open window.
void WatchVideo(pc::Regs& r) {
  if (r.ah() == 0x09 && Finding.empty()) {
    const int row = pc::peekb(0x40, 0x51), column = pc::peekb(0x40, 0x50);
    for (int i = 0; i < r.cx && column + i < 40; ++i) {
      if (!InsideAWindow(row, column + i)) {
        Finding = "a character written outside every window at row " + std::to_string(row) +
                  ", column " + std::to_string(column + i);
        break;
      }
    }
  }
  pc::chain(BiosVideo, r);
}

// "<more>" in a window one line high.
void CheckOneLineBoxes() {
  for (int wn = 1; wn < kWindowCount && Finding.empty(); ++wn) {
    const WindowRecord* w = OpenWindowRecord(wn);
    if (!w || w->last_row != 0) continue;
    std::string line;
    for (int c = w->left; c <= w->right && c < 40; ++c) line += char(pc::cell_char(w->top, c));
    if (line.find("<more>") != std::string::npos)
      Finding = "\"<more>\" in the one-line window " + std::to_string(wn) + ": " + line;
  }
}

void StartWatched(pc::Regs& r) {
  BiosVideo = {pc::peekw(0, 0x10 * 4 + 2), pc::peekw(0, 0x10 * 4)};
  const pc::FarPtr watch = pc::code_address(WatchVideo);
  pc::pokew(0, 0x10 * 4, watch.off);
  pc::pokew(0, 0x10 * 4 + 2, watch.seg);
  StartProgram(r);
}

// The walks in four shards (every fourth walk), so that a test run over
// several processors takes them side by side.
constexpr int kShards = 4;
class Soak : public testing::TestWithParam<int> {};

TEST_P(Soak, RandomWalksOverEveryScreenAndMachine) {
  for (int walk = GetParam(); walk < kWalks; walk += kShards) {
    std::mt19937 random(uint32_t(walk) * 7919u + 17u);
    pc::Config config;
    config.model = kModels[walk % 6];
    config.floppies = 1 + walk / 6 % 4;
    config.mounts.push_back({kDataDirectory, ZOT_DATA_PATH});
    pc::power_on(config);
    ResetProgram();
    Finding.clear();
    pc::load(StartWatched);
    pc::run();
    std::string keys;
    // Past the title and the name entry first, mostly.
    const uint16_t start[] = {kKeyEnter, 'a', 'n', 'n', kKeyEnter};
    // Now and then a long run of equation characters, so that lines fill up.
    constexpr char kBurst[] = "x*x=1234567890 +-/.";
    int burst = 0;
    for (int k = 0; k < kKeysPerWalk && pc::program_running() && Finding.empty(); ++k) {
      if (k >= 5 && burst == 0 && random() % 12 == 0) burst = 20 + int(random() % 24);
      uint16_t key;
      if (k < 5) {
        key = start[k];
      } else if (burst > 0) {
        --burst;
        key = uint8_t(kBurst[random() % (sizeof kBurst - 1)]);
      } else {
        key = kKeys[random() % std::size(kKeys)];
      }
      keys += std::to_string(key) + " ";
      pc::press_key(key);
      if (random() % 16 == 0)
        pc::run_seconds(2);  // for the screens that go on by themselves
      else
        pc::run();
      CheckOneLineBoxes();
    }
    EXPECT_EQ(Finding, "") << "walk " << walk << ", keys " << keys;
    if (!Finding.empty()) break;
  }
  pc::power_on(pc::Config{});
}

INSTANTIATE_TEST_SUITE_P(Shards, Soak, testing::Range(0, kShards));

}  // namespace

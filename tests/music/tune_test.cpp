// The tune notation: errors that name the file, line and fault; a compiled
// tune that plays as written; the program's own tunes within their lengths.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/music/music_fixture.h"
#include "tools/zot-tune/tunec.h"

namespace {

using namespace music_test;

TEST(TuneNotation, ErrorsNameFileLineAndFault) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The fault in the 'too short' row comes from the tempo: at 400 a quarter note is 60 * 60 / 400
  // = 9 ticks, which leaves a thirty-second note about one.
  const Case cases[] = {
      {"tempo 120\nvoice 1\nC4/4 H4/4\n", "t.tune:3: 'H4/4' is not a note"},
      {"tempo 120\nvoice 4\n", "t.tune:2: voice 4 is not 1 to 3"},
      {"voice 1\nC4/4\n", "t.tune:2: a note before any tempo line"},
      {"tempo 120\nvoice 1\n\nC4/3\n", "t.tune:4: bad length in 'C4/3'"},
      {"tempo 120\nvoice 1\nC/4\n", "t.tune:3: 'C/4' needs an octave"},
      {"tempo 120\nvoice 1\nG2/4\n", "t.tune:3: 'G2/4' is too low for the sound chip"},
      {"tempo 12\n", "t.tune:1: tempo 12 is not 20 to 400"},
      {"tempo 120\nvoice 2\nC4/4\n", "no 'voice 1'"},
      {"tempo 120\nvoice 1\nC4\nvoice 1\n", "t.tune:4: voice 1 is given twice"},
      {"tempo 400\nvoice 1\nC4/32\n", "t.tune:3: 'C4/32' is too short"},
      {"C4/4\n", "t.tune:1: 'C4/4' before any voice line"},
  };
  for (const Case& c : cases) {
    tune::Files files;
    std::string error;
    EXPECT_FALSE(tune::compile(c.text, "t.tune", files, error)) << c.text;
    // A substring match, so a row may leave out part of the message, as the missing voice 1 row
    // does with its file name.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

// One compile fills both outputs: the speaker data is checked on an AT, the chip data on a Tandy.
TEST_F(MusicTest, CompiledTunePlaysAsWritten) {
  tune::Files files;
  std::string error;
  // Quarter notes of 30 ticks at 120: 28 sounding, 2 apart; an eighth rest.
  ASSERT_TRUE(
      tune::compile("tempo 120\nvoice 1\nC5/4 r/8 E5/8\nvoice 3\nC3/2\n", "t", files, error))
      << error;
  Write("t.ib", files.speaker);
  Write("t.jr", files.chip);
  Play(pc::Model::AT, "t");
  Ticks(1);
  EXPECT_TRUE(SpeakerOn());
  EXPECT_EQ(pc::hardware().timer2_divisor, MusicDivisor(0, 48));
  // Together with the tick above this reaches tick 28, the last sounding one of C5; tick 29 must
  // be silent.
  Ticks(27);
  EXPECT_TRUE(SpeakerOn());
  Ticks(1);
  EXPECT_FALSE(SpeakerOn());
  // Up to tick 45, the 30 of the quarter note plus the 15 of the rest. E5 starts on tick 46.
  Ticks(16);
  EXPECT_FALSE(SpeakerOn());
  Ticks(1);
  EXPECT_TRUE(SpeakerOn());
  EXPECT_EQ(pc::hardware().timer2_divisor, MusicDivisor(0, 52));

  Play(pc::Model::Tandy, "t");
  Ticks(1);
  const pc::HardwareState h = pc::hardware();
  EXPECT_EQ(h.sn_tone[0], MusicDivisor(1, 48));
  EXPECT_EQ(h.sn_attenuation[1], 15);  // no second voice
  EXPECT_EQ(h.sn_tone[2], MusicDivisor(3, 24));
  EXPECT_EQ(h.sn_attenuation[2], 7);
}

TEST_F(MusicTest, TheProgramsTunesKeepTheirLengths) {
  struct Case {
    const char* name;
    double shortest_s, longest_s;
  };
  const Case cases[] = {{"zotopen", 10, 20}, {"zotdemo1", 5, 15}, {"zotdemo2", 5, 15}};
  for (const Case& c : cases) {
    std::ifstream in(std::string(ZOT_SOURCE_DIR) + "/content/tunes/" + c.name + ".tune");
    std::ostringstream text;
    text << in.rdbuf();
    tune::Files files;
    std::string error;
    ASSERT_TRUE(tune::compile(text.str(), c.name, files, error)) << error;
    Write(std::string(c.name) + ".ib", files.speaker);
    Write(std::string(c.name) + ".jr", files.chip);
    for (pc::Model model : {pc::Model::AT, pc::Model::PCjr}) {
      Play(model, c.name);
      int ticks = 0;
      // The tick limit, about 30 seconds, lies above every longest_s, so a tune that never ends
      // fails the upper bound instead of hanging the test. One that never starts leaves ticks at 0
      // and fails the lower bound.
      while (MusicSlot > 0 && ticks < 60 * 30) {
        Ticks(1);
        ++ticks;
      }
      // Timer clocks per tick over clocks per second turns the tick count into seconds.
      const double seconds = ticks * double(kTickClocks) / double(pc::kTimerHz);
      EXPECT_GE(seconds, c.shortest_s) << c.name;
      EXPECT_LE(seconds, c.longest_s) << c.name;
    }
  }
}

}  // namespace

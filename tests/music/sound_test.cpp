// What the player's notes sound like: recorded to a WAV file on virtual
// time, the measured pitch of a note on each device matches its divisor,
// and notes start and stop without jumps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "frontends/headless/wav.h"
#include "tests/music/music_fixture.h"

namespace {

using namespace music_test;

// The frequency of a recording between two times (seconds), from its
// rising zero crossings, each placed between its two samples.
double MeasuredHz(const std::vector<int16_t>& s, double from, double to) {
  const size_t first = size_t(from * pc::kSoundRate), last = size_t(to * pc::kSoundRate);
  double start = -1, end = -1;
  int crossings = 0;
  for (size_t i = first + 1; i < last && i < s.size(); ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) {
      const double t = double(i - 1) + double(-s[i - 1]) / double(s[i] - s[i - 1]);
      if (start < 0)
        start = t;
      else
        ++crossings;
      end = t;
    }
  }
  if (crossings == 0) return 0;
  return crossings / (end - start) * pc::kSoundRate;
}

class SoundTest : public MusicTest {
 protected:
  // Plays a one-second A4 (pitch 45) on the machine and returns the recording.
  std::vector<int16_t> RecordA4(pc::Model model, const char* file) {
    const std::vector<uint8_t> note = {0x00, uint8_t(45 - 83), 60, 0x80};
    Write(file, Piece(1, {note}));
    const std::string path = (root_ / "rec.wav").string();
    frontend::WavFile wav;
    EXPECT_TRUE(frontend::wav_open(wav, path));
    pc::set_sound_sink([&wav](const int16_t* p, size_t n) { frontend::wav_write(wav, p, n); });
    Play(model, "a4");
    Ticks(90);
    pc::set_sound_sink(nullptr);
    EXPECT_TRUE(frontend::wav_close(wav));
    std::vector<int16_t> samples;
    uint32_t rate = 0;
    EXPECT_TRUE(frontend::wav_read(path, samples, rate));
    EXPECT_EQ(rate, pc::kSoundRate);
    return samples;
  }

  // The largest step between neighbouring samples where no wave edge is:
  // anything larger than an edge of the square wave is a click.
  static int LargestStep(const std::vector<int16_t>& s) {
    int largest = 0;
    for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    return largest;
  }
};

TEST_F(SoundTest, SpeakerNoteSoundsAtTheTimerClockOverItsDivisor) {
  const std::vector<int16_t> s = RecordA4(pc::Model::AT, "a4.ib");
  const double want = double(pc::kTimerHz) / MusicDivisor(0, 45);
  const double got = MeasuredHz(s, 0.3, 1.1);
  RecordProperty("measured_hz", std::to_string(got));
  RecordProperty("expected_hz", std::to_string(want));
  EXPECT_NEAR(got, want, want * 0.0005) << "measured " << got << " Hz";
  // Three seconds from the start the piece is over: silence.
  EXPECT_EQ(s.back(), 0);
}

TEST_F(SoundTest, ChipNoteSoundsAtItsClockOver32TimesItsDivisor) {
  const std::vector<int16_t> s = RecordA4(pc::Model::PCjr, "a4.jr");
  const double want = 3579545.0 / (32.0 * MusicDivisor(1, 45));
  const double got = MeasuredHz(s, 0.3, 1.1);
  RecordProperty("measured_hz", std::to_string(got));
  RecordProperty("expected_hz", std::to_string(want));
  EXPECT_NEAR(got, want, want * 0.0005) << "measured " << got << " Hz";
}

TEST_F(SoundTest, NotesStartAndStopWithoutClicks) {
  const std::vector<int16_t> s = RecordA4(pc::Model::AT, "a4.ib");
  // A square wave of level 0.25 jumps by at most 2 x 0.25 of full scale at
  // its edges; a note switched on or off at full level would jump as well,
  // but the first and last samples of the note are small.
  EXPECT_LE(LargestStep(s), int(0.5 * 32767) + 1);
  size_t first = 0;
  while (first < s.size() && s[first] == 0) ++first;
  ASSERT_LT(first, s.size());
  EXPECT_LT(std::abs(s[first]), 2000);
  size_t last = s.size() - 1;
  while (last > 0 && s[last] == 0) --last;
  EXPECT_LT(std::abs(s[last]), 2000);
}

}  // namespace

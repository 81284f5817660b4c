// The music player: steps and rests in time, tempo, the end of every voice,
// the two devices, the key stop, and writes only when something changes.
#include <gtest/gtest.h>

#include "machine/keyboard.h"
#include "machine/keys.h"
#include "memory/partition.h"
#include "tests/music/music_fixture.h"

namespace {

using namespace music_test;

// A speaker piece at two ticks a step: B7 for 2 steps, a rest of 2 steps,
// B4 (three octaves down) for 3 steps, the end.
TEST_F(MusicTest, SpeakerStepsRestsAndEnd) {
  Write("tune.ib", Piece(2, {{0x02, 0x82, 0x00, uint8_t(-36), 3, 0x80}}));
  Play(pc::Model::AT, "tune");
  ASSERT_EQ(slot_, 1);
  struct Expect {
    int tick;
    bool on;
    uint32_t divisor;
    int slot;
  };
  const uint32_t b7 = MusicDivisor(0, 83), b4 = MusicDivisor(0, 47);
  const Expect timeline[] = {
      {1, true, b7, 1},   {4, true, b7, 1},   {5, false, b7, 1},
      {8, false, b7, 1},  {9, true, b4, 1},   {14, true, b4, 1},
      {15, false, b4, 1}, {16, false, b4, 1}, {17, false, b4, -1},
  };
  int at = 0;
  for (const Expect& e : timeline) {
    Ticks(e.tick - at);
    at = e.tick;
    EXPECT_EQ(SpeakerOn(), e.on) << "tick " << e.tick;
    EXPECT_EQ(pc::hardware().timer2_divisor, e.divisor) << "tick " << e.tick;
    EXPECT_EQ(MusicSlot, e.slot) << "tick " << e.tick;
  }
  EXPECT_EQ(MusicPlaying, 0);
  EXPECT_EQ(Voices[0].pitch, 47);  // the rest left the pitch alone
}

TEST_F(MusicTest, TempoZeroMakesStepsOf256Ticks) {
  // One step of B7, then up a semitone... wrapping is not tested: down one.
  Write("slow.ib", Piece(0, {{0x01, 0xF1, 0x80}}));
  Play(pc::Model::AT, "slow");
  Ticks(1);
  EXPECT_EQ(pc::hardware().timer2_divisor, MusicDivisor(0, 83));
  Ticks(255);
  EXPECT_EQ(pc::hardware().timer2_divisor, MusicDivisor(0, 83));
  Ticks(1);
  EXPECT_EQ(pc::hardware().timer2_divisor, MusicDivisor(0, 82));
}

TEST_F(MusicTest, ChipPlaysThreeVoicesAndLeavesTheSpeakerAlone) {
  // Channels 0 to 2: B7, a fifth-ish lower, an octave and more lower; the
  // middle voice ends first, the others later.
  Write("trio.jr", Piece(1, {{0x02, 0x80}, {0xB1, 0x80}, {0x00, uint8_t(-24), 4, 0x80}}));
  Play(pc::Model::PCjr, "trio");
  ASSERT_EQ(SoundDevice, 1);
  EXPECT_EQ(pc::hardware().port61 & 0x60, 0x60);
  Ticks(1);
  pc::HardwareState h = pc::hardware();
  EXPECT_EQ(h.sn_tone[0], MusicDivisor(1, 83) & 0x3FF);
  EXPECT_EQ(h.sn_tone[1], MusicDivisor(2, 78) & 0x3FF);
  EXPECT_EQ(h.sn_tone[2], MusicDivisor(3, 59) & 0x3FF);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(h.sn_attenuation[c], 7) << c;
  EXPECT_FALSE(SpeakerOn());
  Ticks(1);  // the middle voice's one step is over: it ends
  h = pc::hardware();
  EXPECT_EQ(h.sn_attenuation[1], 15);
  EXPECT_EQ(h.sn_attenuation[0], 7);
  Ticks(3);  // all ended at step 5; the piece is over one step later
  EXPECT_EQ(MusicSlot, 1);
  Ticks(1);
  EXPECT_EQ(MusicSlot, -1);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(pc::hardware().sn_attenuation[c], 15) << c;
}

TEST_F(MusicTest, AKeyStopsThePieceAtTheNextTickAndStaysWaiting) {
  Write("long.ib", Piece(1, {{0x00, 0, 200, 0x80}}));
  Play(pc::Model::AT, "long");
  Ticks(3);
  ASSERT_TRUE(SpeakerOn());
  pc::press_key(0x1E61);  // 'a'
  Ticks(1);
  EXPECT_EQ(MusicSlot, 0);
  EXPECT_EQ(MusicPlaying, 0);
  EXPECT_EQ(MusicKey, 'a');
  EXPECT_FALSE(SpeakerOn());
  EXPECT_NE(pc::peekw(0x40, 0x1A), pc::peekw(0x40, 0x1C));  // still in the buffer
}

// A foreground that waits for the key takes it at once; the piece still
// stops at the key, before the next tick, and the key reaches the reader.
TEST_F(MusicTest, AKeyStopsThePieceBeforeAWaitingReaderTakesIt) {
  Write("long.ib", Piece(1, {{0x00, 0, 200, 0x80}}));
  static uint16_t got;
  const std::function<uint16_t()> readers[] = {
      [] { return keyread(); },
      [] { return keywait(600); },
      [] {
        keyflushwait();
        return uint16_t(1);
      },
  };
  for (const auto& read : readers) {
    got = 0;
    static const std::function<uint16_t()>* reader;
    reader = &read;
    Start(pc::Model::AT, [] {
      slot_ = muload("long");
      pc::hlt();
      pc::hlt();
      muplay(slot_);
      got = (*reader)();
    });
    Ticks(3);
    ASSERT_TRUE(SpeakerOn());
    pc::run_for(kTickClocks / 2);
    pc::press_key(0x1E61);  // 'a', half a tick before the next
    pc::run_for(0);
    EXPECT_FALSE(SpeakerOn());
    EXPECT_EQ(MusicPlaying, 0);
    EXPECT_EQ(MusicKey, 'a');
    EXPECT_NE(got, 0);
  }
}

TEST_F(MusicTest, WithoutKeyStopAKeyIsIgnored) {
  Write("long.ib", Piece(1, {{0x00, 0, 200, 0x80}}));
  Play(pc::Model::AT, "long", false);
  pc::press_key(0x1E61);
  Ticks(3);
  EXPECT_EQ(MusicSlot, 1);
  EXPECT_TRUE(SpeakerOn());
}

TEST_F(MusicTest, SameToneOrVolumeTwiceWritesNothingTheSecondTime) {
  Start(pc::Model::PCjr, [] {
    muload("none");  // installs the player; no such file
    mutone(0, 3000);
    pc::outp(0x43, 0xB6);  // someone else changes channel 2 behind the player
    pc::outp(0x42, 0x10);
    pc::outp(0x42, 0x00);
    mutone(0, 3000);  // unchanged for the player: no write
    mutone(1, 500);
    muvolume(1, 8);
    pc::outp(0xC0, 0x90 | 3);  // and channel 0's attenuation
    muvolume(1, 8);
    mutone(1, 500);
  });
  const pc::HardwareState h = pc::hardware();
  EXPECT_EQ(h.timer2_divisor, 0x10u);
  EXPECT_EQ(h.sn_attenuation[0], 3);
  EXPECT_EQ(h.sn_tone[0], 500);
}

TEST_F(MusicTest, DivisorsFollowTheNoteTables) {
  struct Case {
    int voice, pitch;
    uint16_t divisor;
  };
  // 36485 >> 3 = 4560 with a 1 shifted out last: 4561 for middle C.
  const Case cases[] = {
      {0, 0, 36485}, {0, 12, 18243}, {0, 36, 4561}, {0, 57, 1356}, {0, 127, 24},
      {1, 21, 1017}, {2, 45, 254},   {3, 36, 428},  {1, -5, 3421}, {0, -1, 36485},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MusicDivisor(c.voice, c.pitch), c.divisor) << c.voice << " " << c.pitch;
}

TEST_F(MusicTest, LoaderFailuresAreQuietZeros) {
  Write("tiny.ib", {10, 0, 1, 2, 3});  // shorter than a header
  Write("x.ib", Piece(1, {{0x01, 0x80}}));
  int results[5] = {};
  Start(pc::Model::XT, [&results] {
    results[0] = muload("absent");
    results[1] = muload("tiny");
    results[2] = muload("muchtoolong");
    for (int i = 0; i < 16; ++i) results[3] = muload("x");
    results[4] = muload("x");  // all sixteen slots taken
  });
  EXPECT_EQ(results[0], 0);
  EXPECT_EQ(results[1], 0);
  EXPECT_EQ(results[2], 0);
  EXPECT_EQ(results[3], 16);
  EXPECT_EQ(results[4], 0);
  EXPECT_EQ(SoundDevice, 0);
  EXPECT_EQ(TimerDivisor, 19833);
}

TEST_F(MusicTest, TruncatedFileEndsItsVoices) {
  std::vector<uint8_t> f = Piece(1, {{0x01, 0x01, 0x01, 0x01, 0x80}});
  f.resize(f.size() - 3);  // the length word still claims all of it
  Write("cut.ib", f);
  Play(pc::Model::AT, "cut");
  Ticks(3);
  EXPECT_EQ(MusicSlot, 1);
  Ticks(1);  // the third event reads past the file: the voice ends
  Ticks(1);
  EXPECT_EQ(MusicSlot, -1);
}

TEST_F(MusicTest, PlayTuneWaitsForThePlayingTuneThenReplacesIt) {
  Write("one.ib", Piece(1, {{0x03, 0x80}}));
  Write("two.ib", Piece(1, {{0xF3, 0x80}}));
  Start(pc::Model::AT, [] {
    PlayTune("one");
    PlayTune("two");
  });
  EXPECT_EQ(MusicSlot, 1);
  Ticks(10);
  // "one" ended, was freed, and "two" took its slot.
  EXPECT_EQ(MusicSlot, -1);
  EXPECT_EQ(Voices[0].pitch, 82);
  EXPECT_NE(CellValue(MusicSlotCell(1)), 0);
  EXPECT_EQ(CellValue(MusicSlotCell(2)), 0);
}

// While the program waits for a key, ticks that only count pass at once and
// leave the clocks as one interrupt at a time does: at the BIOS rate, and at
// the music rate with no tune playing, across the end of a day.
TEST_F(MusicTest, AnIdleWaitForAKeyCountsAsEveryTickWould) {
  struct Seen {
    uint32_t clock60 = 0;
    uint16_t fraction = 0;
    uint32_t bios = 0;
    uint8_t day_passed = 0;
    uint64_t now = 0;
    bool operator==(const Seen&) const = default;
  };
  for (bool music : {false, true}) {
    Seen seen[2];
    for (int key_wait = 0; key_wait < 2; ++key_wait) {
      Start(pc::Model::AT, [music, key_wait] {
        constexpr uint32_t kNearMidnight = 0x1800B0 - 5000;
        pc::pokew(0x40, 0x6C, uint16_t(kNearMidnight));
        pc::pokew(0x40, 0x6E, uint16_t(kNearMidnight >> 16));
        if (music) muload("none");  // installs the player; no such file
        if (key_wait) keyread();
      });
      pc::run_seconds(1000.3);
      Seen& s = seen[key_wait];
      s = {Clock60Count, Clock60Fraction,
           uint32_t(pc::peekw(0x40, 0x6C) | pc::peekw(0x40, 0x6E) << 16), pc::peekb(0x40, 0x70),
           pc::now()};
      EXPECT_EQ(s.day_passed, 1) << music;
    }
    EXPECT_TRUE(seen[0] == seen[1]) << music << ": " << seen[0].clock60 << " " << seen[1].clock60
                                    << ", " << seen[0].bios << " " << seen[1].bios;
  }
}

}  // namespace

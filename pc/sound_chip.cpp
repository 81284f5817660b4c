// The SN76489 sound chip of the PCjr and Tandy 1000 at port 0xC0: three
// square-wave tone channels and a noise channel, each with 16 attenuation
// steps of 2 dB; heard on those two machines while port 0x61 routes it
// (bits 5 and 6).
#include <cmath>

#include "pc/internal.h"

namespace pc::detail {

namespace {

// A channel's output level at attenuation 0, as a fraction of full scale.
constexpr double kChannelLevel = 0.5;
// The chip's clock is three times the timer's (3,579,545 against 1,193,182
// Hz): one chip clock is a third of a timer clock.
constexpr double kChipClock = 1.0 / 3.0;

SoundChipState& chip = machine.sound_chip;

bool chip_heard() {
  const Model m = machine.dos.config.model;
  return (m == Model::PCjr || m == Model::Tandy) && (machine.port61 & 0x60) == 0x60;
}

// Tone divisor n gives a period of 32 n chip clocks; 0 counts as 1024.
double tone_period(uint16_t n) {
  return 32.0 * double(n == 0 ? 1024 : n) * kChipClock;
}

// How long the noise shift register keeps each bit, in timer clocks.
double noise_period() {
  const int rate = chip.noise_control & 3;
  if (rate == 3) return tone_period(chip.tone[2]);
  return double(512 << rate) * kChipClock;
}

// The output level for each attenuation: 2 dB a step, 15 silent.
double level_of(uint8_t attenuation) {
  static const auto table = [] {
    struct Levels {
      double v[16];
    } t{};
    for (int a = 0; a < 15; ++a) t.v[a] = kChannelLevel * std::pow(10.0, -a / 10.0);
    return t;
  }();
  return table.v[attenuation & 15];
}

void update_tone(int channel) {
  chip.wave[channel].period = tone_period(chip.tone[channel]);
  if (chip.wave[channel].phase >= chip.wave[channel].period) chip.wave[channel].phase = 0;
}

void noise_written(uint8_t v) {
  chip.noise_control = v & 7;
  chip.lfsr = 0x4000;  // writing the noise register resets the shift register
  chip.noise_phase = 0;
}

// The noise channel's integral over d timer clocks: bit 0 of the shift
// register as +1 or -1, shifted once a period.
double noise_integral(double d) {
  const double period = noise_period();
  const bool white = chip.noise_control & 4;
  double sum = 0;
  while (d > 0) {
    const double s = std::fmin(period - chip.noise_phase, d);
    sum += (chip.lfsr & 1) ? s : -s;
    chip.noise_phase += s;
    d -= s;
    if (chip.noise_phase >= period) {
      chip.noise_phase -= period;
      const uint16_t in = white ? ((chip.lfsr ^ (chip.lfsr >> 1)) & 1) : (chip.lfsr & 1);
      chip.lfsr = uint16_t((chip.lfsr >> 1) | (in << 14));
    }
  }
  return sum;
}

}  // namespace

// Latch bytes pick a register and set its low bits; data bytes set the upper
// bits of the last latched register.
void sound_chip_write(uint8_t v) {
  sound_catch_up();
  SoundChipState& c = chip;
  int channel;
  if (v & 0x80) {
    c.latch = v;
    channel = (v >> 5) & 3;
    if (v & 0x10)
      c.attenuation[channel] = v & 0x0F;
    else if (channel < 3)
      c.tone[channel] = uint16_t((c.tone[channel] & 0x3F0) | (v & 0x0F));
    else
      noise_written(v);
  } else {
    channel = (c.latch >> 5) & 3;
    if (c.latch & 0x10)
      c.attenuation[channel] = v & 0x0F;
    else if (channel < 3)
      c.tone[channel] = uint16_t((c.tone[channel] & 0x00F) | ((v & 0x3F) << 4));
    else
      noise_written(v);
  }
  if (channel < 3) update_tone(channel);
}

void sound_chip_render(double d, double* sum) {
  const bool heard = chip_heard();
  for (int i = 0; i < 4; ++i) {
    Gain& g = chip.gain[i];
    g.target = heard ? level_of(chip.attenuation[i]) : 0;
    if (g.level == 0 && g.target == 0) continue;
    if (i < 3)
      *sum += g.level * square_integral(chip.wave[i], d);
    else
      *sum += g.level * noise_integral(d);
  }
}

void sound_chip_gain_step() {
  for (Gain& g : chip.gain) gain_step(g);
}

SoundState sound_state() {
  SoundState s{};
  s.timer2_divisor = machine.timer.ch2.divisor;
  s.port61 = machine.port61;
  for (int i = 0; i < 4; ++i) s.sn_attenuation[i] = machine.sound_chip.attenuation[i];
  for (int i = 0; i < 3; ++i) s.sn_tone[i] = machine.sound_chip.tone[i];
  return s;
}

}  // namespace pc::detail

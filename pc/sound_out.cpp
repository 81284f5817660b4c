// Sound output: the speaker and the sound chip summed into 16-bit samples,
// each sample the average of the signal over its stretch of emulated time,
// rendered up to the emulated now whenever something audible changes.
#include <algorithm>
#include <cmath>

#include "pc/internal.h"

namespace pc::detail {

namespace {

// The host's sink outlives power-on: it belongs to the front-end.
SoundSink& sink() {
  static SoundSink* s = new SoundSink;
  return *s;
}

// A sample's length in timer clocks, and in the units that `rendered` counts.
constexpr double kSampleClocks = double(kTimerHz) / double(kSoundRate);
constexpr uint64_t kSampleUnits = kTimerHz;

int16_t to_sample(double average) {
  const double scaled = std::round(average * 32767.0);
  return int16_t(std::clamp(scaled, -32768.0, 32767.0));
}

}  // namespace

double square_integral(SquareWave& w, double d) {
  if (w.period <= 0) return 0;
  // Whole periods add nothing.
  if (d >= w.period) d -= std::floor(d / w.period) * w.period;
  const double half = w.period / 2;
  double sum = 0;
  while (d > 0) {
    if (w.phase < half) {
      const double s = std::min(half - w.phase, d);
      sum += s;
      w.phase += s;
      d -= s;
    } else {
      const double s = std::min(w.period - w.phase, d);
      sum -= s;
      w.phase += s;
      d -= s;
      if (w.phase >= w.period) w.phase -= w.period;
    }
  }
  return sum;
}

void gain_step(Gain& g) {
  // A full swing takes about 1.5 ms.
  constexpr double kStep = 1.0 / 64.0;
  if (g.level < g.target)
    g.level = std::min(g.target, g.level + kStep);
  else if (g.level > g.target)
    g.level = std::max(g.target, g.level - kStep);
}

void sound_power_on() {
  SoundOutState& o = machine.sound_out;
  o = SoundOutState{};
  o.on = bool(sink());
}

void sound_catch_up() {
  SoundOutState& o = machine.sound_out;
  if (!o.on) return;
  const uint64_t target = machine.clock_now * kSoundRate;
  while (o.rendered < target) {
    const uint64_t boundary = (o.rendered / kSampleUnits + 1) * kSampleUnits;
    const uint64_t end = std::min(boundary, target);
    const double d = double(end - o.rendered) / double(kSoundRate);
    speaker_render(d, &o.partial);
    sound_chip_render(d, &o.partial);
    o.rendered = end;
    if (end == boundary) {
      o.samples.push_back(to_sample(o.partial / kSampleClocks));
      o.partial = 0;
      speaker_gain_step();
      sound_chip_gain_step();
    }
  }
}

void sound_deliver() {
  SoundOutState& o = machine.sound_out;
  if (!sink()) return;
  if (!o.on) {
    // The sink came before the last power-on: start from now.
    o.on = true;
    o.rendered = machine.clock_now * kSoundRate;
  }
  sound_catch_up();
  if (o.samples.empty()) return;
  std::vector<int16_t> out;
  out.swap(o.samples);
  sink()(out.data(), out.size());
}

}  // namespace pc::detail

namespace pc {

using namespace detail;

void set_sound_sink(SoundSink s) {
  sink() = std::move(s);
  SoundOutState& o = machine.sound_out;
  o.on = bool(sink());
  o.rendered = machine.clock_now * kSoundRate;
  o.partial = 0;
  o.samples.clear();
}

}  // namespace pc

// The cost of sound: one second of emulated time with the speaker and all
// four of the sound chip's channels changing notes at the music rate,
// rendered into samples.
#include <benchmark/benchmark.h>

#include <vector>

#include "pc/host.h"

namespace {

// Sixty note changes a second on every source, as the player makes them.
void ChangeNotes(int tick) {
  const uint16_t speaker = uint16_t(900 + 37 * (tick % 24));
  pc::outp(0x43, 0xB6);
  pc::outp(0x42, uint8_t(speaker));
  pc::outp(0x42, uint8_t(speaker >> 8));
  pc::outp(0x61, 0x63);
  for (int c = 0; c < 3; ++c) {
    const uint16_t tone = uint16_t(200 + 53 * ((tick + 5 * c) % 17));
    pc::outp(0xC0, uint8_t(0x80 + 32 * c + (tone & 15)));
    pc::outp(0xC0, uint8_t(tone >> 4));
    pc::outp(0xC0, uint8_t(0x90 + 32 * c + 7));
  }
  pc::outp(0xC0, uint8_t(0xE4 | (tick % 4)));
  pc::outp(0xC0, 0xF9);
}

void BM_OneSecondOfMixedSound(benchmark::State& state) {
  pc::Config config;
  config.model = pc::Model::PCjr;
  size_t samples = 0;
  pc::set_sound_sink([&samples](const int16_t*, size_t n) { samples += n; });
  pc::power_on(config);
  for (auto _ : state) {
    samples = 0;
    for (int tick = 0; tick < 60; ++tick) {
      ChangeNotes(tick);
      pc::run_for(19833);
    }
    benchmark::DoNotOptimize(samples);
  }
  pc::set_sound_sink(nullptr);
  state.counters["samples"] = double(samples);
}
BENCHMARK(BM_OneSecondOfMixedSound)->Unit(benchmark::kMillisecond);

}  // namespace

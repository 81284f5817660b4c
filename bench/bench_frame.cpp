// Reading back a four-colour screen full of text: the frame and the text.
#include <benchmark/benchmark.h>

#include <memory>

#include "pc/host.h"

namespace {

// Powers on and fills every cell of the mode-4 screen with text in colours 1-3,
// every third row inverse.
void FillScreen() {
  pc::power_on(pc::Config{});
  pc::Regs r;
  r.ax = 0x0004;
  pc::intr(0x10, r);
  for (int row = 0; row < 25; ++row) {
    bool inverse = row % 3 == 0;
    if (inverse) {  // the row filled with colour 3, the characters cut out by XOR
      r = pc::Regs{};
      r.ax = 0x0600;
      r.bx = 0x0300;
      r.cx = uint16_t(row << 8);
      r.dx = uint16_t(row << 8 | 39);
      pc::intr(0x10, r);
    }
    for (int column = 0; column < 40; ++column) {
      r = pc::Regs{};
      r.ax = 0x0200;
      r.dx = uint16_t(row << 8 | column);
      pc::intr(0x10, r);
      r.ax = uint16_t(0x0900 | ('!' + (row * 40 + column) % 94));
      r.bx = inverse ? 0x83 : uint16_t(1 + (row + column) % 3);
      r.cx = 1;
      pc::intr(0x10, r);
    }
  }
}

// read_frame on a full screen; reports nanoseconds per frame.
void BM_ReadFrame(benchmark::State& state) {
  FillScreen();
  auto frame = std::make_unique<pc::Frame>();
  for (auto _ : state) {
    pc::read_frame(*frame);
    benchmark::DoNotOptimize(frame->pixel[199][319]);
  }
}
BENCHMARK(BM_ReadFrame);

// screen_text on a full screen; reports nanoseconds per screen.
void BM_ScreenText(benchmark::State& state) {
  FillScreen();
  for (auto _ : state) {
    std::string text = pc::screen_text();
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_ScreenText);

}  // namespace

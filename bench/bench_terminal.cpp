// The terminal front-end's cost of drawing a whole changed screen: reading
// the cells, turning them into terminal cells, and the bytes to send.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "frontends/terminal/render.h"
#include "pc/host.h"

namespace {

// Powers on in mode 4 and fills the screen: text in every cell (text) or
// a pattern of pixels that holds no glyph (picture).
void Fill(bool text) {
  pc::power_on(pc::Config{});
  pc::Regs r;
  r.ax = 0x0004;
  pc::intr(0x10, r);
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 40; ++column) {
      if (text) {
        r = pc::Regs{};
        r.ax = 0x0200;
        r.dx = uint16_t(row << 8 | column);
        pc::intr(0x10, r);
        r.ax = uint16_t(0x0900 | ('!' + (row * 40 + column) % 94));
        r.bx = uint16_t(1 + (row + column) % 3);
        r.cx = 1;
        pc::intr(0x10, r);
      }
    }
  }
  if (!text) {
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; x += 3) {
        r = pc::Regs{};
        r.ax = uint16_t(0x0C00 | ((x * 7 + y * 13) / 5 % 4));
        r.cx = uint16_t(x);
        r.dx = uint16_t(y);
        pc::intr(0x10, r);
      }
  }
}

// One full redraw in a terminal of the given size; reports the bytes sent.
void Redraw(benchmark::State& state, bool text, int columns, int rows) {
  Fill(text);
  auto frame = std::make_unique<pc::Frame>();
  struct Cells {
    pc::Cell at[25][40];
  };
  auto cells = std::make_unique<Cells>();
  pc::read_frame(*frame);
  frontend::TermLayout layout = frontend::fit_layout(columns, rows);
  frontend::TermPicture picture, none;
  std::string out;
  for (auto _ : state) {
    pc::read_cells(cells->at);
    frontend::render_screen(*frame, cells->at, layout.scale_x, layout.scale_y, picture);
    out.clear();
    frontend::emit_changes(picture, none, layout, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = double(out.size());
  pc::shutdown();
}

void BM_TerminalRedrawText100x30(benchmark::State& s) {
  Redraw(s, true, 100, 30);
}
void BM_TerminalRedrawPicture100x30(benchmark::State& s) {
  Redraw(s, false, 100, 30);
}
void BM_TerminalRedrawPicture240x75(benchmark::State& s) {
  Redraw(s, false, 240, 75);
}
BENCHMARK(BM_TerminalRedrawText100x30);
BENCHMARK(BM_TerminalRedrawPicture100x30);
BENCHMARK(BM_TerminalRedrawPicture240x75);

}  // namespace

// The cost of filling a whole 40 x 25 window with word-wrapped text.
#include <benchmark/benchmark.h>

#include <string>

#include "flow/runstate.h"
#include "pc/host.h"
#include "screen/windows.h"

namespace {

// 24 full rows of four words each, then a last row one cell short, so that
// the text fills the window without scrolling and so without a pause.
std::string WindowFullOfText() {
  const std::string row = "abcdefghi abcdefghi abcdefghi abcdefghij";  // 40 cells
  std::string text;
  for (int r = 0; r < 24; ++r) text += row + " ";
  text += "abcdefghi abcdefghi abcdefghi abcdefghi";  // 39 cells
  return text;
}

void BM_FullWindowOfText(benchmark::State& state) {
  pc::power_on(pc::Config{});
  txsetup(0, 1);
  ResetRunState();
  const int wn = txini(0, 0, 320, 200, 3, 0);
  const std::string text = WindowFullOfText();
  for (auto _ : state) {
    txsetcur(wn, 0, 0);
    txputs(wn, text.c_str(), 0);
  }
  int row = 0, column = 0;
  txgetcur(wn, &row, &column);
  if (row != 24 || column != 39) state.SkipWithError("the text did not fill the window");
}
// Reported time per iteration: nanoseconds per full window.
BENCHMARK(BM_FullWindowOfText);

}  // namespace

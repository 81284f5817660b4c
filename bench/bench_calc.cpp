// The calculator's cost per equation: parsing alone, and solving with the
// steps rendered (no screen open, so the window output is dropped).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "calc/fraction.h"
#include "calc/parser.h"
#include "calc/solver.h"
#include "flow/program.h"
#include "pc/host.h"

namespace {

const char* const kEquations[] = {
    "3x-5=10",         "2(x+3)=4x",      "x/2+1/3=5/6",          "1.25x-0.5=3.75+x",
    "-(x-4)=7/3x+1/2", "12(3x+5)=-4x+9", "0.125(x+8)=2.5x-1.75", "5/6x-3/4=1/8x+2/3",
};

void BM_ParseEquation(benchmark::State& state) {
  pc::power_on(pc::Config{});
  ResetProgram();
  size_t i = 0;
  int16_t ops = 0;
  for (auto _ : state) {
    VariableLetter = SecondLetter = 0;
    benchmark::DoNotOptimize(eqparse(kEquations[i++ % 8], &ops));
  }
  if (CalcError != 0) state.SkipWithError("a parse failed");
}
// Reported time per iteration: nanoseconds per parse.
BENCHMARK(BM_ParseEquation);

void BM_SolveWithSteps(benchmark::State& state) {
  pc::power_on(pc::Config{});
  ResetProgram();
  size_t i = 0;
  for (auto _ : state) {
    const char* text = kEquations[i++ % 8];
    FractionMode = int16_t(i & 1);
    benchmark::DoNotOptimize(eqsolve(text, kModeSteps));
    if (CalcError != 0) state.SkipWithError("a solve failed");
  }
}
// Reported time per iteration: nanoseconds per equation solved, steps
// rendered.
BENCHMARK(BM_SolveWithSteps);

}  // namespace

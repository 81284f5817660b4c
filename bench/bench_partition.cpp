// The partition allocator under the program's kind of load: a few large
// buffers (a lesson script, cached pictures, the calculator's stacks, a
// tune) that stay, and many short section texts that come and go.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "flow/program.h"
#include "machine/dataseg.h"
#include "memory/partition.h"
#include "pc/host.h"

namespace {

constexpr int kLargeCount = 8;
constexpr uint16_t kLargeSizes[kLargeCount] = {22016, 4200, 3800, 5100, 2600, 1024, 1024, 3000};
constexpr int kTextCount = 120;

uint16_t LargeCell(int i) {
  return uint16_t(kSpareCellsOffset + 2 * i);
}
uint16_t TextCell(int i) {
  return uint16_t(kSpareCellsOffset + 2 * (kLargeCount + i));
}

// r_palloc, counting the allocations that had to compact first.
uint16_t Allocate(uint16_t cell, uint16_t n, int64_t& compactions) {
  const bool gaps = MmFreedFlag != 0;
  const uint16_t data = r_palloc(cell, n);
  compactions += gaps && MmFreedFlag == 0;
  return data;
}

// A fresh program with the large buffers in place.
void StartWithLargeBuffers() {
  pc::power_on(pc::Config{});
  ResetProgram();
  for (int i = 0; i < kLargeCount; ++i) r_palloc(LargeCell(i), kLargeSizes[i]);
}

// Section texts come and go in random order: one free and one allocation
// (up to 202 characters) a step, with compaction whenever a request fails.
void BM_SectionTextChurn(benchmark::State& state) {
  StartWithLargeBuffers();
  std::mt19937 rng(7);
  for (int i = 0; i < kTextCount; ++i) r_palloc(TextCell(i), uint16_t(rng() % 203));
  int64_t failures = 0, compactions = 0;
  for (auto _ : state) {
    const uint16_t cell = TextCell(int(rng() % kTextCount));
    FreeHeld(cell);
    failures += Allocate(cell, uint16_t(rng() % 203), compactions) == 0;
  }
  state.counters["failures"] = double(failures);
  state.counters["compactions"] =
      benchmark::Counter(double(compactions), benchmark::Counter::kAvgIterations);
}
// Reported time per iteration: one free and one allocation.
BENCHMARK(BM_SectionTextChurn);

// A lesson change: half the texts, the script buffer and a picture are given
// back; new texts, the script and a picture are taken again, in a partition
// that holds some 50 KiB in use; allocations that find no hole compact.
void BM_LessonChange(benchmark::State& state) {
  StartWithLargeBuffers();
  std::mt19937 rng(11);
  for (int i = 0; i < kTextCount; ++i) r_palloc(TextCell(i), uint16_t(rng() % 203));
  int64_t compactions = 0;
  for (auto _ : state) {
    for (int i = 0; i < kTextCount; i += 2) FreeHeld(TextCell(int(rng() % kTextCount)));
    FreeHeld(LargeCell(0));
    FreeHeld(LargeCell(1 + int(rng() % 4)));
    // The first texts of the new lesson land in the holes, so the script
    // buffer and the picture often need a compaction.
    for (int i = 0; i < kTextCount / 2; ++i)
      if (CellValue(TextCell(i)) == 0) Allocate(TextCell(i), uint16_t(rng() % 203), compactions);
    for (int i = 0; i < 5; ++i)
      if (CellValue(LargeCell(i)) == 0) Allocate(LargeCell(i), kLargeSizes[i], compactions);
    for (int i = kTextCount / 2; i < kTextCount; ++i)
      if (CellValue(TextCell(i)) == 0) Allocate(TextCell(i), uint16_t(rng() % 203), compactions);
  }
  state.counters["compactions"] =
      benchmark::Counter(double(compactions), benchmark::Counter::kAvgIterations);
}
// Reported time per iteration: one lesson change, about 60 frees and 65
// allocations.
BENCHMARK(BM_LessonChange);

// Compaction alone, of a partition in which every other section text has
// been freed: about 60 blocks move down behind the large buffers.
void BM_CompactFragmented(benchmark::State& state) {
  StartWithLargeBuffers();
  std::mt19937 rng(3);
  std::vector<uint16_t> sizes(kTextCount);
  for (auto& s : sizes) s = uint16_t(rng() % 203);
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kTextCount; ++i) FreeHeld(TextCell(i));
    r_pcompact();
    for (int i = 0; i < kTextCount; ++i) r_palloc(TextCell(i), sizes[size_t(i)]);
    for (int i = 0; i < kTextCount; i += 2) FreeHeld(TextCell(i));
    FreeHeld(LargeCell(1));
    state.ResumeTiming();
    r_pcompact();
    state.PauseTiming();
    r_palloc(LargeCell(1), kLargeSizes[1]);
    state.ResumeTiming();
  }
}
// Reported time per iteration: one compaction that moves ~60 texts and 6
// large buffers.
BENCHMARK(BM_CompactFragmented);

}  // namespace

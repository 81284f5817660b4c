// What the session record costs a key: the whole program at the
// introduction's first request, where a wrong answer is typed, judged,
// recorded and dismissed again and again (N, O, Enter, Space: the Enter
// writes one record line). Run without and with a record; the difference
// per key is the record's cost. Process CPU time, so that the program's
// own side counts too.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "files/datadir.h"
#include "machine/entry.h"
#include "pc/host.h"
#include "pc/keycodes.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKeysPerAnswer = 4;

void Key(uint16_t code) {
  pc::press_key(code);
  pc::run_for(pc::kTimerHz / 60);
}

void Type(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) Key(pc::key_for_char(*p));
}

void BM_WrongAnswerKeys(benchmark::State& state) {
  const bool recording = state.range(0) != 0;
  const fs::path record = fs::temp_directory_path() / ("zot-bench-" + std::to_string(getpid()));
  fs::remove(record);
  pc::Config config;
  config.mounts.push_back({kDataDirectory, ZOT_DATA_PATH});
  if (recording) config.record_file = record.string();
  pc::power_on(config);
  pc::load(StartProgram);
  pc::run_seconds(1);
  // The title, a name, the introduction, its six waits: the TRY request.
  Key(pc::kKeySpace);
  Type("Ann");
  Key(pc::kKeyEnter);
  pc::run_seconds(1);
  Key(pc::kKeyEnter);
  pc::run_seconds(1);
  for (int i = 0; i < 6; ++i) Key(pc::kKeySpace);
  pc::run_seconds(1);
  for (auto _ : state) {
    Type("NO");
    Key(pc::kKeyEnter);
    Key(pc::kKeySpace);
  }
  state.counters["per_key_us"] =
      benchmark::Counter(double(state.iterations() * kKeysPerAnswer),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  pc::kill_program();
  pc::shutdown();
  std::error_code ec;
  const uintmax_t size = fs::file_size(record, ec);
  if (recording && (ec || size == 0)) state.SkipWithError("nothing was recorded");
  if (!recording && !ec) state.SkipWithError("a record was written without one asked for");
  fs::remove(record, ec);
}
// Reported: CPU time per answer of four keys; per_key_us is per key.
BENCHMARK(BM_WrongAnswerKeys)->Arg(0)->Arg(1)->ArgName("record")->MeasureProcessCPUTime();

}  // namespace

// Drawing the largest picture, the title (160 x 176), from memory and from
// its file through the streaming reader.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "files/datadir.h"
#include "flow/program.h"
#include "pc/host.h"
#include "screen/pictures.h"

namespace {

namespace fs = std::filesystem;

// The data directory beside the benchmark program.
fs::path DataFolder() {
  return fs::read_symlink("/proc/self/exe").parent_path() / "data";
}

bool SetUp() {
  pc::Config config;
  config.mounts.push_back({"A:\\ZOT", DataFolder().string()});
  pc::power_on(config);
  ResetProgram();
  ScreenSetup();
  std::strcpy(DataDir, "A:\\ZOT");
  return fs::exists(DataFolder() / "title");
}

void BM_DrawTitleFromMemory(benchmark::State& state) {
  if (!SetUp()) return state.SkipWithError("no data/title beside the benchmark");
  std::ifstream in(DataFolder() / "title", std::ios::binary);
  const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
  for (auto _ : state) {
    DrawPictureMemory(file.data(), file.size(), 0, 0);
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = double(file.size());
}
BENCHMARK(BM_DrawTitleFromMemory);

void BM_DrawTitleFromFile(benchmark::State& state) {
  if (!SetUp()) return state.SkipWithError("no data/title beside the benchmark");
  for (auto _ : state) {
    DrawPictureFile("title", 0, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawTitleFromFile);

}  // namespace

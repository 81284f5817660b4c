// Fuzz target for the music loader and player: every input is a music file,
// loaded (over an in-memory file layer, with disk errors now and then) for
// the speaker or the sound chip, and played tick by tick until it ends or a
// bound is reached. Besides the sanitizers' checks: the loader always closes
// its file, a piece that ends leaves every voice off, and the partition is
// sound after the piece is freed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "flow/program.h"
#include "fuzz/memory_files.h"
#include "machine/detect.h"
#include "machine/hooks.h"
#include "machine/music.h"
#include "memory/partition.h"
#include "pc/host.h"

namespace {

// Ten seconds of music: a hostile piece (slow, or long) is cut off here.
constexpr int kMostTicks = 600;

void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  pc::Config config;
  config.model = pc::Model::PCjr;
  pc::power_on(config);
  ResetProgram();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int fail_read = size % 13 == 7 ? 1 + int(size / 13 % 2) : 0;
  std::vector<uint8_t> copy(data, data + size);
  SetMemoryFile(copy.data(), copy.size(), fail_read);
  ResetHooks();
  ResetMusic();
  MachineType[0] = size % 2 ? 'J' : 'I';
  MachineType[1] = size % 2 ? 'R' : 'B';
  const int slot = muload("m");
  if (MemoryFileOpen()) Fail("the music file was left open");
  if (slot != 0) {
    if (size % 3 == 0)
      muplay(slot);
    else
      muplaythrough(slot);
    for (int t = 0; t < kMostTicks && MusicPlaying; ++t) MusicTick();
    if (!MusicPlaying && MusicSlot != -slot && MusicSlot != 0) Fail("a piece ended without -slot");
    if (!MusicPlaying)
      for (const VoiceState& v : Voices)
        if (v.last_volume != 0) Fail("a voice still sounds after the end");
    mufree(slot);
  }
  R_PCHECK();
  if (CellValue(MusicSlotCell(1)) != 0) Fail("the slot was not freed");
  return 0;
}

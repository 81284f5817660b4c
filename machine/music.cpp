// Loading music pieces into slots, freeing them, and the program's way of
// playing a tune.
#include "machine/music.h"

#include <cstring>

#include "files/dsfile.h"
#include "machine/detect.h"
#include "memory/partition.h"
#include "pc/pc.h"

namespace {

// The smallest file that holds its header: length, tempo, four voice
// offsets and the fifteen note lengths.
constexpr uint16_t kHeaderBytes = 26;
constexpr uint16_t kMusicTimerDivisor = 19833;  // about 60.16 ticks a second
constexpr size_t kNameMax = 8;

// The slot that PlayTune loaded last, 0 for none.
int TuneSlot;

// Decides the device and installs the player, once.
void SoundInit() {
  if (SoundDevice >= 0) return;
  SoundDevice = (MachineType[0] == 'T' || MachineType[0] == 'J') ? 1 : 0;
  MusicPreviousTick = TickRoutine;
  TickRoutine = MusicTick;
  TimerDivisor = kMusicTimerDivisor;
  mustop();
  if (SoundDevice == 1) pc::outp(0x61, uint8_t(pc::inp(0x61) | 0x60));
  for (VoiceState& v : Voices) v.last_divisor = 0;
}

}  // namespace

int8_t SoundDevice;
int8_t MusicSlot;
uint8_t MusicPlaying;
uint8_t MusicKeyStop;
uint8_t MusicKey;
uint8_t MusicTempoCountdown;
uint8_t MusicTempoReload;
VoiceState Voices[kVoices];
TickFn MusicPreviousTick;

int muload(const char* name) {
  SoundInit();
  int slot = 0;
  for (int s = 1; s <= kMusicSlots && slot == 0; ++s)
    if (CellValue(MusicSlotCell(s)) == 0) slot = s;
  const size_t length = std::strlen(name);
  if (slot == 0 || length == 0 || length > kNameMax) return 0;
  char file_name[kNameMax + 4];
  std::memcpy(file_name, name, length);
  std::memcpy(file_name + length, SoundDevice == 1 ? ".jr" : ".ib", 4);
  const int file = dsopen(file_name, "r");
  if (file == 0) return 0;
  uint8_t declared[2] = {0, 0};
  const uint16_t cell = MusicSlotCell(slot);
  bool loaded = false;
  if (dsreadhost(file, reinterpret_cast<char*>(declared), 2) == 2) {
    const uint16_t total = uint16_t(declared[0] | declared[1] << 8);
    if (total >= kHeaderBytes && r_salloc(cell, uint16_t(total - 2)) != 0) {
      // What the file does not hold reads as the ends of the voices.
      std::memset(BlockPointer(cell), 0x80, BlockLength(cell));
      loaded = dsread(file, CellValue(cell), uint16_t(total - 2)) >= 0;
      if (!loaded) FreeHeld(cell);
    }
  }
  dsclose(file);
  if (!loaded) return 0;
  if (SoundDevice == 1) {
    uint8_t* block = BlockPointer(cell);
    std::memmove(block + 3, block + 1, 6);  // the chip's channels become voices 1 to 3
    block[1] = block[2] = 0;
  }
  return slot;
}

void mufree(int slot) {
  if (slot < 1 || slot > kMusicSlots) return;
  const uint16_t cell = MusicSlotCell(slot);
  if (CellValue(cell) == 0) return;
  mustop();
  r_pfree(cell);
}

void PlayTune(const char* name) {
  while (MusicSlot > 0) pc::hlt();
  mufree(TuneSlot);
  TuneSlot = muload(name);
  if (TuneSlot != 0) muplay(TuneSlot);
}

void ResetMusic() {
  SoundDevice = -1;
  MusicSlot = 0;
  MusicPlaying = 0;
  MusicKeyStop = 0;
  MusicKey = 0;
  MusicTempoCountdown = 0;
  MusicTempoReload = 0;
  for (VoiceState& v : Voices) v = VoiceState{};
  MusicPreviousTick = nullptr;
  TuneSlot = 0;
}

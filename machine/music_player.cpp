// The music player: starting and stopping, the timer tick that steps the
// voices through their event streams, and the tone and volume writes to the
// speaker and the sound chip.
#include "machine/music.h"
#include "memory/partition.h"
#include "pc/pc.h"

namespace {

constexpr int8_t kStartPitch = 83;  // B7
constexpr uint8_t kVoiceVolume = 8;
constexpr uint8_t kEndOfVoice = 0x80;

// Timer channel 2 divisors of C1 to B1, and sixteen times the sound chip's.
constexpr uint16_t kSpeakerDivisor[12] = {36485, 34437, 32504, 30680, 28958, 27333,
                                          25799, 24351, 22984, 21694, 20477, 19327};
constexpr uint16_t kChipDivisor[12] = {54728, 51656, 48757, 46020, 43438, 41000,
                                       38698, 36526, 34476, 32541, 30715, 28991};

// The piece's byte at offset off of its block; past the block's end every
// byte reads as the end of a voice, so a broken piece ends instead of
// running on through memory.
uint8_t PieceByte(int slot, uint16_t off) {
  const uint16_t cell = MusicSlotCell(slot);
  if (off >= BlockLength(cell)) return kEndOfVoice;
  return BlockPointer(cell)[off];
}

// Whether a key waits in the BIOS buffer; only looked at, so that it stays
// for the program. Its character code goes to *code.
bool KeyWaiting(uint8_t* code) {
  const uint16_t head = pc::peekw(0x40, 0x1A);
  const uint16_t tail = pc::peekw(0x40, 0x1C);
  if (head == tail) return false;
  *code = pc::peekb(0x40, head);
  return true;
}

void SilenceAll() {
  for (int v = 0; v < kVoices; ++v) {
    Voices[v].last_volume = 0xFF;
    muvolume(v, 0);
  }
}

// Runs voice v's events from its stream position up to one that lasts;
// returns its length in steps (the voice inactive after its end).
uint8_t NextEvents(int v) {
  VoiceState& voice = Voices[v];
  for (;;) {
    const uint8_t b = PieceByte(MusicSlot, voice.position++);
    int change = 0;
    uint8_t steps = 0;
    if (b & 0x0F) {
      change = int8_t(b) >> 4;
      if (change == -8) change = -128;
      steps = PieceByte(MusicSlot, uint16_t(9 + (b & 0x0F) - 1));
    } else if (b == 0x00) {
      change = int8_t(PieceByte(MusicSlot, voice.position++));
      steps = PieceByte(MusicSlot, voice.position++);
    } else if (b == 0x50) {
      voice.position = uint16_t(voice.position + 5);
      continue;
    } else if (b == kEndOfVoice) {
      muvolume(v, 0);
      voice.active = 0;
      return 0;
    } else {
      return b;  // a wait of b steps
    }
    muvolume(v, 0);
    if (change != -128) {
      voice.pitch = int8_t(voice.pitch + change);
      mutone(v, MusicDivisor(v, voice.pitch));
      muvolume(v, voice.volume);
    }
    if (steps != 0) return steps;
  }
}

void Start(int slot, uint8_t key_stop) {
  mustop();
  MusicKey = 0;
  MusicKeyStop = key_stop;
  MusicSlot = int8_t(slot);
  MusicTempoCountdown = 1;
  MusicTempoReload = PieceByte(slot, 0);
  for (int v = 0; v < kVoices; ++v) {
    VoiceState& voice = Voices[v];
    const uint16_t offset =
        uint16_t(PieceByte(slot, uint16_t(1 + 2 * v)) | PieceByte(slot, uint16_t(2 + 2 * v)) << 8);
    voice.active = offset != 0;
    voice.countdown = 1;
    voice.pitch = kStartPitch;
    voice.position = offset;
    voice.volume = kVoiceVolume;
  }
  MusicPlaying = 1;
}

}  // namespace

uint16_t MusicDivisor(int voice, int pitch) {
  if (pitch < 0) pitch = 0;  // below C1: the lowest note
  if (pitch > 127) pitch = 127;
  const int k = pitch / 12;
  const int s = pitch % 12;
  const uint32_t base = voice == 0 ? kSpeakerDivisor[s] : kChipDivisor[s];
  const int shift = voice == 0 ? k : k + 4;
  uint32_t x = base >> shift;
  if (shift > 0 && ((base >> (shift - 1)) & 1)) ++x;
  return uint16_t(x);
}

void mutone(int v, uint16_t x) {
  if (x == Voices[v].last_divisor) return;
  Voices[v].last_divisor = x;
  if (v == 0) {
    pc::outp(0x43, 0xB6);
    pc::outp(0x42, uint8_t(x));
    pc::outp(0x42, uint8_t(x >> 8));
  } else {
    const int c = v - 1;
    pc::outp(0xC0, uint8_t(0x80 + 32 * c + (x & 15)));
    pc::outp(0xC0, uint8_t((x >> 4) & 63));
  }
}

void muvolume(int v, uint8_t q) {
  if (q == Voices[v].last_volume) return;
  if (v == 0) {
    if (q != 0 && Voices[v].last_volume == 0)
      pc::outp(0x61, uint8_t(pc::inp(0x61) | 3));
    else if (q == 0)
      pc::outp(0x61, uint8_t(pc::inp(0x61) & ~2));
  } else {
    const int c = v - 1;
    pc::outp(0xC0, uint8_t(0x90 + 32 * c + (15 - (q & 15))));
  }
  Voices[v].last_volume = q;
}

int muplay(int slot) {
  if (slot == 0) return 0;
  Start(slot, 1);
  return 1;
}

int muplaythrough(int slot) {
  if (slot == 0) return 0;
  Start(slot, 0);
  return 1;
}

void mustop() {
  MusicPlaying = 0;
  MusicSlot = 0;
  SilenceAll();
}

bool MusicSeeKey() {
  uint8_t key = 0;
  if (!MusicPlaying || !MusicKeyStop || !KeyWaiting(&key)) return false;
  MusicKey = key;
  MusicSlot = 0;
  MusicPlaying = 0;
  SilenceAll();
  return true;
}

void MusicTick() {
  // A waiting key stops the piece before its next step.
  if (MusicPlaying && !MusicSeeKey() && --MusicTempoCountdown == 0) {
    bool any = false;
    for (int v = 0; v < kVoices; ++v) {
      VoiceState& voice = Voices[v];
      if (!voice.active) continue;
      any = true;
      if (--voice.countdown == 0) voice.countdown = NextEvents(v);
    }
    if (any) {
      MusicTempoCountdown = MusicTempoReload;
    } else {
      MusicPlaying = 0;
      MusicSlot = int8_t(-MusicSlot);
    }
  }
  MusicPreviousTick();
}

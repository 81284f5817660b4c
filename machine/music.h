// Music: pieces of up to four voices loaded from files into sixteen slots
// and played in the background by a routine that runs at every timer
// interrupt, on the PC speaker (voice 0) or on the three tone channels of the
// sound chip (voices 1 to 3). A key press stops a piece at once.
//
// A piece's two files share its name: NAME.ib for the speaker and NAME.jr
// for the sound chip. Both start with a little-endian word L (the file's
// length), then the tempo byte (timer ticks per step, 0 = 256), four voice
// offsets counted from the tempo byte (0 = no voice; a .jr file's first three
// are the chip's channels), and the steps of the note lengths 1 to 15.
#pragma once

#include <cstdint>

#include "machine/dataseg.h"
#include "machine/hooks.h"

// -1 until the first piece is loaded, then 1 (sound chip: PCjr, Tandy 1000)
// or 0 (speaker).
extern int8_t SoundDevice;

// The sixteen slots' handle cells, slot 1 to 16; a cell holding 0 is free.
constexpr int kMusicSlots = 16;
constexpr uint16_t MusicSlotCell(int slot) {
  return uint16_t(kMusicCellsOffset + 2 * (slot - 1));
}

// The slot being played; 0 after a stop; the negated slot after the piece
// ended by itself.
extern int8_t MusicSlot;
extern uint8_t MusicPlaying;
// When set, a waiting key stops the music (the key stays waiting).
extern uint8_t MusicKeyStop;
// The character code of the key that stopped the music.
extern uint8_t MusicKey;
extern uint8_t MusicTempoCountdown;
extern uint8_t MusicTempoReload;

struct VoiceState {
  uint8_t active;
  uint8_t countdown;  // steps left of the current event
  int8_t pitch;       // note number: 0 is C1, 36 middle C
  uint16_t position;  // offset of the next event in the piece's block
  uint8_t volume;
  uint16_t last_divisor;
  uint8_t last_volume;
};
constexpr int kVoices = 4;
extern VoiceState Voices[kVoices];

// Loads the piece name (at most 8 characters, no extension) for this
// machine's sound device. Returns its slot, or 0 (no such file, no memory,
// no free slot, a file too short to hold its header).
int muload(const char* name);
// Plays the piece in slot, stoppable by a key. Returns 1, or 0 for slot 0.
int muplay(int slot);
// The same, but keys do not stop it.
int muplaythrough(int slot);
// Stops whatever plays.
void mustop();
// Stops whatever plays, frees the slot's piece and clears the slot.
void mufree(int slot);

// The tone and volume of one voice, written to the hardware only when they
// change: a timer channel 2 divisor for voice 0, a 10-bit tone divisor for
// voices 1 to 3; volume 0 is off.
void mutone(int voice, uint16_t divisor);
void muvolume(int voice, uint8_t volume);
// The divisor that plays note number pitch on a voice.
uint16_t MusicDivisor(int voice, int pitch);

// Stops a piece that a key may stop when a key waits (the key stays
// waiting); true when it did. The timer tick looks at every interrupt, and
// every reader of the keyboard looks first, so that the piece stops at the
// key even when the foreground takes it before the next tick.
bool MusicSeeKey();

// The routine the timer hook calls once music is installed, and the one it
// replaced, which it calls in turn.
void MusicTick();
extern TickFn MusicPreviousTick;

// How the program plays a tune: waits while a piece plays, frees the piece
// it loaded last, loads and starts this one. Returns at once; a key stops
// the tune and stays for the program to read.
void PlayTune(const char* name);

void ResetMusic();

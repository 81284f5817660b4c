#include "machine/hooks.h"

#include <algorithm>

#include "machine/dos.h"
#include "machine/music.h"

namespace {

constexpr uint8_t kTimerVector = 0x08;
constexpr uint8_t kVideoVector = 0x10;
constexpr uint8_t kTickVector = 0x1C;
constexpr uint8_t kSystemVector = 0x21;
constexpr uint8_t kHooked[4] = {kTimerVector, kVideoVector, kTickVector, kSystemVector};

// What the hooks keep: the machine as found, and the timer as the hook runs
// it (65536 is held as 0 with the high bit apart).
struct HookState {
  pc::FarPtr saved_vector[4] = {};
  uint8_t saved_port61 = 0;
  uint8_t saved_video_mode = 0;
  uint16_t divisor_low = 0;
  bool divisor_high = true;
  uint16_t accumulator = 0;
};
HookState hooks;

void NoTick() {}

void ProgramTimer0(uint16_t divisor) {
  pc::outp(0x43, 0x36);
  pc::outp(0x40, uint8_t(divisor));
  pc::outp(0x40, uint8_t(divisor >> 8));
}

// Interrupt 08h: runs the saved handler at its usual 18.2 Hz whatever rate
// the timer runs at, calls TickRoutine, then applies a new divisor.
void TimerHook(pc::Regs& r) {
  const uint32_t sum =
      uint32_t(hooks.accumulator) + hooks.divisor_low + (hooks.divisor_high ? 0x10000u : 0u);
  hooks.accumulator = uint16_t(sum);
  if (sum >= 0x10000u)
    pc::chain(hooks.saved_vector[0], r);
  else
    pc::outp(0x20, 0x20);
  TickRoutine();
  const bool want_high = TimerDivisor == 0;
  if (TimerDivisor != hooks.divisor_low || want_high != hooks.divisor_high) {
    ProgramTimer0(TimerDivisor);
    hooks.divisor_low = TimerDivisor;
    hooks.divisor_high = want_high;
  }
}

// Interrupt 1Ch at 18.2 Hz: 3 and 19368/65536 sixtieths a tick.
void TickHook(pc::Regs& r) {
  const uint32_t fraction = uint32_t(Clock60Fraction) + 0x4BA8u;
  Clock60Fraction = uint16_t(fraction);
  Clock60Count += 3u + (fraction >> 16);
  pc::chain(hooks.saved_vector[2], r);
}

// Whether the tick routine does nothing: none, or the music player with no
// tune playing in front of none.
bool TickRoutineIdle() {
  if (TickRoutine == NoTick) return true;
  return TickRoutine == MusicTick && !MusicPlaying && MusicPreviousTick == NoTick;
}

// n timer interrupts at once while they would only count: an idle tick
// routine and no change of rate pending. The hook chains to the BIOS when
// its accumulator carries; the BIOS counts the time of day (back to 0, and
// says so, when it reaches a day) and its tick runs TickHook.
bool QuietTicks(uint64_t n) {
  const bool want_high = TimerDivisor == 0;
  if (!TickRoutineIdle() || TimerDivisor != hooks.divisor_low || want_high != hooks.divisor_high)
    return false;
  const uint64_t step = hooks.divisor_low + (hooks.divisor_high ? 0x10000u : 0u);
  const uint64_t sum = hooks.accumulator + n * step;
  hooks.accumulator = uint16_t(sum);
  const uint64_t chained = sum >> 16;
  constexpr uint64_t kDay = 0x1800B0;
  uint64_t ticks = pc::peekw(0x40, 0x6C) | uint64_t(pc::peekw(0x40, 0x6E)) << 16;
  ticks = std::min(ticks, kDay - 1) + chained;
  if (ticks >= kDay) pc::pokeb(0x40, 0x70, 1);
  ticks %= kDay;
  pc::pokew(0x40, 0x6C, uint16_t(ticks));
  pc::pokew(0x40, 0x6E, uint16_t(ticks >> 16));
  const uint64_t fraction = Clock60Fraction + chained * 0x4BA8u;
  Clock60Fraction = uint16_t(fraction);
  Clock60Count += uint32_t(3 * chained + (fraction >> 16));
  return true;
}

// Whether display memory answers at seg: a byte inverted reads back so.
bool VideoMemoryAt(uint16_t seg) {
  const uint8_t inverted = uint8_t(~pc::peekb(seg, 0));
  pc::pokeb(seg, 0, inverted);
  return pc::peekb(seg, 0) == inverted;
}

void SetEquipmentVideo(uint8_t bits) {
  const uint8_t equipment = pc::peekb(0x40, 0x10);
  pc::pokeb(0x40, 0x10, uint8_t((equipment & ~0x30) | (bits << 4)));
}

// Interrupt 10h: a mode change selects the adapter that the mode needs.
void VideoHook(pc::Regs& r) {
  if (r.ah() == 0x00) {
    const uint8_t asked = r.al() & 0x7F;
    uint8_t mode = asked;
    bool found = false;
    // With neither adapter answering, the request passes unchanged rather
    // than alternating between the two tests for ever.
    for (int test = 0; test < 3 && !found; ++test) {
      if (mode == 7) {
        found = VideoMemoryAt(0xB000);
        if (found)
          SetEquipmentVideo(3);
        else
          mode = 2;
      } else {
        found = VideoMemoryAt(0xB800);
        if (found)
          SetEquipmentVideo(2);
        else
          mode = 7;
      }
    }
    r.set_al(uint8_t((r.al() & 0x80) | (found ? mode : asked)));
  }
  pc::chain(hooks.saved_vector[1], r);
}

// Puts the machine back as it was found: vectors, timer rate, video mode,
// sound chip and speaker.
void RestoreMachine() {
  pc::cli();
  pc::set_quiet_ticks(nullptr);
  for (int i = 0; i < 4; ++i) dos_setvect(kHooked[i], hooks.saved_vector[i]);
  ProgramTimer0(0);
  pc::Regs mode;
  mode.ax = hooks.saved_video_mode;
  pc::intr(kVideoVector, mode);
  for (const uint8_t silence : {uint8_t(0x9F), uint8_t(0xBF), uint8_t(0xDF), uint8_t(0xFF)})
    pc::outp(0xC0, silence);
  pc::outp(0x61, hooks.saved_port61);
  pc::sti();
}

// Interrupt 21h: the command interpreter's first call after the program
// has ended restores the machine, however the program ended.
void SystemHook(pc::Regs& r) {
  const pc::FarPtr next = hooks.saved_vector[3];
  if (CommandSeg != 0 && r.cs == CommandSeg) RestoreMachine();
  pc::chain(next, r);
}

}  // namespace

// Loaded by ResetHooks(), the program's first act.
TickFn TickRoutine;
uint16_t TimerDivisor;
uint16_t CommandSeg;
uint32_t Clock60Count;
uint16_t Clock60Fraction;

uint16_t FindCommandSeg(uint16_t psp) {
  // A chain of prefixes that loops without reaching its end gives 0.
  for (int depth = 0; depth < 64; ++depth) {
    const uint16_t parent = pc::peekw(psp, 0x16);
    if (parent == 0 || parent == pc::peekw(psp, 0x14)) return parent;
    psp = parent;
  }
  return 0;
}

void InstallHooks() {
  for (int i = 0; i < 4; ++i) hooks.saved_vector[i] = dos_getvect(kHooked[i]);
  pc::cli();
  dos_setvect(kTimerVector, pc::code_address(TimerHook));
  dos_setvect(kVideoVector, pc::code_address(VideoHook));
  dos_setvect(kTickVector, pc::code_address(TickHook));
  dos_setvect(kSystemVector, pc::code_address(SystemHook));
  pc::set_quiet_ticks(QuietTicks);
  pc::sti();
  hooks.saved_port61 = pc::inp(0x61);
  pc::Regs r;
  r.ax = 0x0F00;
  pc::intr(kVideoVector, r);
  hooks.saved_video_mode = r.al();
}

void ResetHooks() {
  hooks = HookState{};
  TickRoutine = NoTick;
  TimerDivisor = 0;
  CommandSeg = 0;
  Clock60Count = 0;
  Clock60Fraction = 0;
}

// The SN76489 sound chip of the PCjr and Tandy 1000 at port 0xC0, and the
// sound state that front-ends read.
#include "pc/internal.h"

namespace pc::detail {

// Latch bytes pick a register and set its low bits; data bytes set the upper
// bits of the last latched register.
void sound_chip_write(uint8_t v) {
  SoundChipState& c = machine.sound_chip;
  if (v & 0x80) {
    c.latch = v;
    const int channel = (v >> 5) & 3;
    if (v & 0x10)
      c.attenuation[channel] = v & 0x0F;
    else if (channel < 3)
      c.tone[channel] = uint16_t((c.tone[channel] & 0x3F0) | (v & 0x0F));
    return;
  }
  const int channel = (c.latch >> 5) & 3;
  if (c.latch & 0x10)
    c.attenuation[channel] = v & 0x0F;
  else if (channel < 3)
    c.tone[channel] = uint16_t((c.tone[channel] & 0x00F) | ((v & 0x3F) << 4));
}

SoundState sound_state() {
  SoundState s{};
  s.timer2_divisor = machine.timer.ch2.divisor;
  s.port61 = machine.port61;
  for (int i = 0; i < 4; ++i) s.sn_attenuation[i] = machine.sound_chip.attenuation[i];
  for (int i = 0; i < 3; ++i) s.sn_tone[i] = machine.sound_chip.tone[i];
  return s;
}

}  // namespace pc::detail

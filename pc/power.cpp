// The machine's state as a whole: power-on puts every device, the BIOS data
// area, ROM bytes, vectors and DOS as they are just after boot, and the
// host reads the hardware back from it.
#include "pc/internal.h"

namespace pc::detail {

MachineState machine;

}  // namespace pc::detail

namespace pc {

using namespace detail;

void power_on(const Config& config) {
  lockstep_power_on(config);
  files_reset_handles();  // gives the host's file descriptors back
  machine = MachineState{};
  memory_power_on();
  bios_power_on(config);
  timer_power_on();
  keyboard_power_on();
  video_power_on();
  dos_power_on(config);
  sound_power_on();
}

HardwareState hardware() {
  HardwareState h{};
  const VideoState v = video_state();
  h.video_mode = v.mode;
  h.text_columns = v.columns;
  h.background = v.background;
  h.palette = v.palette;
  h.timer0_divisor = timer0_divisor();
  const SoundState s = sound_state();
  h.timer2_divisor = s.timer2_divisor;
  h.port61 = s.port61;
  for (int i = 0; i < 4; ++i) h.sn_attenuation[i] = s.sn_attenuation[i];
  for (int i = 0; i < 3; ++i) h.sn_tone[i] = s.sn_tone[i];
  for (int n = 0; n < 256; ++n) h.vector[n] = get_vector(uint8_t(n));
  h.cursor_column = peekb(kBiosDataSeg, 0x50);
  h.cursor_row = peekb(kBiosDataSeg, 0x51);
  return h;
}

}  // namespace pc

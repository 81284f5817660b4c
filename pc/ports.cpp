// The I/O port dispatch: which device answers at which port.
#include "pc/internal.h"

namespace pc {

using namespace detail;

uint8_t inp(uint16_t port) {
  switch (port) {
    case 0x21:
      return pic_mask();
    case 0x61:
      return machine.port61;
    default:
      return 0xFF;  // nothing answers
  }
}

void outp(uint16_t port, uint8_t value) {
  switch (port) {
    case 0x20:
      pic_command(value);
      return;
    case 0x21:
      pic_set_mask(value);
      return;
    case 0x40:
      timer_count(0, value);
      return;
    case 0x42: {
      // Renders the time already passed with the old count, before the write changes the wave.
      sound_catch_up();
      // Read before timer_count() takes the byte; the speaker restarts only after a high byte,
      // with the divisor as timer_count() left it.
      const bool high_byte = machine.timer.ch2.want_high;
      timer_count(2, value);
      if (high_byte) speaker_timer_changed(false);
      return;
    }
    case 0x43:
      sound_catch_up();
      timer_control(value);
      // The top two bits pick the channel: 0xB6 >> 6 is 2, the speaker's.
      if ((value >> 6) == 2) speaker_timer_changed(true);
      return;
    // port61_write() catches the sound up itself.
    case 0x61:
      port61_write(value);
      return;
    case 0xC0:
      sound_chip_write(value);
      return;
    default:
      return;  // nothing listens
  }
}

}  // namespace pc

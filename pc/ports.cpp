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
    case 0x42:
      timer_count(2, value);
      return;
    case 0x43:
      timer_control(value);
      return;
    case 0x61:
      machine.port61 = value;
      return;
    case 0xC0:
      sound_chip_write(value);
      return;
    default:
      return;  // nothing listens
  }
}

}  // namespace pc

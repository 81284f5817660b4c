#include "machine/keyboard.h"

#include "files/errors.h"
#include "machine/clock.h"
#include "machine/keys.h"
#include "machine/music.h"
#include "pc/pc.h"

int keyready() {
  pc::Regs r;
  r.ax = 0x0100;
  pc::intr(0x16, r);
  if (!r.zero) MusicSeeKey();
  return r.zero ? 0 : 1;
}

uint16_t keyread() {
  // The music sees the key before it is taken: a wait here ends with the
  // key in the buffer, not yet read.
  while (!keyready()) pc::hlt_for_key();
  pc::Regs r;
  r.ax = 0x0000;
  pc::intr(0x16, r);
  if (r.ax == 0) {
    // Ctrl-Break: DOS checks for it here and may end the program.
    pc::Regs status;
    status.ax = 0x0B00;
    pc::intr(0x21, status);
  }
  return r.ax;
}

void keyflushwait() {
  while (keyready()) keyread();
  keyread();
}

uint16_t keywaittimed(uint32_t* timeout) {
  uint32_t start = 0;
  clockget(&start);
  const uint32_t deadline = start + *timeout;
  for (;;) {
    uint32_t now = 0;
    if (keyready()) {
      LastError = 0;
      clockget(&now);
      const uint32_t passed = now - start;
      *timeout = passed < *timeout ? *timeout - passed : 0;
      return keyread();
    }
    clockget(&now);
    // Reached or passed, over all 32 bits of the clock.
    if (int32_t(now - deadline) >= 0) {
      LastError = kErrTimeout;
      *timeout = 0;
      return kKeyTimedOut;
    }
    pc::hlt();
  }
}

uint16_t keywait(uint16_t timeout) {
  uint32_t cell = timeout;
  return keywaittimed(&cell);
}

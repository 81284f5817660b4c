#include "machine/exit.h"

#include "machine/dos.h"
#include "machine/runtime.h"
#include "pc/pc.h"

void progexit(int status) {
  if (void (*hook)() = AtProgramExit) {
    AtProgramExit = nullptr;
    hook();
  }
  RuntimeCleanup();
  pc::Regs r;
  if (status == 0) {
    // The program segment prefix starts with INT 20h: ending without a status.
    pc::intr(0x20, r);
  } else if (dos_version_major() >= 2) {
    r.ax = uint16_t(0x4C00 | (status & 0xFF));
    pc::intr(0x21, r);
  } else {
    pc::intr(0x23, r);
  }
  // DOS does not come back; should it, the program stops here.
  for (;;) pc::hlt();
}

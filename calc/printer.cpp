// Printing through the BIOS printer service. A character counts as taken
// only when the status says selected and nothing else; the Tandy 1000's
// status is not trusted and every send counts as done there.
#include "calc/printer.h"

#include <cstdint>

#include "calc/calcwin.h"
#include "calc/solver.h"
#include "files/errors.h"
#include "machine/detect.h"
#include "pc/pc.h"
#include "screen/windows.h"

namespace {
constexpr uint8_t kStatusSelected = 0x10;
}  // namespace

int prchar(char c) {
  pc::Regs r;
  r.ax = uint16_t(0x0000 | uint8_t(c));
  r.dx = 0;
  pc::intr(0x17, r);
  if (MachineType[0] == 'T' || r.ah() == kStatusSelected) {
    LastError = 0;
    return 0;
  }
  LastError = kErrSyser;
  return -kErrSyser;
}

int prtext(const char* text) {
  while (*text != '\0' && LastError == 0) prchar(*text++);
  return LastError == 0 ? 0 : -LastError;
}

void ShowPrinterNotReady() {
  txputs(CalcTitleWindow, "  Printer Not Ready", 2);
  RecordShown(kShownMessage, "  Printer Not Ready");
}

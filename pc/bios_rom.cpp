// The BIOS's power-on work: ROM identification bytes, the BIOS data area's
// equipment and memory words, the default vectors, and the printer service.
#include <cstring>

#include "pc/host_files.h"
#include "pc/internal.h"

namespace pc::detail {

namespace {

// Printer services on the first port: 00h print, 01h initialise, 02h status.
// The printer is on line when the host names a file for its paper: each
// character is appended there as it is printed. Status 0x10 is "selected",
// no error; off line, the port reports time-out and I/O error.
void bios_int17(Regs& r) {
  constexpr uint8_t kSelected = 0x10;
  constexpr uint8_t kOffLine = 0x09;
  if (r.dx != 0 || machine.printer_file.empty()) {
    if (r.ah() <= 0x02) r.set_ah(kOffLine);
    return;
  }
  if (r.ah() == 0x00) {
    r.set_ah(host_append(machine.printer_file, r.al()) ? kSelected : kOffLine);
    return;
  }
  if (r.ah() <= 0x02) r.set_ah(kSelected);
}

// The model byte at F000:FFFE for each machine.
uint8_t model_byte(Model m) {
  switch (m) {
    case Model::PC:
    case Model::Tandy:
      return 0xFF;
    case Model::XT:
    case Model::Compaq:
      return 0xFE;
    case Model::PCjr:
      return 0xFD;
    case Model::AT:
      return 0xFC;
  }
  return 0xFF;
}

}  // namespace

void bios_power_on(const Config& config) {
  rom_poke(0xFFFFE, model_byte(config.model));
  if (config.model == Model::Compaq) {
    const char* name = "COMPAQ";
    for (uint32_t i = 0; i < std::strlen(name); ++i) rom_poke(0xFFFEA + i, uint8_t(name[i]));
  }
  if (config.model == Model::Tandy) rom_poke(0xFC000, 0x21);

  // Every vector starts at an IRET in ROM; devices install their own.
  for (int n = 0; n < 256; ++n) set_vector(uint8_t(n), FarPtr{kBiosSeg, 0xFF53});

  int floppies = config.floppies < 1 ? 1 : config.floppies > 4 ? 4 : config.floppies;
  uint16_t equipment = uint16_t(0x0001 | (0b10 << 4) | ((floppies - 1) << 6));
  pokew(kBiosDataSeg, 0x10, equipment);
  pokew(kBiosDataSeg, 0x13, 640);

  machine.printer_file = config.printer_file;
  set_vector(0x17, register_routine(kBiosSeg, bios_int17));
}

}  // namespace pc::detail

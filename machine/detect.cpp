#include "machine/detect.h"

#include <cstring>

#include "machine/dataseg.h"
#include "machine/dos.h"
#include "pc/pc.h"
#include "screen/windows.h"

// Loaded by ResetDetect().
char MachineType[2];
int16_t FloppyCount;
int16_t ScreenColumns;

namespace {

constexpr int kMessageLength = 38;
constexpr int kDriveLetterAt = 15;
char error_message[kMessageLength + 1] = "Error on drive A: press ENTER to retry";

bool RomSays(uint16_t seg, uint16_t off, const char* text) {
  for (int i = 0; text[i] != '\0'; ++i)
    if (pc::peekb(seg, uint16_t(off + i)) != uint8_t(text[i])) return false;
  return true;
}

void SetType(const char* two) {
  MachineType[0] = two[0];
  MachineType[1] = two[1];
}

void SetCursorRow24() {
  pc::Regs r;
  r.ax = 0x0200;
  r.dx = 24 << 8;
  pc::intr(0x10, r);
}

// Interrupt 24h: a disk error is answered by ENTER and a retry, or by Esc
// and a failed call.
constexpr uint8_t kRetry = 1;
constexpr uint8_t kFail = 3;
void CriticalErrorHandler(pc::Regs& r) {
  error_message[kDriveLetterAt] = char('A' + (r.al() & 0x1F));
  SetCursorRow24();
  for (int i = 0; i < kMessageLength; ++i) {
    pc::Regs out;
    out.ax = uint16_t(0x0E00 | uint8_t(error_message[i]));
    out.bx = 3;
    pc::intr(0x10, out);
  }
  // Keys typed before the message do not answer it.
  for (;;) {
    pc::Regs status;
    status.ax = 0x0100;
    pc::intr(0x16, status);
    if (status.zero) break;
    pc::Regs discard;
    pc::intr(0x16, discard);
  }
  // Esc gives the disk up: the system call fails and its caller goes on.
  uint8_t answer = kRetry;
  for (;;) {
    pc::Regs key;
    pc::intr(0x16, key);
    if (key.al() == 13) break;
    if (key.al() == 27) {
      answer = kFail;
      break;
    }
  }
  SetCursorRow24();
  pc::Regs blanks;
  blanks.ax = 0x0900 | ' ';
  blanks.bx = 3;
  blanks.cx = kMessageLength;
  pc::intr(0x10, blanks);
  r.set_al(answer);
}

}  // namespace

void machdetect() {
  FloppyCount = int16_t(((pc::peekb(0x40, 0x10) >> 6) & 3) + 1);
  if (RomSays(0xF000, 0xFFEA, "COMPAQ")) {
    SetType("IB");
  } else if (pc::peekb(0xFC00, 0x0000) == 0x21) {
    SetType("TD");
  } else {
    switch (pc::peekb(0xF000, 0xFFFE)) {
      case 0xFE:
        SetType("XT");
        break;
      case 0xFD:
        SetType("JR");
        break;
      case 0xFC:
        SetType("AT");
        break;
      default:
        SetType("IB");
        break;
    }
  }
  dos_setvect(0x24, pc::code_address(CriticalErrorHandler));
}

void vidmode(int m) {
  pc::Regs r;
  r.ax = uint16_t(m & 0xFF);
  pc::intr(0x10, r);
  r.ax = 0x0F00;
  pc::intr(0x10, r);
  ScreenColumns = r.ah();
  // The shapes of the codes 128 and up, where the BIOS finds them.
  const uint16_t seg = pc::data_segment();
  for (int i = 0; i < kGlyphTableBytes; ++i) {
    const int code = i / 8;
    const uint8_t row = code < kGlyphCount ? GlyphTable[code][i % 8] : 0;
    pc::pokeb(seg, uint16_t(kGlyphTableOffset + i), row);
  }
  dos_setvect(0x1F, {seg, kGlyphTableOffset});
}

void ResetDetect() {
  SetType("IB");
  FloppyCount = 1;
  ScreenColumns = 40;
  error_message[kDriveLetterAt] = 'A';
}

/*
 * Wraps interrupt 21h: each routine loads the registers, issues the call and unpacks the answer,
 * and those that can report failure take it from the carry flag. File names, paths and the output
 * of dos_write pass through one scratch area in the data segment, so each such call overwrites the
 * text of the one before. dos_write_data skips that copy and needs its bytes in the segment
 * already.
 */
#include "machine/dos.h"

#include <cstring>

#include "machine/dataseg.h"

namespace {

// Copies a text into the DOS scratch area; returns its offset there.
uint16_t scratch_text(const char* text) {
  const uint16_t seg = pc::data_segment();
  uint16_t i = 0;
  // Leaves room for the terminator: a text longer than 255 characters is cut to 255.
  for (; text[i] != '\0' && i + 1 < kDosScratchBytes; ++i)
    pc::pokeb(seg, uint16_t(kDosScratchOffset + i), uint8_t(text[i]));
  pc::pokeb(seg, uint16_t(kDosScratchOffset + i), 0);
  return kDosScratchOffset;
}

// Runs a service that takes DS:DX = a text; returns AX or -1 with *error.
int call_with_text(uint16_t ax, uint16_t cx, const char* text, int* error) {
  pc::Regs r;
  r.ax = ax;
  r.cx = cx;
  r.ds = pc::data_segment();
  r.dx = scratch_text(text);
  pc::intr(0x21, r);
  if (r.carry) {
    // On failure AX holds the error number, not a result; a caller with no use for it may pass
    // null.
    if (error) *error = r.ax;
    return -1;
  }
  return r.ax;
}

}  // namespace

// Opens name with access 0 (read), 1 (write) or 2 (both).
int dos_open(const char* name, int access, int* error) {
  return call_with_text(uint16_t(0x3D00 | (access & 3)), 0, name, error);
}

// Creates (or empties) a file for writing.
int dos_create(const char* name, int* error) {
  return call_with_text(0x3C00, 0, name, error);
}

int dos_close(int handle) {
  pc::Regs r;
  r.ax = 0x3E00;
  r.bx = uint16_t(handle);
  pc::intr(0x21, r);
  return r.carry ? -1 : 0;
}

// Writes length bytes, in pieces that fit the scratch area.
int dos_write(int handle, const char* text, int length) {
  const uint16_t seg = pc::data_segment();
  int written = 0;
  // 600 bytes go out as pieces of 256, 256 and 88.
  while (written < length) {
    int piece = length - written;
    if (piece > kDosScratchBytes) piece = kDosScratchBytes;
    for (int i = 0; i < piece; ++i)
      pc::pokeb(seg, uint16_t(kDosScratchOffset + i), uint8_t(text[written + i]));
    pc::Regs r;
    r.ax = 0x4000;
    r.bx = uint16_t(handle);
    r.cx = uint16_t(piece);
    r.ds = seg;
    r.dx = kDosScratchOffset;
    pc::intr(0x21, r);
    // The result is -1 even when earlier pieces have reached the file.
    if (r.carry) return -1;
    written += r.ax;
    // DOS reports a full disk by a short count without carry. Stopping here returns the smaller
    // total and keeps a count of 0 from looping for ever.
    if (r.ax < piece) break;
  }
  return written;
}

int dos_version_major() {
  pc::Regs r;
  r.ax = 0x3000;
  pc::intr(0x21, r);
  return r.al();
}

pc::FarPtr dos_getvect(uint8_t vector) {
  pc::Regs r;
  r.ax = uint16_t(0x3500 | vector);
  pc::intr(0x21, r);
  return {r.es, r.bx};
}

void dos_setvect(uint8_t vector, pc::FarPtr target) {
  pc::Regs r;
  r.ax = uint16_t(0x2500 | vector);
  r.ds = target.seg;
  r.dx = target.off;
  pc::intr(0x21, r);
}

int dos_select_drive(int drive) {
  pc::Regs r;
  r.ax = 0x0E00;
  r.dx = uint16_t(drive & 0xFF);
  pc::intr(0x21, r);
  return 0;
}

int dos_chdir(const char* path) {
  int error = 0;
  // Turns the handle-or-minus-one convention round: success becomes 0, failure the error number.
  return call_with_text(0x3B00, 0, path, &error) < 0 ? error : 0;
}

int dos_current_drive() {
  pc::Regs r;
  r.ax = 0x1900;
  pc::intr(0x21, r);
  return r.al();
}

int dos_seek_end(int handle) {
  pc::Regs r;
  // AL = 2 measures from the end of the file; the new position that DOS returns is dropped.
  r.ax = 0x4202;
  r.bx = uint16_t(handle);
  pc::intr(0x21, r);
  return r.carry ? r.ax : 0;
}

int dos_write_data(int handle, uint16_t offset, uint16_t count) {
  pc::Regs r;
  r.ax = 0x4000;
  r.bx = uint16_t(handle);
  r.cx = count;
  r.ds = pc::data_segment();
  r.dx = offset;
  pc::intr(0x21, r);
  // There is no second try: a short write shows only as a result below count.
  return r.carry ? -1 : r.ax;
}

void dos_get_date(int* year, int* month, int* day) {
  pc::Regs r;
  r.ax = 0x2A00;
  pc::intr(0x21, r);
  *year = r.cx;
  *month = r.dh();
  *day = r.dl();
}

void dos_get_time(int* hour, int* minute, int* second) {
  pc::Regs r;
  r.ax = 0x2C00;
  pc::intr(0x21, r);
  *hour = r.ch();
  *minute = r.cl();
  *second = r.dh();
}

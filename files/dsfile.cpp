// The file layer over the system's handle services.
#include "files/dsfile.h"

#include <cstring>

#include "files/datadir.h"
#include "files/errors.h"
#include "machine/dataseg.h"
#include "machine/dos.h"
#include "machine/strings.h"
#include "pc/pc.h"

namespace {

constexpr int kSystemPathNotFound = 3;

// A name that stays inside DataDir: not empty, no separator or drive, not
// "." or "..". Names come from data files, so none may lead elsewhere.
bool PlainName(const char* name) {
  if (name == nullptr || *name == '\0') return false;
  if (std::strpbrk(name, "\\/:") != nullptr) return false;
  return std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

// The system's access value for a mode text; a mode naming neither reading
// nor writing reads.
int Access(const char* mode) {
  const bool reads = mode != nullptr && std::strchr(mode, 'r') != nullptr;
  const bool writes = mode != nullptr && std::strchr(mode, 'w') != nullptr;
  return writes ? (reads ? 2 : 1) : 0;
}

// Makes a system call; 0, or the system's error number.
int SystemCall(pc::Regs& r) {
  pc::intr(0x21, r);
  return r.carry ? r.ax : 0;
}

// Records a failure and shows it on row 24.
void Report(int system_error, const char* where) {
  LastError = errmap(system_error);
  errshow(LastError, where);
}

// Moves the file pointer; 0, or the system's error number. *position
// receives the new position.
int Seek(int handle, uint32_t offset, int origin, uint32_t* position) {
  pc::Regs r;
  r.ax = uint16_t(0x4200 | (origin & 0xFF));
  r.bx = uint16_t(handle);
  r.cx = uint16_t(offset >> 16);
  r.dx = uint16_t(offset);
  const int error = SystemCall(r);
  if (error == 0) *position = uint32_t(r.dx) << 16 | r.ax;
  return error;
}

}  // namespace

int dsopen(const char* name, const char* mode) {
  dos_select_drive(upcase(DataDir[0]) - 'A');
  int error = dos_chdir(DataDir);
  if (error == 0 && !PlainName(name)) error = kSystemPathNotFound;
  if (error == 0) {
    const int handle = dos_open(name, Access(mode), &error);
    if (handle >= 0) {
      LastError = 0;
      return handle;
    }
  }
  LastError = errmap(error);
  if (LastError != kErrNotFound) errshow(LastError, "(dsopen)");
  return 0;
}

int dsread(int handle, uint16_t buffer, uint16_t count) {
  // The system would wrap round the segment; the read stops at its end.
  const uint32_t room = 0x10000u - buffer;
  pc::Regs r;
  r.ax = 0x3F00;
  r.bx = uint16_t(handle);
  r.cx = uint16_t(count < room ? count : room);
  r.ds = pc::data_segment();
  r.dx = buffer;
  if (const int error = SystemCall(r)) {
    Report(error, "(dsread)");
    return -1;
  }
  LastError = 0;
  return r.ax;
}

int dsreadhost(int handle, char* buffer, int count) {
  int done = 0;
  while (done < count) {
    const int piece = count - done < kDosScratchBytes ? count - done : kDosScratchBytes;
    const int got = dsread(handle, kDosScratchOffset, uint16_t(piece));
    if (got < 0) return -1;
    std::memcpy(buffer + done, pc::ram(pc::data_segment(), kDosScratchOffset, size_t(got)),
                size_t(got));
    done += got;
    if (got < piece) break;
  }
  return done;
}

int dslseek(int handle, const uint32_t* offset, int origin) {
  uint32_t position = 0;
  if (const int error = Seek(handle, *offset, origin, &position)) {
    Report(error, "(dslseek)");
    return -1;
  }
  LastError = 0;
  return 0;
}

int dslocate(int handle, uint32_t* position) {
  uint32_t now = 0;
  if (const int error = Seek(handle, 0, 1, &now)) {
    Report(error, "(dslocate)");
    return -1;
  }
  *position = now;
  LastError = 0;
  return 0;
}

int dsclose(int handle) {
  pc::Regs r;
  r.ax = 0x3E00;
  r.bx = uint16_t(handle);
  if (const int error = SystemCall(r)) {
    Report(error, "(dsclose)");
    return 0;
  }
  LastError = 0;
  return 0;
}

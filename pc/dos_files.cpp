// DOS's file handles: opening, reading, writing, moving and duplicating
// files in the host folders that dos_paths.cpp resolves, and the devices.
#include <algorithm>
#include <vector>

#include "pc/dos_paths.h"
#include "pc/host_files.h"
#include "pc/internal.h"

namespace pc::detail {

namespace {

constexpr uint32_t kMaxFileSize = 32u << 20;  // the largest disk of the day

using Kind = FileKind;

FilesState& fs = machine.files;
OpenFile (&files)[kOpenFiles] = fs.files;
int (&handles)[kHandles] = fs.handles;

// The device a file name stands for in any folder, or Kind::Free.
Kind device_of(const std::string& name) {
  std::string base = name.substr(0, name.find('.'));
  if (base == "CON") return Kind::Con;
  if (base == "AUX") return Kind::Aux;
  if (base == "PRN") return Kind::Prn;
  if (base == "NUL") return Kind::Nul;
  return Kind::Free;
}

// Releases one reference to an open file.
void release(int f) {
  if (f < 0 || f >= kOpenFiles || files[f].kind == Kind::Free) return;
  if (--files[f].refs > 0) return;
  if (files[f].kind == Kind::Host && files[f].fd >= 0) host_close(files[f].fd);
  files[f] = OpenFile{};
}

int free_handle() {
  for (int h = 0; h < kHandles; ++h)
    if (handles[h] < 0) return h;
  return -1;
}

int free_file() {
  for (int f = 0; f < kOpenFiles; ++f)
    if (files[f].kind == Kind::Free) return f;
  return -1;
}

// The open file behind a handle, or -1.
int file_of(uint16_t h) {
  return h < kHandles ? handles[h] : -1;
}

// Gives a new handle to an opened file; AX = the handle.
void hand_out(Regs& r, Kind kind, int fd, uint8_t access) {
  int h = free_handle();
  int f = free_file();
  if (h < 0 || f < 0) {
    if (fd >= 0) host_close(fd);
    dos_fail(r, kTooManyFiles);
    return;
  }
  files[f] = {kind, fd, access, 0, 1};
  handles[h] = f;
  r.ax = uint16_t(h);
}

uint16_t dos_error(HostError error) {
  return error == HostError::Denied ? kAccessDenied : kFileNotFound;
}

constexpr HostAccess kAccess[3] = {HostAccess::Read, HostAccess::Write, HostAccess::ReadWrite};

// The session record, E:\SESSION.REC: its host file is made when first
// opened and never emptied by an open, since a record is only added to.
void open_record(Regs& r, const DosPath& p, bool create, uint8_t access) {
  if (p.names.size() != 1 || p.names[0] != kRecordName) {
    return dos_fail(r, create ? kAccessDenied : kFileNotFound);
  }
  HostError error;
  const int fd = host_open(fs.record_file, kAccess[access], true, false, error);
  if (fd < 0) return dos_fail(r, dos_error(error));
  hand_out(r, Kind::Host, fd, access);
}

// 3Ch create and 3Dh open: DS:DX = name, AL = access for opening.
void open_file(Regs& r, bool create) {
  uint8_t access = create ? 2 : uint8_t(r.al() & 0x07);
  std::string text;
  DosPath p;
  uint16_t err = 0;
  if (access > 2) err = kInvalidAccess;
  if (!err && !read_path(r.ds, r.dx, text)) err = kPathNotFound;
  if (!err) err = parse_path(text, true, p);
  if (!err && p.names.empty()) err = kFileNotFound;
  if (!err && free_handle() < 0) err = kTooManyFiles;
  if (!err && !await_drive(p.drive, create)) err = kNotReady;
  if (!err && p.drive == kRecordDrive) return open_record(r, p, create, access);
  HostFolder where;
  if (!err) err = host_folder(p, p.names.size() - 1, where);
  if (err) return dos_fail(r, err);
  const std::string& folder = where.folder;
  const std::string& name = p.names.back();
  Kind device = device_of(name);
  if (device != Kind::Free) {
    hand_out(r, device, -1, access);
    return;
  }
  if (folder.empty()) {  // a directory that holds nothing but mounts
    return dos_fail(r, create ? kAccessDenied : kFileNotFound);
  }
  std::string entry = find_entry(folder, name);
  std::string host = folder + "/" + (entry.empty() ? name : entry);
  if (!entry.empty() && !create && access == 0) {
    // Reading: opened without following a link or waiting on a device, and
    // checked on the handle, so that a plain file costs only its open. A
    // link takes the checks below.
    HostError error;
    const int fd = host_open(host, HostAccess::ReadPlain, false, false, error);
    if (fd >= 0) return hand_out(r, Kind::Host, fd, access);
    if (error != HostError::Link) return dos_fail(r, dos_error(error));
  }
  if (!entry.empty() && !entry_inside(where.root, host)) return dos_fail(r, kFileNotFound);
  if ((create || access != 0) && !where.writable) return dos_fail(r, kAccessDenied);
  if (!entry.empty() && !is_file(host)) {
    return dos_fail(r, kAccessDenied);
  }
  if (entry.empty() && !create) {
    return dos_fail(r, kFileNotFound);
  }
  HostError error;
  const int fd = host_open(host, kAccess[access], create, create, error);
  if (fd < 0) return dos_fail(r, dos_error(error));
  if (create && entry.empty()) forget_folder_listings();
  hand_out(r, Kind::Host, fd, access);
}

// Reads a line of keys for a console read.
uint16_t console_read(uint16_t seg, uint16_t off, uint16_t count) {
  uint16_t n = 0;
  while (n < count) {
    Regs k;
    intr(0x16, k);
    uint8_t c = k.al();
    pokeb(seg, uint16_t(off + n++), c);
    console_write(&c, 1);
    if (c == '\r') {
      if (n < count) pokeb(seg, uint16_t(off + n++), '\n');
      uint8_t lf = '\n';
      console_write(&lf, 1);
      break;
    }
  }
  return n;
}

// 3Fh read: BX handle, CX count, DS:DX buffer.
void read_file(Regs& r) {
  int f = file_of(r.bx);
  if (f < 0) return dos_fail(r, kInvalidHandle);
  OpenFile& o = files[f];
  if (o.access == 1) return dos_fail(r, kAccessDenied);
  if (o.kind == Kind::Con) {
    r.ax = console_read(r.ds, r.dx, r.cx);
    return;
  }
  if (o.kind != Kind::Host) {
    r.ax = 0;
    return;
  }
  // Straight into memory where the buffer is all RAM; else byte by byte,
  // as a buffer that wraps its segment or runs into ROM takes them.
  int64_t got = 0;
  if (uint8_t* to = ram(r.ds, r.dx, r.cx); to != nullptr && r.cx != 0) {
    got = host_read_at(o.fd, to, r.cx, o.pos);
  } else if (r.cx != 0) {
    std::vector<uint8_t> buf(r.cx);
    got = host_read_at(o.fd, buf.data(), buf.size(), o.pos);
    for (int64_t i = 0; i < got; ++i) pokeb(r.ds, uint16_t(r.dx + i), buf[size_t(i)]);
  }
  if (got < 0) got = 0;
  o.pos += uint32_t(got);
  r.ax = uint16_t(got);
}

// 40h write: BX handle, CX count, DS:DX data; a count of 0 sets the file's
// length to the file pointer.
void write_file(Regs& r) {
  int f = file_of(r.bx);
  if (f < 0) return dos_fail(r, kInvalidHandle);
  OpenFile& o = files[f];
  if (o.access == 0) return dos_fail(r, kAccessDenied);
  std::vector<uint8_t> buf(r.cx);
  for (size_t i = 0; i < buf.size(); ++i) buf[i] = peekb(r.ds, uint16_t(r.dx + i));
  if (o.kind == Kind::Con) console_write(buf.data(), buf.size());
  if (o.kind != Kind::Host) {
    r.ax = r.cx;
    return;
  }
  if (o.pos > kMaxFileSize) {  // the disk is full there
    r.ax = 0;
    return;
  }
  size_t room = std::min<size_t>(buf.size(), kMaxFileSize - o.pos);
  if (buf.empty()) {
    if (!host_truncate(o.fd, o.pos)) return dos_fail(r, kAccessDenied);
    r.ax = 0;
    return;
  }
  const int64_t put = host_write_at(o.fd, buf.data(), room, o.pos);
  if (put < 0) return dos_fail(r, kAccessDenied);
  o.pos += uint32_t(put);
  r.ax = uint16_t(put);
}

// 42h move file pointer: BX handle, AL origin, CX:DX offset; DX:AX result.
void seek_file(Regs& r) {
  int f = file_of(r.bx);
  if (f < 0) return dos_fail(r, kInvalidHandle);
  if (r.al() > 2) return dos_fail(r, 1);
  OpenFile& o = files[f];
  int32_t offset = int32_t(uint32_t(r.cx) << 16 | r.dx);
  int64_t base = 0;
  if (r.al() == 1) base = o.pos;
  if (r.al() == 2 && o.kind == Kind::Host) base = std::max<int64_t>(host_size(o.fd), 0);
  o.pos = o.kind == Kind::Host ? uint32_t(base + offset) : 0;  // wraps as DOS's does
  r.ax = uint16_t(o.pos);
  r.dx = uint16_t(o.pos >> 16);
}

// 45h dup (BX) and 46h force dup (BX onto CX).
void duplicate(Regs& r, bool force) {
  int f = file_of(r.bx);
  if (f < 0 || (force && r.cx >= kHandles)) return dos_fail(r, kInvalidHandle);
  int h = force ? int(r.cx) : free_handle();
  if (h < 0) return dos_fail(r, kTooManyFiles);
  if (h == int(r.bx)) return;
  release(handles[h]);
  handles[h] = f;
  ++files[f].refs;
  if (!force) r.ax = uint16_t(h);
}

}  // namespace

void files_reset_handles() {
  for (int f = 0; f < kOpenFiles; ++f) {
    if (files[f].kind == Kind::Host && files[f].fd >= 0) host_close(files[f].fd);
    files[f] = OpenFile{};
  }
  files[0] = {Kind::Con, -1, 2, 0, 3};
  files[1] = {Kind::Aux, -1, 2, 0, 1};
  files[2] = {Kind::Prn, -1, 1, 0, 1};
  for (int& h : handles) h = -1;
  handles[0] = handles[1] = handles[2] = 0;
  handles[3] = 1;
  handles[4] = 2;
}

void files_close_program() {
  files_reset_handles();
}

bool files_service(Regs& r) {
  switch (r.ah()) {
    case 0x3B:
      change_directory(r);
      return true;
    case 0x3C:
      open_file(r, true);
      return true;
    case 0x3D:
      open_file(r, false);
      return true;
    case 0x3E: {
      int f = file_of(r.bx);
      if (f < 0) return dos_fail(r, kInvalidHandle), true;
      release(f);
      handles[r.bx] = -1;
      return true;
    }
    case 0x3F:
      read_file(r);
      return true;
    case 0x40:
      write_file(r);
      return true;
    case 0x42:
      seek_file(r);
      return true;
    case 0x45:
      duplicate(r, false);
      return true;
    case 0x46:
      duplicate(r, true);
      return true;
    default:
      return false;
  }
}

}  // namespace pc::detail

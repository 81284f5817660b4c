// DOS's drives, directories and file handles, kept in host folders: DOS
// paths are checked and resolved here, and never reach outside the folder
// behind their drive or mount.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "pc/internal.h"

namespace pc::detail {

namespace {

constexpr int kMaxPath = 128;                 // longest path text read from memory
constexpr uint32_t kMaxFileSize = 32u << 20;  // the largest disk of the day

using Kind = FileKind;

FilesState& fs = machine.files;
OpenFile (&files)[kOpenFiles] = fs.files;
int (&handles)[kHandles] = fs.handles;
std::vector<std::string> (&cwd)[kDriveCount] = fs.cwd;
std::vector<Mount>& mounts = fs.mounts;

enum : uint16_t {
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyFiles = 4,
  kAccessDenied = 5,
  kInvalidHandle = 6,
  kInvalidAccess = 12,
  kInvalidDrive = 15,
  kNotReady = 21,
};

// A checked DOS path: its drive and its names, upper case, "." and ".."
// already applied.
struct DosPath {
  int drive;
  std::vector<std::string> names;
};

char upper(char c) {
  return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

// Whether a name is a valid 8.3 DOS name (already upper case).
bool valid_name(const std::string& n) {
  static const std::string forbidden = "\"*+,/:;<=>?[\\]|";
  size_t dot = n.find('.');
  std::string base = n.substr(0, dot);
  std::string ext = dot == std::string::npos ? "" : n.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  if (ext.find('.') != std::string::npos) return false;
  for (char c : base + ext) {
    unsigned char u = uint8_t(c);
    if (u <= 0x20 || u == 0x7F || forbidden.find(c) != std::string::npos) return false;
  }
  return true;
}

// Reads a NUL-terminated path from emulated memory; false when too long.
bool read_path(uint16_t seg, uint16_t off, std::string& out) {
  out.clear();
  for (int i = 0; i < kMaxPath; ++i) {
    uint8_t c = peekb(seg, uint16_t(off + i));
    if (c == 0) return true;
    out.push_back(char(c));
  }
  return false;
}

// Checks a DOS path and makes it absolute. Returns 0 or a DOS error number;
// a bad last name is "file not found" when last_is_file, else "path not found".
uint16_t parse_path(const std::string& text, bool last_is_file, DosPath& out) {
  std::string rest = text;
  out.drive = fs.current_drive;
  if (rest.size() >= 2 && rest[1] == ':') {
    char d = upper(rest[0]);
    if (d < 'A' || d >= 'A' + kDriveCount) return kInvalidDrive;
    out.drive = d - 'A';
    rest = rest.substr(2);
  }
  bool absolute = !rest.empty() && (rest[0] == '\\' || rest[0] == '/');
  out.names = absolute ? std::vector<std::string>{} : cwd[out.drive];
  std::vector<std::string> parts;
  std::string part;
  for (char c : rest + "\\") {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part.push_back(upper(c));
    }
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& p = parts[i];
    if (p == ".") continue;
    if (p == "..") {
      if (out.names.empty()) return kPathNotFound;  // nothing above the root
      out.names.pop_back();
      continue;
    }
    if (!valid_name(p))
      return (last_is_file && i + 1 == parts.size()) ? kFileNotFound : kPathNotFound;
    out.names.push_back(p);
  }
  return 0;
}

bool is_directory(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_file(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The host entry of a folder whose name matches a DOS name regardless of
// case (the first in sorted order when several do); "" when none.
std::string find_entry(const std::string& folder, const std::string& name) {
  DIR* d = opendir(folder.c_str());
  if (d == nullptr) return "";
  std::string best;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    std::string u = n;
    for (char& c : u) c = upper(c);
    if (u == name && (best.empty() || n < best)) best = n;
  }
  closedir(d);
  return best;
}

// The host folder of the disk in a drive, or "" when it holds none.
std::string disk_folder(int drive) {
  const int n = fs.inserted[drive];
  return n < 0 ? "" : fs.disks[drive][size_t(n)];
}

constexpr int kRecordDrive = 4;  // E:, which holds the session record alone
const char kRecordName[] = "SESSION.REC";

// Whether a drive has a disk: a host folder or a mount.
bool drive_ready(int drive) {
  if (drive == kRecordDrive && !fs.record_file.empty()) return true;
  const std::string folder = disk_folder(drive);
  if (!folder.empty() && is_directory(folder)) return true;
  for (const Mount& m : mounts)
    if (m.drive == drive) return true;
  return false;
}

// Whether a host path, links resolved, lies inside the root folder: a link
// that leads out of its disk or mount finds nothing.
bool inside(const std::string& root, const std::string& path) {
  char* real_root = realpath(root.c_str(), nullptr);
  char* real_path = realpath(path.c_str(), nullptr);
  bool ok = false;
  if (real_root != nullptr && real_path != nullptr) {
    const std::string r = real_root, p = real_path;
    ok = p == r || (p.size() > r.size() && p.compare(0, r.size(), r) == 0 &&
                    (r.back() == '/' || p[r.size()] == '/'));
  }
  std::free(real_root);
  std::free(real_path);
  return ok;
}

// Waits for a drive through the critical-error handler; false when the
// handler gives up. A handler that retries over and over without ever
// waiting for the student is cut off after a while.
bool await_drive(int drive, bool writing) {
  for (int spins = 0; !drive_ready(drive); ++spins) {
    uint64_t before = machine.clock_now;
    if (!critical_error(drive, writing)) return false;
    if (machine.clock_now != before) spins = 0;
    if (spins > 1000) return false;
  }
  return true;
}

// Where a path's names lead on the host.
struct HostFolder {
  std::string folder;  // "" for a directory that exists only as the parent of a mount
  std::string root;    // the disk's or mount's own folder
  bool writable = false;
};

// The host folder behind the first n names of a path. Returns 0 and the
// folder, or "path not found".
uint16_t host_folder(const DosPath& p, size_t n, HostFolder& out) {
  std::string& folder = out.folder;
  const Mount* best = nullptr;
  for (const Mount& m : mounts) {
    if (m.drive != p.drive || m.dir.size() > n) continue;
    if (!std::equal(m.dir.begin(), m.dir.end(), p.names.begin())) continue;
    if (best == nullptr || m.dir.size() > best->dir.size()) best = &m;
  }
  size_t first;
  if (best != nullptr) {
    folder = best->host;
    first = best->dir.size();
    out.writable = false;
  } else if (!disk_folder(p.drive).empty()) {
    folder = disk_folder(p.drive);
    first = 0;
    out.writable = fs.writable[p.drive];
  } else {
    for (const Mount& m : mounts)
      if (m.drive == p.drive && m.dir.size() >= n &&
          std::equal(p.names.begin(), p.names.begin() + long(n), m.dir.begin())) {
        folder.clear();
        return 0;
      }
    return kPathNotFound;
  }
  out.root = folder;
  for (size_t i = first; i < n; ++i) {
    std::string e = find_entry(folder, p.names[i]);
    if (e.empty() || !is_directory(folder + "/" + e)) return kPathNotFound;
    folder += "/" + e;
    if (!inside(out.root, folder)) return kPathNotFound;
  }
  return 0;
}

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
  if (files[f].kind == Kind::Host && files[f].fd >= 0) close(files[f].fd);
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
    if (fd >= 0) close(fd);
    dos_fail(r, kTooManyFiles);
    return;
  }
  files[f] = {kind, fd, access, 0, 1};
  handles[h] = f;
  r.ax = uint16_t(h);
}

uint16_t host_error() {
  return errno == EACCES || errno == EROFS ? kAccessDenied : kFileNotFound;
}

// The session record, E:\SESSION.REC: its host file is made when first
// opened and never emptied by an open, since a record is only added to.
void open_record(Regs& r, const DosPath& p, bool create, uint8_t access) {
  if (p.names.size() != 1 || p.names[0] != kRecordName) {
    return dos_fail(r, create ? kAccessDenied : kFileNotFound);
  }
  static const int kModes[3] = {O_RDONLY, O_WRONLY, O_RDWR};
  const int fd = open(fs.record_file.c_str(), kModes[access] | O_CLOEXEC | O_CREAT, 0644);
  if (fd < 0) return dos_fail(r, host_error());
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
  if (!entry.empty() && !inside(where.root, host)) return dos_fail(r, kFileNotFound);
  if ((create || access != 0) && !where.writable) return dos_fail(r, kAccessDenied);
  if (!entry.empty() && !is_file(host)) {
    return dos_fail(r, kAccessDenied);
  }
  if (entry.empty() && !create) {
    return dos_fail(r, kFileNotFound);
  }
  static const int kModes[3] = {O_RDONLY, O_WRONLY, O_RDWR};
  int flags = kModes[access] | O_CLOEXEC | (create ? O_CREAT | O_TRUNC : 0);
  int fd = open(host.c_str(), flags, 0644);
  if (fd < 0) {
    return dos_fail(r, host_error());
  }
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
  std::vector<uint8_t> buf(r.cx);
  ssize_t got = r.cx == 0 ? 0 : pread(o.fd, buf.data(), buf.size(), off_t(o.pos));
  if (got < 0) got = 0;
  for (ssize_t i = 0; i < got; ++i) pokeb(r.ds, uint16_t(r.dx + i), buf[size_t(i)]);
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
    if (ftruncate(o.fd, off_t(o.pos)) != 0) return dos_fail(r, kAccessDenied);
    r.ax = 0;
    return;
  }
  ssize_t put = pwrite(o.fd, buf.data(), room, off_t(o.pos));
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
  if (r.al() == 2 && o.kind == Kind::Host) {
    struct stat st;
    base = fstat(o.fd, &st) == 0 ? int64_t(st.st_size) : 0;
  }
  o.pos = o.kind == Kind::Host ? uint32_t(base + offset) : 0;  // wraps as DOS's does
  r.ax = uint16_t(o.pos);
  r.dx = uint16_t(o.pos >> 16);
}

// 3Bh change directory: DS:DX = path.
void change_directory(Regs& r) {
  std::string text;
  DosPath p;
  uint16_t err = read_path(r.ds, r.dx, text) ? 0 : kPathNotFound;
  if (!err && text.empty()) err = kPathNotFound;
  if (!err) err = parse_path(text, false, p);
  if (!err && !await_drive(p.drive, false)) err = kNotReady;
  HostFolder where;
  if (!err) err = host_folder(p, p.names.size(), where);
  if (err) return dos_fail(r, err);
  cwd[p.drive] = p.names;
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

void files_power_on(const Config& config) {
  files_reset_handles();
  for (int d = 0; d < kDriveCount; ++d) {
    fs.disks[d].clear();
    if (d < 4 && !config.floppy_disks[d].empty())
      fs.disks[d] = config.floppy_disks[d];
    else if (d < 3 && !config.drive_dir[d].empty())
      fs.disks[d] = {config.drive_dir[d]};
    fs.inserted[d] = fs.disks[d].empty() ? -1 : 0;
    fs.writable[d] = d == 2 && config.floppy_disks[2].empty() && !config.drive_dir[2].empty();
  }
  for (auto& c : cwd) c.clear();
  char letter = upper(config.current_drive);
  fs.current_drive = (letter >= 'A' && letter < 'A' + kDriveCount) ? letter - 'A' : 2;
  fs.record_file = config.record_file;
  mounts.clear();
  for (const auto& [dos, host] : config.mounts) {
    DosPath p;
    bool rooted = dos.size() >= 3 && dos[1] == ':' && (dos[2] == '\\' || dos[2] == '/');
    if (!rooted || parse_path(dos, false, p) != 0) continue;  // unusable: ignored
    mounts.push_back({p.drive, p.names, host});
  }
}

void files_reset_handles() {
  for (int f = 0; f < kOpenFiles; ++f) {
    if (files[f].kind == Kind::Host && files[f].fd >= 0) close(files[f].fd);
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

void files_select_drive(uint8_t drive) {
  // E: is there only while it holds the session record.
  if (drive < kDriveCount && (drive != kRecordDrive || drive_ready(drive)))
    fs.current_drive = drive;
}

int files_current_drive() {
  return fs.current_drive;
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

namespace pc {

using namespace detail;

namespace {
int drive_number(char drive) {
  const int d = (drive >= 'a' ? drive - 'a' : drive - 'A');
  return d >= 0 && d < 4 ? d : -1;
}
}  // namespace

bool insert_disk(char drive, int n) {
  const int d = drive_number(drive);
  if (d < 0 || n < 1 || size_t(n) > machine.files.disks[d].size()) return false;
  machine.files.inserted[d] = n - 1;
  machine.files.cwd[d].clear();  // a new disk starts at its root
  return true;
}

void eject_disk(char drive) {
  const int d = drive_number(drive);
  if (d < 0) return;
  machine.files.inserted[d] = -1;
  machine.files.cwd[d].clear();
}

int disk_count(char drive) {
  const int d = drive_number(drive);
  return d < 0 ? 0 : int(machine.files.disks[d].size());
}

int inserted_disk(char drive) {
  const int d = drive_number(drive);
  return d < 0 ? 0 : machine.files.inserted[d] + 1;
}

}  // namespace pc

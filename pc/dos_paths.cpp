// DOS's drives and directories in host folders: DOS paths are checked and
// resolved here, and never reach outside the folder behind their drive or
// mount; the disks in the floppy drives.
#include "pc/dos_paths.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "pc/host_files.h"
#include "pc/internal.h"

namespace pc::detail {

namespace {

FilesState& fs = machine.files;
std::vector<std::string> (&cwd)[kDriveCount] = fs.cwd;
std::vector<Mount>& mounts = fs.mounts;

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

}  // namespace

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

namespace {

bool is_directory(const std::string& host) {
  HostStat st;
  return host_stat(host, st) && st.folder;
}

}  // namespace

bool is_file(const std::string& host) {
  HostStat st;
  return host_stat(host, st) && st.file;
}

namespace {

// The host entries of one folder by their upper-case names (the first in
// sorted order where several differ only in case), as last read. A folder
// changed so recently that its time may not yet show a further change is
// read again every time (host_files.h: settled). Where the files change only
// through this process, which says so (a file created through DOS,
// pc::files_changed()), a listing holds until then, so that the folder the
// page has just filled is read once.
struct FolderListing {
  std::string folder;
  HostStat stamp;
  std::vector<std::pair<std::string, std::string>> entries;  // upper-case name, host name
};
FolderListing kept_listing;

bool same_folder(const HostStat& a, const HostStat& b) {
  return a.device == b.device && a.inode == b.inode && a.seconds == b.seconds &&
         a.nanoseconds == b.nanoseconds;
}

// The listing of a folder, read again unless the one kept is still good;
// null when the folder cannot be read.
const FolderListing* list_folder(const std::string& folder) {
  FolderListing& kept = kept_listing;
  HostStat st;
  if (!host_stat(folder, st)) return nullptr;
  if (st.settled && kept.folder == folder && same_folder(kept.stamp, st)) return &kept;
  std::vector<std::string> names;
  if (!host_list(folder, names)) return nullptr;
  kept = FolderListing{};
  for (std::string& n : names) {
    std::string u = n;
    for (char& c : u) c = upper(c);
    kept.entries.emplace_back(std::move(u), std::move(n));
  }
  std::sort(kept.entries.begin(), kept.entries.end());
  if (st.settled) {
    kept.folder = folder;
    kept.stamp = st;
  }
  return &kept;
}

}  // namespace

void forget_folder_listings() {
  kept_listing = FolderListing{};
}

// The host entry of a folder whose name matches a DOS name regardless of
// case (the first in sorted order when several do); "" when none.
std::string find_entry(const std::string& folder, const std::string& name) {
  const FolderListing* listing = list_folder(folder);
  if (listing == nullptr) return "";
  auto it = std::lower_bound(listing->entries.begin(), listing->entries.end(),
                             std::pair<std::string, std::string>(name, std::string()));
  return it != listing->entries.end() && it->first == name ? it->second : "";
}

namespace {

// The host folder of the disk in a drive, or "" when it holds none.
std::string disk_folder(int drive) {
  const int n = fs.inserted[drive];
  return n < 0 ? "" : fs.disks[drive][size_t(n)];
}

}  // namespace

namespace {

// Whether a drive has a disk: a host folder or a mount.
bool drive_ready(int drive) {
  if (drive == kRecordDrive && !fs.record_file.empty()) return true;
  const std::string folder = disk_folder(drive);
  if (!folder.empty() && is_directory(folder)) return true;
  for (const Mount& m : mounts)
    if (m.drive == drive) return true;
  return false;
}

}  // namespace

// Whether a host path, links resolved, lies inside the root folder: a link
// that leads out of its disk or mount finds nothing.
bool inside(const std::string& root, const std::string& path) {
  const std::string r = host_real_path(root), p = host_real_path(path);
  if (r.empty() || p.empty()) return false;
  return p == r || (p.size() > r.size() && p.compare(0, r.size(), r) == 0 &&
                    (r.back() == '/' || p[r.size()] == '/'));
}

// Whether the entry just found in a folder already known to lie inside root
// does too: an entry that is no link is a plain name in that folder, so
// only links need their whole path resolved.
bool entry_inside(const std::string& root, const std::string& path) {
  return !host_is_link(path) || inside(root, path);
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
    if (!entry_inside(out.root, folder)) return kPathNotFound;
  }
  return 0;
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

void files_power_on(const Config& config) {
  files_reset_handles();
  host_files_in_memory(config.memory_files);
  forget_folder_listings();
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

void files_select_drive(uint8_t drive) {
  // E: is there only while it holds the session record.
  if (drive < kDriveCount && (drive != kRecordDrive || drive_ready(drive)))
    fs.current_drive = drive;
}

int files_current_drive() {
  return fs.current_drive;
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

namespace pc {

void files_changed() {
  detail::forget_folder_listings();
}

}  // namespace pc

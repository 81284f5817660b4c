// What the file handles of DOS (dos_files.cpp) use of its paths
// (dos_paths.cpp): checked DOS paths and the host folders behind them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/pc.h"

namespace pc::detail {

constexpr int kMaxPath = 128;  // longest path text read from memory

// DOS error numbers of the file services.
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

// Where a path's names lead on the host.
struct HostFolder {
  std::string folder;  // "" for a directory that exists only as the parent of a mount
  std::string root;    // the disk's or mount's own folder
  bool writable = false;
};

// Reads a NUL-terminated path from emulated memory; false when too long.
bool read_path(uint16_t seg, uint16_t off, std::string& out);
// Checks a DOS path and makes it absolute. Returns 0 or a DOS error number;
// a bad last name is "file not found" when last_is_file, else "path not found".
uint16_t parse_path(const std::string& text, bool last_is_file, DosPath& out);
bool is_file(const std::string& host);
// The host entry of a folder whose name matches a DOS name regardless of
// case; "" when none.
std::string find_entry(const std::string& folder, const std::string& name);
// Drops the folder listing kept for find_entry(): a file was created.
void forget_folder_listings();
// Whether a host path, links resolved, lies inside the root folder.
bool inside(const std::string& root, const std::string& path);

// E:, which holds the session record alone, while there is one.
constexpr int kRecordDrive = 4;
constexpr char kRecordName[] = "SESSION.REC";
// The same for an entry just found in a folder that lies inside root: only
// a link needs its whole path resolved.
bool entry_inside(const std::string& root, const std::string& path);
// Waits for a drive through the critical-error handler; false when the
// handler gives up.
bool await_drive(int drive, bool writing);
// The host folder behind the first n names of a path. Returns 0 and the
// folder, or "path not found".
uint16_t host_folder(const DosPath& p, size_t n, HostFolder& out);
// 3Bh change directory: DS:DX = path.
void change_directory(Regs& r);

}  // namespace pc::detail

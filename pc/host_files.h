// The host's files as the virtual PC uses them (DOS's drives, the printer's
// paper, the session record): on the host's own file system, or in the
// memory store of pc/memory_files.h when the configuration asks for it (the
// web page, which has no file system of its own). Paths are host paths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pc::detail {

// What a path names (links followed).
struct HostStat {
  bool folder = false;
  bool file = false;  // a plain file; neither for a device, a socket, ...
  // Identity and time of change, to tell whether a folder changed since it
  // was last read.
  uint64_t device = 0, inode = 0;
  int64_t seconds = 0, nanoseconds = 0;
  // Whether a change made now would change the time above: false for a
  // folder changed so recently that its clock may not have ticked since.
  bool settled = true;
};

enum class HostError { NotFound, Denied, Link };

enum class HostAccess {
  ReadPlain,  // reading a plain file: neither a link nor a device (HostError::Link)
  Read,
  Write,
  ReadWrite,
};

// Whether the files are in memory from now on (power_on sets it).
void host_files_in_memory(bool in_memory);

// False when nothing is there.
bool host_stat(const std::string& path, HostStat& out);
// Whether the path is itself a link.
bool host_is_link(const std::string& path);
// The names in a folder, without "." and ".."; false when it cannot be read.
bool host_list(const std::string& folder, std::vector<std::string>& names);
// The path with links resolved, absolute; "" when it does not exist.
std::string host_real_path(const std::string& path);

// Opens a file; create makes it when missing, truncate empties it. Returns a
// handle (>= 0), or -1 and the reason.
int host_open(const std::string& path, HostAccess access, bool create, bool truncate,
              HostError& error);
// Reads or writes at a position; the count done, or -1.
int64_t host_read_at(int handle, uint8_t* to, size_t count, uint64_t position);
int64_t host_write_at(int handle, const uint8_t* from, size_t count, uint64_t position);
bool host_truncate(int handle, uint64_t size);
int64_t host_size(int handle);  // -1 when unknown
void host_close(int handle);

// Appends one byte to a file, made when missing; false when it cannot.
bool host_append(const std::string& path, uint8_t byte);

// The memory store's side of the calls above (memory_files.cpp). Its handles
// are kMemoryHandles and up, so that they never meet the host's.
constexpr int kMemoryHandles = 1 << 24;
bool memory_stat(const std::string& path, HostStat& out);
bool memory_list(const std::string& folder, std::vector<std::string>& names);
std::string memory_real_path(const std::string& path);
int memory_open(const std::string& path, HostAccess access, bool create, bool truncate,
                HostError& error);
int64_t memory_read_at(int handle, uint8_t* to, size_t count, uint64_t position);
int64_t memory_write_at(int handle, const uint8_t* from, size_t count, uint64_t position);
bool memory_truncate(int handle, uint64_t size);
int64_t memory_size(int handle);
void memory_close(int handle);

}  // namespace pc::detail

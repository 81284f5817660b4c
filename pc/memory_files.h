// Files kept in memory, for a host without a file system of its own (the web
// page): with Config::memory_files set, the machine's drives, printer and
// session record use these in place of the host's files. Paths are absolute
// with '/' between names ("." and ".." apply, a relative path starts at "/").
// They outlast power_on(); memory_files_clear() empties the store.
#pragma once

#include <string>
#include <string_view>

namespace pc {

// Makes or replaces a file, and the folders above it; false when a file
// stands where a folder must be, or the path names the root.
bool memory_files_put(const std::string& path, std::string_view bytes);
// Makes a folder and the folders above it; true when it is there already.
bool memory_files_make_folder(const std::string& path);
// The bytes of a file; false when there is no file there.
bool memory_files_get(const std::string& path, std::string& out);
bool memory_files_is_folder(const std::string& path);
// Everything gone; files still open read what they held.
void memory_files_clear();

}  // namespace pc

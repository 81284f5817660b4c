// The host's files as the virtual PC uses them: the host's own file system,
// or the memory store when the configuration asks for it.
#include "pc/host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace pc::detail {

namespace {

// Gives the rest of the program one set of file calls over two stores. Calls that take a path
// choose the store by this flag, while calls that take a handle choose by the handle's value. A
// handle opened before the flag changes therefore still reaches the store that issued it. Failures
// come back as false, -1 or an empty string, and only opening a file also gives a reason.
bool in_memory = false;

HostError error_of(int number) {
  // Errors without a case of their own, such as running out of descriptors, also come out as
  // NotFound.
  if (number == ELOOP) return HostError::Link;
  return number == EACCES || number == EROFS ? HostError::Denied : HostError::NotFound;
}

bool is_memory(int handle) {
  return handle >= kMemoryHandles;
}

}  // namespace

void host_files_in_memory(bool memory) {
  in_memory = memory;
}

bool host_stat(const std::string& path, HostStat& out) {
  if (in_memory) return memory_stat(path, out);
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return false;
  out.folder = S_ISDIR(st.st_mode);
  out.file = S_ISREG(st.st_mode);
  out.device = uint64_t(st.st_dev);
  out.inode = uint64_t(st.st_ino);
  out.seconds = int64_t(st.st_mtim.tv_sec);
  out.nanoseconds = int64_t(st.st_mtim.tv_nsec);
#ifdef __EMSCRIPTEN__
  // Under node the files change only through this process, which says so.
  out.settled = true;
#else
  // Compares whole seconds: a change stamped 100 is still unsettled at 102 (100 < 100 fails) and
  // settled at 103.
  out.settled = st.st_mtim.tv_sec < time(nullptr) - 2;
#endif
  return true;
}

bool host_is_link(const std::string& path) {
  if (in_memory) return false;
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool host_list(const std::string& folder, std::vector<std::string>& names) {
  if (in_memory) return memory_list(folder, names);
  DIR* d = opendir(folder.c_str());
  if (d == nullptr) return false;
  // Cleared only once the folder is open, so a failure leaves the caller's list as it was.
  names.clear();
  while (const dirent* e = readdir(d)) {
    const std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(n);
  }
  closedir(d);
  return true;
}

std::string host_real_path(const std::string& path) {
  if (in_memory) return memory_real_path(path);
  char* real = realpath(path.c_str(), nullptr);
  const std::string out = real != nullptr ? real : "";
  std::free(real);
  return out;
}

int host_open(const std::string& path, HostAccess access, bool create, bool truncate,
              HostError& error) {
  if (in_memory) return memory_open(path, access, create, truncate, error);
  if (access == HostAccess::ReadPlain) {
    // Without following a link or waiting on a device; checked on the handle.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
      error = error_of(errno);
      return -1;
    }
    struct stat st;
    // A folder can be opened read-only too, so success above does not yet prove a plain file.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      close(fd);
      error = HostError::Denied;
      return -1;
    }
    return fd;
  }
  // Indexed by HostAccess, so the order must match the enum: Write is 2 and picks O_WRONLY.
  const int modes[] = {O_RDONLY, O_RDONLY, O_WRONLY, O_RDWR};
  const int flags =
      modes[int(access)] | O_CLOEXEC | (create ? O_CREAT : 0) | (truncate ? O_TRUNC : 0);
  const int fd = open(path.c_str(), flags, 0644);
  // Links are followed here, so ELOOP means a chain that cannot be resolved; Link is reported for
  // ReadPlain alone.
  if (fd < 0) error = errno == ELOOP ? HostError::NotFound : error_of(errno);
  return fd;
}

int64_t host_read_at(int handle, uint8_t* to, size_t count, uint64_t position) {
  if (is_memory(handle)) return memory_read_at(handle, to, count, position);
  return pread(handle, to, count, off_t(position));
}

int64_t host_write_at(int handle, const uint8_t* from, size_t count, uint64_t position) {
  if (is_memory(handle)) return memory_write_at(handle, from, count, position);
  return pwrite(handle, from, count, off_t(position));
}

bool host_truncate(int handle, uint64_t size) {
  if (is_memory(handle)) return memory_truncate(handle, size);
  return ftruncate(handle, off_t(size)) == 0;
}

int64_t host_size(int handle) {
  if (is_memory(handle)) return memory_size(handle);
  struct stat st;
  return fstat(handle, &st) == 0 ? int64_t(st.st_size) : -1;
}

void host_close(int handle) {
  if (is_memory(handle)) {
    memory_close(handle);
  } else if (handle >= 0) {
    // A negative handle is ignored, so the -1 of a failed open may be passed in.
    close(handle);
  }
}

bool host_append(const std::string& path, uint8_t byte) {
  if (in_memory) {
    HostError error;
    const int handle = memory_open(path, HostAccess::Write, true, false, error);
    const int64_t size = handle >= 0 ? memory_size(handle) : -1;
    // The old size is the position of the new byte: with 5 bytes stored, it goes to position 5.
    const bool written = size >= 0 && memory_write_at(handle, &byte, 1, uint64_t(size)) == 1;
    memory_close(handle);
    return written;
  }
  std::FILE* paper = std::fopen(path.c_str(), "ab");
  if (paper == nullptr) return false;
  const bool written = std::fputc(byte, paper) != EOF;
  // The byte may sit in the stream's buffer until fclose, so a full disk may show only here.
  // fclose stands first so that the stream is closed even when fputc failed.
  return std::fclose(paper) == 0 && written;
}

}  // namespace pc::detail

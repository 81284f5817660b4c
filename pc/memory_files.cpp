// The memory store of files (pc/memory_files.h): a tree of folders and files
// by path, and the handles the machine opens on them.
#include "pc/memory_files.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "pc/host_files.h"

namespace pc::detail {

namespace {

// The largest file the store holds, well above the 32 MiB DOS writes.
constexpr uint64_t kMostBytes = 64u << 20;

// A file's `bytes` is never null and a folder's is null, so code tests `folder` before
// dereferencing. Open handles share the string, which keeps it alive after the node goes.
struct Node {
  bool folder = false;
  std::shared_ptr<std::string> bytes;  // a file's
  uint64_t id = 0;
  uint64_t changed = 0;  // a folder's: when an entry was last added to it
};

struct Store {
  std::map<std::string, Node> nodes;  // by path as normalise() gives it
  uint64_t next_id = 1;
  uint64_t clock = 0;                              // counts changes, for folders' times
  // A null slot is a closed handle that memory_open() may reuse.
  std::vector<std::shared_ptr<std::string>> open;  // by handle - kMemoryHandles
};
Store store;

// The path as the store keys it: "/" and names, "." and ".." applied.
std::string normalise(std::string_view path) {
  std::vector<std::string_view> names;
  // Empty names from doubled or trailing slashes fall away: "a//b/../c/" becomes "/a/c", and an
  // empty path becomes "/".
  for (size_t i = 0; i <= path.size();) {
    size_t end = path.find('/', i);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view name = path.substr(i, end - i);
    if (name == "..") {
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
    i = end + 1;
  }
  std::string out;
  for (std::string_view name : names) out.append("/").append(name);
  return out.empty() ? "/" : out;
}

// Needs a normalised path: "/a/b" gives "/a", while "/a" and "/" both give "/".
std::string parent_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Puts the root back whenever the map is empty, at first use and after a clear. The pointer
// survives later additions, since map nodes stay put, but not memory_files_clear().
Node* find(const std::string& path) {
  if (store.nodes.empty()) store.nodes["/"] = Node{true, nullptr, store.next_id++, 0};
  auto it = store.nodes.find(path);
  return it == store.nodes.end() ? nullptr : &it->second;
}

// Adds an entry to a folder that exists.
Node& add(const std::string& path, bool folder) {
  // The parent is dereferenced unchecked, so callers must make sure of it first.
  find(parent_of(path))->changed = ++store.clock;
  Node& node = store.nodes[path];
  node = Node{folder, folder ? nullptr : std::make_shared<std::string>(), store.next_id++, 0};
  return node;
}

// Makes a folder and those above it (normalised path); false when a file is
// in the way.
bool make_folders(const std::string& path) {
  // Climbs to the nearest existing entry, then adds downwards as the calls return. A file in the
  // way is met before any add(), so a refusal leaves no new folders.
  if (const Node* node = find(path)) return node->folder;
  if (!make_folders(parent_of(path))) return false;
  add(path, true);
  return true;
}

// Returns the slot itself so that memory_close() can empty it. The pointer may go stale when
// memory_open() grows the vector, so don't keep it.
std::shared_ptr<std::string>* opened(int handle) {
  const int64_t i = int64_t(handle) - kMemoryHandles;
  if (i < 0 || i >= int64_t(store.open.size()) || !store.open[size_t(i)]) return nullptr;
  return &store.open[size_t(i)];
}

}  // namespace

bool memory_stat(const std::string& path, HostStat& out) {
  const Node* node = find(normalise(path));
  if (node == nullptr) return false;
  out = HostStat{};
  out.folder = node->folder;
  out.file = !node->folder;
  out.device = 0x6d656d;  // "mem"
  out.inode = node->id;
  // A count of changes, not a time of day; files stay at 0.
  out.seconds = int64_t(node->changed);
  return true;
}

bool memory_list(const std::string& folder, std::vector<std::string>& names) {
  const std::string path = normalise(folder);
  const Node* node = find(path);
  if (node == nullptr || !node->folder) return false;
  names.clear();
  // The closing slash keeps "/ab" out of a listing of "/a". Keys with this prefix are adjacent in
  // the sorted map, so the walk ends at the first mismatch.
  const std::string prefix = path == "/" ? "/" : path + "/";
  for (auto it = store.nodes.lower_bound(prefix);
       it != store.nodes.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
    const std::string_view rest = std::string_view(it->first).substr(prefix.size());
    // Under "/a/", key "/a/b" gives "b" and "/a/b/c" is skipped as deeper; the root's own key
    // leaves an empty rest.
    if (!rest.empty() && rest.find('/') == std::string_view::npos) names.emplace_back(rest);
  }
  return true;
}

std::string memory_real_path(const std::string& path) {
  std::string p = normalise(path);
  return find(p) != nullptr ? p : "";
}

int memory_open(const std::string& path, HostAccess, bool create, bool truncate, HostError& error) {
  const std::string p = normalise(path);
  Node* node = find(p);
  if (node == nullptr) {
    const Node* parent = find(parent_of(p));
    if (!create || p == "/" || parent == nullptr || !parent->folder) {
      error = HostError::NotFound;
      return -1;
    }
    node = &add(p, false);
  }
  if (node->folder) {
    error = HostError::Denied;
    return -1;
  }
  // Clears the shared string, so handles already open on this file see it empty too.
  if (truncate) node->bytes->clear();
  auto free = std::find(store.open.begin(), store.open.end(), nullptr);
  if (free == store.open.end()) free = store.open.insert(free, nullptr);
  *free = node->bytes;
  return kMemoryHandles + int(free - store.open.begin());
}

int64_t memory_read_at(int handle, uint8_t* to, size_t count, uint64_t position) {
  const auto* file = opened(handle);
  if (file == nullptr) return -1;
  const std::string& bytes = **file;
  // Also keeps the subtraction below from wrapping. In a 10-byte file, 5 bytes asked for at 8 give
  // 2.
  if (position >= bytes.size()) return 0;
  const size_t n = size_t(std::min<uint64_t>(count, bytes.size() - position));
  std::memcpy(to, bytes.data() + position, n);
  return int64_t(n);
}

int64_t memory_write_at(int handle, const uint8_t* from, size_t count, uint64_t position) {
  const auto* file = opened(handle);
  // Testing the position first keeps `kMostBytes - position` from wrapping.
  if (file == nullptr || position > kMostBytes || count > kMostBytes - position) return -1;
  std::string& bytes = **file;
  const size_t end = size_t(position) + count;  // both bounded above
  // A gap is filled with zeros: 2 bytes written at 10 in a 4-byte file make it 12 long.
  if (bytes.size() < end) bytes.resize(end);
  std::memcpy(bytes.data() + position, from, count);
  return int64_t(count);
}

bool memory_truncate(int handle, uint64_t size) {
  const auto* file = opened(handle);
  if (file == nullptr || size > kMostBytes) return false;
  (*file)->resize(size_t(size));
  return true;
}

int64_t memory_size(int handle) {
  const auto* file = opened(handle);
  return file == nullptr ? -1 : int64_t((*file)->size());
}

void memory_close(int handle) {
  if (auto* file = opened(handle)) file->reset();
}

}  // namespace pc::detail

namespace pc {

using namespace detail;

bool memory_files_put(const std::string& path, std::string_view bytes) {
  const std::string p = normalise(path);
  // The size is checked before make_folders(), so an oversized file creates no folders.
  if (p == "/" || bytes.size() > kMostBytes || !make_folders(parent_of(p))) return false;
  Node* node = find(p);
  if (node == nullptr) node = &add(p, false);
  if (node->folder) return false;
  // Replaces the contents in place: the id stays, and open handles see the new bytes.
  node->bytes->assign(bytes);
  return true;
}

bool memory_files_make_folder(const std::string& path) {
  return make_folders(normalise(path));
}

bool memory_files_get(const std::string& path, std::string& out) {
  const Node* node = find(normalise(path));
  if (node == nullptr || node->folder) return false;
  out = *node->bytes;
  return true;
}

bool memory_files_is_folder(const std::string& path) {
  const Node* node = find(normalise(path));
  return node != nullptr && node->folder;
}

void memory_files_clear() {
  // Open handles keep their shares, and next_id runs on, so old ids don't return.
  store.nodes.clear();
  store.clock = 0;
}

}  // namespace pc

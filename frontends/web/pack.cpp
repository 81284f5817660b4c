// Reading the page's lesson pack.
#include "frontends/web/pack.h"

namespace frontend {
namespace {

// Walks a pack from header line to header line, checking each name and size before the bytes go to
// add as a view into the pack, not a copy.
bool plain_name(const std::string& name) {
  if (name.empty() || name.size() > 12 || name[0] == '.') return false;
  for (char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_')) return false;
  }
  return true;
}

}  // namespace

int unpack(std::string_view pack,
           const std::function<bool(const std::string& name, std::string_view bytes)>& add) {
  int added = 0;
  for (size_t at = 0; at < pack.size();) {
    const size_t end = pack.find('\n', at);
    if (end == std::string_view::npos) return -1;
    const std::string_view line = pack.substr(at, end - at);
    const size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return -1;
    const std::string name(line.substr(0, blank));
    const std::string_view digits = line.substr(blank + 1);
    if (!plain_name(name) || digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
      return -1;
    // At most nine digits get here, so the sum fits even a 32-bit size_t.
    size_t size = 0;
    for (char c : digits) size = size * 10 + size_t(c - '0');
    // end + 1 is at most pack.size(), so this subtraction cannot wrap.
    if (size > pack.size() - (end + 1)) return -1;
    if (!add(name, pack.substr(end + 1, size))) return -1;
    ++added;
    // With "a 3", a newline and "xyz", end is 3 and at becomes 7, the pack's size.
    at = end + 1 + size;
  }
  return added;
}

}  // namespace frontend

// Screenshots in the WebAssembly build: it has no PNG library, so a
// screenshot says so and fails; screen text works as everywhere.
#include <iostream>

#include "frontends/headless/png.h"

namespace frontend {

bool write_png(const std::string& path, const pc::Frame&) {
  std::cerr << "zot: screenshots are not available in the WebAssembly build (" << path
            << "); use screen text\n";
  return false;
}

void discard_unfinished(const std::string&) {}

}  // namespace frontend

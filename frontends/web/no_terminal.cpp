// The terminal front-end in the WebAssembly build: node gives the program no
// terminal it can take over, so the launcher there runs headless only.
#include <ostream>

#include "frontends/terminal/terminal.h"

namespace frontend {

int run_terminal(std::ostream&, std::ostream& errors, bool) {
  errors << "zot: the WebAssembly build runs only with --headless\n";
  return 2;
}

bool terminal_available() {
  return false;
}

bool display_named() {
  return false;
}

}  // namespace frontend

// zot-lesson check: every lesson script of a data directory run through the
// program's own interpreter in its checking mode, and what it notes.
#pragma once

#include <ostream>
#include <string>

namespace lessontool {

// Checks the scripts in dir and writes one line per finding to out, then a
// summary line. Returns the number of findings.
int CheckLessons(const std::string& dir, std::ostream& out);

}  // namespace lessontool

// zot-lesson play: an automatic student that works lesson sets through the
// whole program, answering every request with its expected answer and, unless
// it trusts the judge, with wrong answers and other forms of the right one
// before it.
#pragma once

#include <ostream>
#include <string>

#include "tools/zot-lesson/lessondir.h"

namespace lessontool {

// Plays one set (or, with set.first < 0, every set whose first file is in
// dir) and writes what happened to out. Returns the number of sets that
// could not be completed. A doubting student also tries the judge with wrong
// answers and other forms of the right one.
int PlayLessons(const std::string& dir, SetId set, bool doubting, std::ostream& out);

}  // namespace lessontool

// zot-lesson play: an automatic student that works lesson sets through the
// whole program, answering every request with its expected answer.
#pragma once

#include <ostream>
#include <string>

#include "tools/zot-lesson/lessondir.h"

namespace lessontool {

// Plays one set (or, with set.first < 0, every set whose first file is in
// dir) and writes what happened to out. Returns the number of sets that
// could not be completed.
int PlayLessons(const std::string& dir, SetId set, std::ostream& out);

}  // namespace lessontool

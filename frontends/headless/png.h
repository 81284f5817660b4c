// Screenshots: the 320 x 200 screen as a 640 x 400 PNG file.
#pragma once

#include <string>

#include "pc/host.h"

namespace frontend {

// Width and height of a screenshot; each screen pixel becomes 2 x 2.
constexpr int kShotWidth = 640;
constexpr int kShotHeight = 400;

// Writes the frame to path as an RGB PNG; false (and no file left behind)
// when the file cannot be written whole.
bool write_png(const std::string& path, const pc::Frame& frame);

// Removes what a failed save left at path, if it is a regular file; a
// device or a pipe named as the target is left alone.
void discard_unfinished(const std::string& path);

}  // namespace frontend

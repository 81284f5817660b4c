// Four-colour indexed PNG files for pictures: one PNG pixel per picture pixel.
#pragma once

#include <string>

#include "tools/zot-pic/picformat.h"

namespace zotpic {

// Reads an indexed PNG whose palette is a background colour and one of the
// two three-colour palettes; "" on success, else what is wrong with it.
std::string ReadPng(const std::string& path, Image& image);

// Writes an image as a 2-bit indexed PNG; "" on success, else the error.
std::string WritePng(const std::string& path, const Image& image);

}  // namespace zotpic

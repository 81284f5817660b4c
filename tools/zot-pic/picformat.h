// The picture file format in memory: a four-colour image at picture resolution
// (one pixel is two screen pixels wide) and its run-length coded form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zotpic {

constexpr int kMaxWidth = 160;   // picture pixels
constexpr int kMaxHeight = 192;  // rows
constexpr int kColumnWidth = 4;  // picture pixels per coded column

struct Image {
  int width = 0;
  int height = 0;
  int palette = 1;              // 0: green, red, brown; 1: cyan, magenta, white
  int background = 0;           // colour 0, one of the sixteen
  std::vector<uint8_t> pixels;  // width * height colour numbers 0..3, row by row
};

// The RGB values (0xRRGGBB) that colours 0..3 of an image show.
void ImageColours(const Image& image, uint32_t rgb[4]);
// The bright forms of colours 1..3 of a palette (rgb[0] is left alone).
void BrightColours(int palette, uint32_t rgb[4]);

// Checks that an image can be coded; "" or the reason it cannot.
std::string CheckImage(const Image& image);

// The picture file for a valid image (see CheckImage).
std::vector<uint8_t> EncodePicture(const Image& image);

// Reads a picture file back; "" on success, else what is wrong with it.
std::string DecodePicture(const std::vector<uint8_t>& file, Image& image);

}  // namespace zotpic

/*
 * Converts a four-colour image to and from its run-length coded file, and supplies the screen
 * colours and validity rules that go with it. Both directions walk the picture in the same order,
 * down each four-pixel column and then on to the next column, so a run is a count of rows that
 * share one packed pattern byte. EncodePicture does no checking and relies on an image that
 * CheckImage accepts, while DecodePicture tests the header and length of its input before it
 * paints. No state is kept between calls.
 */
#include "tools/zot-pic/picformat.h"

#include <algorithm>

namespace zotpic {

namespace {

// The sixteen colours of the colour graphics adapter.
constexpr uint32_t kCgaRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                  0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                  0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

constexpr int kHeaderBytes = 6;
// Two run lengths share one byte, four bits each, so 15 is the longest a run can be.
constexpr int kMaxRun = 15;

// The run pattern of rows [row] of column [column]: four pixels, leftmost high.
uint8_t Pattern(const Image& image, int column, int row) {
  // Pixels 0, 1, 2, 3 pack to binary 00 01 10 11, which is 0x1B; DecodePicture unpacks with the
  // same order of bits.
  int pattern = 0;
  for (int i = 0; i < kColumnWidth; ++i) {
    const int x = column * kColumnWidth + i;
    pattern = (pattern << 2) | (image.pixels[size_t(row * image.width + x)] & 3);
  }
  return uint8_t(pattern);
}

}  // namespace

void ImageColours(const Image& image, uint32_t rgb[4]) {
  rgb[0] = kCgaRgb[image.background & 15];
  // The three colours sit two apart in the table: palette 1 takes entries 3, 5 and 7, palette 0
  // takes 2, 4 and 6. BrightColours uses the same spacing eight entries higher.
  const int first = image.palette ? 3 : 2;
  for (int i = 1; i < 4; ++i) rgb[i] = kCgaRgb[first + 2 * (i - 1)];
}

void BrightColours(int palette, uint32_t rgb[4]) {
  const int first = palette ? 11 : 10;
  for (int i = 1; i < 4; ++i) rgb[i] = kCgaRgb[first + 2 * (i - 1)];
}

std::string CheckImage(const Image& image) {
  if (image.width < kColumnWidth || image.width > kMaxWidth || image.width % kColumnWidth != 0)
    return "width " + std::to_string(image.width) +
           " is not a multiple of 4 from 4 to 160 (pictures are coded in columns of 4 pixels)";
  if (image.height < 1 || image.height > kMaxHeight)
    return "height " + std::to_string(image.height) + " is not from 1 to 192";
  if (image.palette != 0 && image.palette != 1) return "palette is not 0 or 1";
  if (image.background < 0 || image.background > 15) return "background is not from 0 to 15";
  // The range checks above come first, so both factors are positive here and the product is at
  // most 160 * 192 = 30720.
  if (image.pixels.size() != size_t(image.width) * size_t(image.height))
    return "pixel count does not match width and height";
  for (uint8_t p : image.pixels)
    if (p > 3) return "a pixel has colour " + std::to_string(p) + " (only 0 to 3 exist)";
  return "";
}

std::vector<uint8_t> EncodePicture(const Image& image) {
  // Runs follow the columns top down, left to right, and may carry on from
  // the bottom of one column to the top of the next.
  std::vector<std::pair<uint8_t, int>> runs;
  const int columns = image.width / kColumnWidth;
  for (int c = 0; c < columns; ++c) {
    for (int row = 0; row < image.height; ++row) {
      const uint8_t p = Pattern(image, c, row);
      // A full run is closed even if the pattern goes on: 40 equal rows become runs of 15, 15 and
      // 10.
      if (!runs.empty() && runs.back().first == p && runs.back().second < kMaxRun)
        ++runs.back().second;
      else
        runs.emplace_back(p, 1);
    }
  }
  std::vector<uint8_t> file;
  file.push_back(uint8_t(image.palette));
  file.push_back(uint8_t(image.background));
  // The run count is stored low byte first. Even with a new run on each row there are at most 40 *
  // 192 = 7680, which fits in two bytes.
  file.push_back(uint8_t(runs.size() & 0xFF));
  file.push_back(uint8_t(runs.size() >> 8));
  file.push_back(uint8_t(image.height));
  file.push_back(uint8_t(image.width));
  // Runs are written in pairs as three bytes: first pattern, both lengths with the first in the
  // high half, second pattern. An odd last run takes two bytes, with 0 as the missing length.
  for (size_t i = 0; i < runs.size(); i += 2) {
    file.push_back(runs[i].first);
    const int second = i + 1 < runs.size() ? runs[i + 1].second : 0;
    file.push_back(uint8_t(runs[i].second << 4 | second));
    if (i + 1 < runs.size()) file.push_back(runs[i + 1].first);
  }
  return file;
}

// The header goes straight into image before it is checked, so image is only meaningful when the
// result is "".
std::string DecodePicture(const std::vector<uint8_t>& file, Image& image) {
  if (file.size() < size_t(kHeaderBytes)) return "shorter than the 6-byte header";
  image.palette = file[0];
  image.background = file[1];
  const size_t count = size_t(file[2] | file[3] << 8);
  image.height = file[4];
  image.width = file[5];
  if (image.palette > 1) return "palette byte " + std::to_string(image.palette) + " is not 0 or 1";
  if (image.background > 15)
    return "background byte " + std::to_string(image.background) + " is not from 0 to 15";
  if (image.height < 1 || image.height > kMaxHeight)
    return "height " + std::to_string(image.height) + " is not from 1 to 192";
  if (image.width < kColumnWidth || image.width > kMaxWidth || image.width % kColumnWidth != 0)
    return "width " + std::to_string(image.width) + " is not a multiple of 4 from 4 to 160";
  // One and a half bytes per run, rounded up for an odd count: 3 runs take 5 bytes, 4 runs take 6.
  const size_t data = (3 * count + 1) / 2;
  if (file.size() < kHeaderBytes + data)
    return "ends after " + std::to_string(file.size()) + " bytes; its " + std::to_string(count) +
           " runs need " + std::to_string(kHeaderBytes + data);
  // The length must match exactly, so a caller whose file has bytes after the picture has to cut
  // them off first, as IsPicture in main.cpp does.
  if (file.size() > kHeaderBytes + data)
    return std::to_string(file.size() - kHeaderBytes - data) + " bytes follow the last run";
  // Runs need not fill the picture; rows that none of them reaches stay colour 0.
  image.pixels.assign(size_t(image.width) * size_t(image.height), 0);
  const size_t capacity = size_t(image.width / kColumnWidth) * size_t(image.height);
  size_t at = 0;  // rows painted so far, counted through the columns
  for (size_t i = 0; i < count; ++i) {
    // Runs i and i + 1 of an even i share a group. Its third byte is read only for the odd one, so
    // a short last group is not overrun.
    const uint8_t* group = &file[kHeaderBytes + 3 * (i / 2)];
    const uint8_t pattern = (i % 2) ? group[2] : group[0];
    const size_t run = (i % 2) ? (group[1] & 15) : (group[1] >> 4);
    if (at + run > capacity) return "its runs go past the picture's last column";
    for (size_t k = 0; k < run; ++k, ++at) {
      // With a height of 10, at = 12 is row 2 of column 1, which lets a run cross from one column
      // to the next.
      const size_t column = at / size_t(image.height);
      const size_t row = at % size_t(image.height);
      for (int p = 0; p < kColumnWidth; ++p)
        image.pixels[row * size_t(image.width) + column * kColumnWidth + size_t(p)] =
            uint8_t(pattern >> (6 - 2 * p) & 3);
    }
  }
  return "";
}

}  // namespace zotpic

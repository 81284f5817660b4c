// Writing a frame as PNG through libpng's simplified interface.
#include "frontends/headless/png.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace frontend {

bool write_png(const std::string& path, const pc::Frame& frame) {
  std::vector<uint8_t> rgb(size_t(kShotWidth) * size_t(kShotHeight) * 3);
  for (int y = 0; y < kShotHeight; ++y) {
    for (int x = 0; x < kShotWidth; ++x) {
      // Halving both coordinates doubles each pixel: rows 398 and 399 both read screen row 199.
      // The mask keeps the colour index within 0 to 3.
      uint32_t c = frame.rgb[frame.pixel[y / 2][x / 2] & 3];
      uint8_t* p = &rgb[(size_t(y) * size_t(kShotWidth) + size_t(x)) * 3];
      p[0] = uint8_t(c >> 16);
      p[1] = uint8_t(c >> 8);
      p[2] = uint8_t(c);
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kShotWidth;
  image.height = kShotHeight;
  image.format = PNG_FORMAT_RGB;
  std::FILE* out = std::fopen(path.c_str(), "wb");
  // Nothing was opened, so whatever stands at path is left alone.
  if (out == nullptr) return false;
  bool ok = png_image_write_to_stdio(&image, out, 0, rgb.data(), kShotWidth * 3, nullptr);
  png_image_free(&image);
  // fclose comes first so that it runs even after a failed write; it also reports data that could
  // not be flushed.
  ok = std::fclose(out) == 0 && ok;
  if (!ok) discard_unfinished(path);
  return ok;
}

void discard_unfinished(const std::string& path) {
  // The error_code forms do not throw, so a failed removal leaves the caller's false result as it
  // is.
  std::error_code ignored;
  if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
}

}  // namespace frontend

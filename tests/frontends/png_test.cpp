// Screenshots read back with libpng: size and colours.
#include "frontends/headless/png.h"

#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

TEST(Png, WritesDoubledPixelsInTheFrameColours) {
  auto frame = std::make_unique<pc::Frame>();
  for (auto& row : frame->pixel) std::fill(std::begin(row), std::end(row), uint8_t(0));
  // Pixels are indexed row first: this one is x = 20, y = 10, and doubled it covers x 40 to 41 and
  // y 20 to 21 in the file.
  frame->pixel[10][20] = 2;
  frame->rgb[0] = 0x0000AA;
  frame->rgb[2] = 0xFF55FF;
  std::string dir = (std::filesystem::temp_directory_path() / "zot-png-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const std::string path = dir + "/shot.png";
  ASSERT_TRUE(frontend::write_png(path, *frame));

  png_image image{};
  // libpng's simplified API refuses an image whose version is not set.
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 400u);
  // The format must be set before the buffer is sized: PNG_IMAGE_SIZE then gives 3 bytes a pixel,
  // 640 * 400 * 3 = 768000, which is the layout the lambda below indexes.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  auto at = [&](int x, int y) {
    const uint8_t* p = &rgb[(size_t(y) * 640 + size_t(x)) * 3];
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  };
  for (int dy = 0; dy < 2; ++dy) {
    for (int dx = 0; dx < 2; ++dx) EXPECT_EQ(at(40 + dx, 20 + dy), 0xFF55FFu);
  }
  // The pixels just right of and just below the block keep the background, so the dot is doubled
  // and no larger.
  EXPECT_EQ(at(42, 20), 0x0000AAu);
  EXPECT_EQ(at(40, 22), 0x0000AAu);
  EXPECT_EQ(at(639, 399), 0x0000AAu);
  std::filesystem::remove_all(dir);
}

TEST(Png, UnwritablePathFails) {
  auto frame = std::make_unique<pc::Frame>();
  EXPECT_FALSE(frontend::write_png("/no/such/folder/shot.png", *frame));
}

}  // namespace

/*
 * Reads and writes indexed PNG files as picture images through libpng. Reading accepts a PNG only
 * if its palette can be matched to a background and one of the two colour sets, then takes the
 * pixel indices as they are and leaves the final test of the shape to CheckImage. Writing goes the
 * other way, from the image's colour numbers to a four-entry palette. Both report failure as text,
 * and libpng's own errors reach them by a jump back to the setjmp in the calling function, which
 * must therefore be set before the reading or writing calls.
 */
#include "tools/zot-pic/pngio.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

namespace zotpic {

namespace {

// Closes the file on every way out of ReadPng and WritePng. unique_ptr does not call it for a null
// pointer, so a failed fopen needs no special case.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports its errors here; the text is kept and control jumps back.
void OnPngError(png_structp png, png_const_charp message) {
  // This is the address of the local error string that ReadPng or WritePng gave when creating its
  // png struct, so that string has to outlive the struct.
  auto* text = static_cast<std::string*>(png_get_error_ptr(png));
  *text = message;
  // libpng requires that an error handler does not return, because it would go on with a broken
  // state.
  png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

std::string Hex(uint32_t rgb) {
  // Exactly room for '#', six digits and the closing zero; the mask below keeps the number to six
  // digits.
  char s[8];
  std::snprintf(s, sizeof s, "#%06X", rgb & 0xFFFFFF);
  return s;
}

// Finds the background colour and palette number that an RGB palette names.
std::string MatchColours(const png_color* colours, int count, Image& image) {
  if (count < 1 || count > 4)
    return "its palette has " + std::to_string(count) + " entries; a picture has 4 colours";
  // Entries that the PNG does not have stay 0 and are not compared, though the last message shows
  // them as #000000.
  uint32_t rgb[4] = {0, 0, 0, 0};
  for (int i = 0; i < count; ++i)
    rgb[i] = uint32_t(colours[i].red) << 16 | uint32_t(colours[i].green) << 8 | colours[i].blue;
  Image probe;
  bool found = false;
  // The sixteen colours all differ, so at most one background can match. Only the exact value
  // counts here, with no second form as for colours 1 to 3.
  for (int background = 0; background < 16 && !found; ++background) {
    probe.background = background;
    uint32_t want[4];
    ImageColours(probe, want);
    if (want[0] == rgb[0]) {
      image.background = background;
      found = true;
    }
  }
  if (!found) return "colour 0 " + Hex(rgb[0]) + " is none of the sixteen background colours";
  // With colour 0 alone nothing tells the palettes apart, so palette 1, the default of Image, is
  // taken.
  if (count == 1) {
    image.palette = 1;
    return "";
  }
  // Drawing programs often hold a palette in its bright form (#55FFFF
  // #FF55FF #FFFFFF): each colour may be either form of its entry.
  for (int palette : {1, 0}) {
    probe.palette = palette;
    uint32_t want[4];
    ImageColours(probe, want);
    uint32_t bright[4];
    BrightColours(palette, bright);
    bool same = true;
    // Normal and bright forms may be mixed. Colour 1 already decides: #00AAAA or #55FFFF fits only
    // palette 1, #00AA00 or #55FF55 only palette 0, so two entries are enough and the order of
    // trying does not matter.
    for (int i = 1; i < count; ++i) same = same && (want[i] == rgb[i] || bright[i] == rgb[i]);
    if (same) {
      image.palette = palette;
      return "";
    }
  }
  return "colours 1 to 3 (" + Hex(rgb[1]) + " " + Hex(rgb[2]) + " " + Hex(rgb[3]) +
         ") are neither palette 1 (#00AAAA #AA00AA #AAAAAA, or #55FFFF #FF55FF "
         "#FFFFFF) nor palette 0 (#00AA00 #AA0000 #AA5500, or #55FF55 #FF5555 #FFFF55)";
}

}  // namespace

// On failure image may already be partly changed, since the background, palette and pixels are
// stored before the last checks; use it only when the result is "".
std::string ReadPng(const std::string& path, Image& image) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return "cannot be opened";
  unsigned char signature[8];
  if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0)
    return "is not a PNG file";
  std::string error;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
  if (!png) return "out of memory";
  png_infop info = png_create_info_struct(png);
  std::vector<uint8_t> rows;
  std::vector<png_bytep> row_pointers;
  std::string verdict;
  // setjmp gives 0 when first passed; a libpng error later comes back here with 1, and the struct
  // is freed before leaving.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return "is not a readable PNG: " + error;
  }
  png_init_io(png, file.get());
  // The signature test has already consumed these 8 bytes, so libpng must be told not to expect
  // them again.
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);
  const int width = int(png_get_image_width(png, info));
  const int height = int(png_get_image_height(png, info));
  const int colour_type = png_get_color_type(png, info);
  const int interlace = png_get_interlace_type(png, info);
  if (colour_type != PNG_COLOR_TYPE_PALETTE) {
    verdict = "is not an indexed-colour PNG; save it with a four-colour palette";
  } else if (interlace != PNG_INTERLACE_NONE) {
    verdict = "is interlaced; save it without interlacing";
  } else if (width > kMaxWidth || height > kMaxHeight) {
    verdict = "is " + std::to_string(width) + " x " + std::to_string(height) +
              " pixels; a picture is at most 160 x 192";
  } else {
    // The palette array belongs to info, so it has to be matched before the struct is destroyed
    // below.
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    verdict = MatchColours(colours, count, image);
  }
  if (verdict.empty()) {
    // This has to precede png_read_update_info to take effect. Each row then fills width bytes,
    // which is what the buffer below is sized for.
    png_set_packing(png);  // one byte per pixel whatever the bit depth
    png_read_update_info(png, info);
    rows.resize(size_t(width) * size_t(height));
    row_pointers.resize(size_t(height));
    for (int y = 0; y < height; ++y) row_pointers[size_t(y)] = &rows[size_t(y * width)];
    png_read_image(png, row_pointers.data());
    png_read_end(png, nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (!verdict.empty()) return verdict;
  image.width = width;
  image.height = height;
  image.pixels = std::move(rows);
  // An index can be larger than the palette has entries. Checking here rather than in CheckImage
  // lets the message give the place: in a picture 160 wide, i = 325 is pixel (5, 2).
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    if (image.pixels[i] > 3) {
      const size_t w = size_t(width);
      return "pixel (" + std::to_string(i % w) + ", " + std::to_string(i / w) +
             ") uses palette entry " + std::to_string(image.pixels[i]) + "; only 0 to 3 exist";
    }
  }
  // Catches what the size limit above lets through, such as a width of 6, which is not a multiple
  // of 4.
  const std::string shape = CheckImage(image);
  return shape.empty() ? "" : "cannot be a picture: " + shape;
}

// Expects an image with width * height pixels numbered 0 to 3, as DecodePicture leaves it on
// success; nothing is checked here.
std::string WritePng(const std::string& path, const Image& image) {
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) return "cannot be created";
  std::string error;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
  if (!png) return "out of memory";
  png_infop info = png_create_info_struct(png);
  std::vector<png_const_bytep> row_pointers(size_t(image.height));
  for (int y = 0; y < image.height; ++y)
    row_pointers[size_t(y)] = &image.pixels[size_t(y * image.width)];
  uint32_t rgb[4];
  // These are the normal forms, so a PNG that was read with bright colours comes back in the
  // darker ones.
  ImageColours(image, rgb);
  png_color colours[4];
  for (int i = 0; i < 4; ++i)
    colours[i] = {png_byte(rgb[i] >> 16), png_byte(rgb[i] >> 8), png_byte(rgb[i])};
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "could not be written: " + error;
  }
  png_init_io(png, file.get());
  // A depth of 2 bits is enough for colours 0 to 3 and puts four pixels in a byte, so a row of 160
  // takes 40 bytes before compression.
  png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 2,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colours, 4);
  png_write_info(png, info);
  // The image holds one pixel per byte; this makes libpng pack them to the 2-bit depth declared
  // above.
  png_set_packing(png);
  png_write_image(png, const_cast<png_bytepp>(row_pointers.data()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return "";
}

}  // namespace zotpic

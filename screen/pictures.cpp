// Showing pictures: the position stretch, the cache look-up, the memory path,
// the title's notice lines and the screen set-up.
#include "screen/pictures.h"

#include <cstring>

#include "screen/picture_cache.h"
#include "screen/picture_render.h"
#include "screen/windows.h"

namespace {

constexpr int kDisplaySurface = 1;

// The two lines printed below the title picture.
constexpr const char* kTitleNotice[2] = {"Algebra Word Problems, Step by Step",
                                         "Press a key to begin, or C for credits"};

void ShowTitleNotice() {
  const int wn = OpenCellWindow(0, 22, 40, 2, 0, 0);
  if (wn == 0) return;
  for (int row = 0; row < 2; ++row) {
    // The first line has 35 characters and starts at column 2, the second has 38 and starts at
    // column 1.
    const int length = int(std::strlen(kTitleNotice[row]));
    txputsat(wn, kTitleNotice[row], row, (40 - length) / 2, 3);
  }
  txclose(wn);
}

}  // namespace

int PictureColumn(int x) {
  // Integer division adds one unit for every full seven: 6 stays 6, 7 becomes 8, and 127 becomes
  // 145.
  return (x + x / 7) & 0xFF;
}

void ShowPicture(const char* name, int x, int y) {
  size_t length = 0;
  if (const uint8_t* cached = CachedPicture(name, &length)) {
    DrawPictureMemory(cached, length, x, y);
    return;
  }
  DrawPictureFile(name, x, y);
  if (std::strcmp(name, "title") == 0) ShowTitleNotice();
}

void DrawPictureMemory(const uint8_t* file, size_t length, int x, int y) {
  if (length < size_t(kPicHeaderBytes)) return;
  SetPictureColours(file[kPicPalette], file[kPicBackground]);
  PictureCursor cursor{};
  // Skipping the two colour bytes leaves count, height and width as the 4-byte piece header
  // RenderPiece expects; the length check above keeps this subtraction from wrapping.
  RenderPiece(file + kPicCount, length - kPicHeaderBytes, PictureColumn(x), y & 0xFF, false,
              cursor);
}

void ScreenSetup() {
  txsetup(0, 1);
  // RenderPiece paints nothing while no surface is selected, so this must precede the first
  // picture, and again after ResetPictures.
  SelectDrawingSurface(kDisplaySurface);
}

void ResetPictures() {
  ResetDrawingSurface();
  ResetPictureCache();
}

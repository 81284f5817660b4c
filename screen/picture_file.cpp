// Drawing a picture straight from its file: no allocation, the runs stream
// through a 256-byte work buffer in pieces of whole three-byte groups.
#include <cstdint>

#include "files/dsfile.h"
#include "files/errors.h"
#include "screen/picture_render.h"
#include "screen/pictures.h"

namespace {

constexpr int kWorkBytes = 256;
constexpr int kPieceHeader = 4;   // count, height, width
constexpr int kPieceBytes = 252;  // 84 whole groups of two runs

// The header of the piece being drawn, then its packed runs.
uint8_t WorkBuffer[kWorkBytes];

int ReadInto(int fd, uint8_t* to, int count) {
  return dsreadhost(fd, reinterpret_cast<char*>(to), count);
}

}  // namespace

// Whether a picture of height rows and width units fits on the screen at
// screen column xs and row ys.
bool PictureFits(int height, int width, int xs, int ys) {
  return height + ys <= kPicMaxRows && width + xs <= kPicMaxUnits;
}

void DrawPictureFile(const char* name, int x, int y) {
  const int fd = dsopen(name, "r");
  if (fd == 0) return;
  uint8_t colours[2];
  if (ReadInto(fd, colours, 2) != 2 || ReadInto(fd, WorkBuffer, kPieceHeader) != kPieceHeader) {
    dsclose(fd);  // too short to be a picture: nothing drawn
    return;
  }
  const int xs = PictureColumn(x);
  const int ys = y & 0xFF;
  if (!PictureFits(WorkBuffer[2], WorkBuffer[3], xs, ys)) {
    dsclose(fd);
    return;
  }
  SetPictureColours(colours[0], colours[1]);
  const unsigned count = unsigned(WorkBuffer[0] | WorkBuffer[1] << 8);
  unsigned left = (3 * count + 1) / 2;
  PictureCursor cursor{};
  bool continuing = false;
  while (left > 0) {
    const int want = left < unsigned(kPieceBytes) ? int(left) : kPieceBytes;
    const int got = ReadInto(fd, WorkBuffer + kPieceHeader, want);
    if (got <= 0 || LastError != 0) break;  // a read error (shown on row 24), or the end
    const unsigned runs = unsigned(got) * 2 / 3;
    WorkBuffer[0] = uint8_t(runs);
    WorkBuffer[1] = uint8_t(runs >> 8);
    left -= unsigned(got);
    RenderPiece(WorkBuffer, size_t(got), xs, ys, continuing, cursor);
    continuing = true;
    if (got < want) break;  // the file ends before its count is done
  }
  dsclose(fd);
}

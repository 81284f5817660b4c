// The picture cache: up to fourteen picture files kept whole in partition
// blocks, each named by a handle cell of the cache's area, looked up by name
// in the order they were added.
#include "screen/picture_cache.h"

#include <cstring>

#include "files/loadfile.h"
#include "machine/dataseg.h"
#include "memory/partition.h"
#include "screen/pictures.h"

namespace {

constexpr size_t kNameBytes = 16;

struct CacheEntry {
  char name[kNameBytes];
  uint16_t length;  // bytes of the file and its closing NUL
};

CacheEntry PictureCache[kPictureCacheSize];
int PictureCacheCount = 0;

uint16_t CacheCell(int i) {
  return uint16_t(kPictureCellsOffset + 2 * i);
}

// Set while the cache loads a picture: the cache does not give way to
// itself.
bool Filling = false;

// Frees every cached picture when the partition runs short: a picture is
// drawn from its file just as well, a lesson or the calculator cannot do
// without its memory.
bool GiveWay() {
  if (Filling || PictureCacheCount == 0) return false;
  for (int i = 0; i < PictureCacheCount; ++i) FreeHeld(CacheCell(i));
  std::memset(PictureCache, 0, sizeof PictureCache);
  PictureCacheCount = 0;
  return true;
}

}  // namespace

const uint8_t* CachedPicture(const char* name, size_t* length) {
  for (int i = 0; i < PictureCacheCount; ++i) {
    if (std::strcmp(PictureCache[i].name, name) == 0) {
      *length = PictureCache[i].length;
      return BlockPointer(CacheCell(i));
    }
  }
  return nullptr;
}

void FillPictureCache(const char* name) {
  if (PictureCacheCount >= kPictureCacheSize || std::strlen(name) >= kNameBytes) return;
  const uint16_t cell = CacheCell(PictureCacheCount);
  int file = 0;
  uint16_t end = 0;
  PartitionGiveWay = GiveWay;
  Filling = true;
  const bool loaded = LoadWholeFile(name, &file, cell, &end);
  Filling = false;
  if (!loaded) return;
  CacheEntry& entry = PictureCache[PictureCacheCount++];
  std::strcpy(entry.name, name);
  entry.length = uint16_t(end - CellValue(cell));
}

void ResetPictureCache() {
  std::memset(PictureCache, 0, sizeof PictureCache);
  PictureCacheCount = 0;
  Filling = false;
}

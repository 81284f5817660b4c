#include "screen/picture_cache.h"

#include "screen/pictures.h"

// TEMPORARY until the partition allocator arrives.
const uint8_t* CachedPicture(const char*, size_t*) {
  return nullptr;
}
void FillPictureCache(const char*) {}
void ResetPictureCache() {}

#include "files/datadir.h"

#include <cstring>

#ifndef ZOT_DATA_DRIVE
#define ZOT_DATA_DRIVE 'A'
#endif

const char kDataDirectory[] = {ZOT_DATA_DRIVE, ':', '\\', 'Z', 'O', 'T', '\0'};

char DataDir[64];

// At load DataDir names the root of the data drive.
void ResetDataDir() {
  std::memset(DataDir, 0, sizeof DataDir);
  std::memcpy(DataDir, kDataDirectory, 3);
}

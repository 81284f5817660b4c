// The directory in which every data file is looked up, drive letter first.
#pragma once

extern char DataDir[64];

// The data directory the program is built for.
extern const char kDataDirectory[];

void ResetDataDir();

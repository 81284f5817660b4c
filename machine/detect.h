// Which PC this is, how many floppy drives it has, and the video mode.
#pragma once

#include <cstdint>

// Two upper-case letters, no terminator: "IB", "XT", "JR", "AT", "TD".
extern char MachineType[2];
extern int16_t FloppyCount;    // 1 to 4
extern int16_t ScreenColumns;  // text columns of the current video mode

// Sets FloppyCount and MachineType and installs the critical-error handler.
void machdetect();
// Sets video mode m, records ScreenColumns, and points vector 1Fh at the
// program's glyph table for the character codes 128 to 255.
void vidmode(int m);

void ResetDetect();

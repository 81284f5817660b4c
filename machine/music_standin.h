// Stand-in for the music player until it is built: every piece behaves as
// a piece whose file is missing, which plays nothing.
#pragma once

#include <cstdint>

// Plays the named piece in the background (after the one playing has
// ended); returns at once.
void PlayTune(const char* name);

// Stand-in for the music player: no piece can be loaded, so nothing plays
// and the program goes on at once, as it does when a tune's file is missing.
#include "machine/music_standin.h"

void PlayTune(const char*) {}

#include "screen/pictures.h"

// TEMPORARY until the file layer arrives.
void DrawPictureFile(const char*, int, int) {}

// Pictures: run-length coded four-colour images painted column by column onto
// the graphics screen, from their data files or from the picture cache.
// x is in picture position units (0 to 127), stretched by 8/7 on the screen;
// y in pixel rows.
#pragma once

#include <cstddef>
#include <cstdint>

// Layout of a picture file.
constexpr int kPicPalette = 0;      // palette number, 0 or 1
constexpr int kPicBackground = 1;   // background colour, 0 to 15
constexpr int kPicCount = 2;        // number of runs, 16 bits little-endian
constexpr int kPicHeight = 4;       // rows, 1 to 192
constexpr int kPicWidth = 5;        // width in units of two screen pixels
constexpr int kPicHeaderBytes = 6;  // the runs follow, two packed into three bytes

// The largest area a picture may cover: 192 rows of 160 units.
constexpr int kPicMaxRows = 192;
constexpr int kPicMaxUnits = 160;

// The cache holds at most this many pictures.
constexpr int kPictureCacheSize = 14;

// Shows the picture of that name at (x, y): from the cache when it is there,
// else from its file; "title" also prints the title screen's notice lines.
void ShowPicture(const char* name, int x, int y);

// Draws a picture from its file, streamed through a 256-byte work buffer.
void DrawPictureFile(const char* name, int x, int y);

// Draws a whole picture file held in memory (length bytes) at (x, y).
void DrawPictureMemory(const uint8_t* file, size_t length, int x, int y);

// Loads a picture whole into the cache; a picture that cannot be loaded is
// not cached.
void FillPictureCache(const char* name);

// The screen set-up of start-up: graphics mode, black background, palette 1,
// and the display memory as the drawing surface.
void ScreenSetup();

// The screen column (units of two pixels) at which position x starts.
int PictureColumn(int x);

// Whether a picture of height rows and width units fits on the screen with
// its top left at screen column xs and row ys (the test before a file draws).
bool PictureFits(int height, int width, int xs, int ys);

// Forgets the cache and the drawing surface (load state).
void ResetPictures();

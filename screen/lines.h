// Lines, frames, bars and shadows drawn straight into display memory.
// x and widths in units of two pixels, y and heights in pixel rows.
#pragma once

void grline(int x, int y, int length, int colour);
void DrawFrame(int x, int y, int width, int height, int colour);
void FillBar(int x, int y, int width, int height, int colour);
void ShadowBox(int x, int y, int width, int height, int outline, int shadow);

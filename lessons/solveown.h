// Solve Your Own Word Problems: an empty answer grid, the seven steps as a
// reminder, and the calculator, for a problem of the student's own.
#pragma once

#include <cstdint>

// Runs the screen until Esc, then goes back to BackState.
void SolveOwn();
// Draws the whole screen with the cells' current texts.
void DrawSolveScreen();
// The cell that a key ending an edit in cell leads to (Enter, F7, F8, Up,
// Down); the same cell for any other key.
int NextSolveCell(int cell, uint16_t key);

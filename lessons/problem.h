// What the lesson screens share of the problem screen: the status line, the
// wait for a key, the text of the cell being edited and the calculator.
#pragma once

// The text of the cell being edited: at most 41 characters and a NUL.
constexpr int kEditBufferBytes = 42;
extern char EditBuffer[kEditBufferBytes];

// The status line under the step window.
constexpr char kSpacebarLine[] = "      Press Spacebar to Continue";

// Clears the status window and prints text there.
void ShowStatus(const char* text);
// Waits for one key; Esc sets ExitRequested.
void PauseKey();
// Opens the calculator on buffer (at most length characters) in place of the
// lesson windows; on return the buffer holds what the calculator left for
// the grid. Esc in the calculator only leaves the calculator.
void GoCalculator(char* buffer, int length);

void ResetProblemScreen();

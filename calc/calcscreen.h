// The calculator screen: a full-screen overlay where the student types an
// equation and gets its solution, its steps, the steps on paper, and help.
#pragma once

#include <cstdint>

// The longest equation line the student can type: as long as the widest
// answer cell holds (the screen's width), so that a cell's text comes in
// whole. The input line shows 38 characters and scrolls sideways.
constexpr int kCalcLineMax = 40;

// Runs the calculator on field (at most max_len characters; the buffer holds
// max_len + 1) until Esc, and leaves the last result in it in a form that
// keeps its value: a decimal when exact, else a fraction. When no such form
// fits max_len (or the line handed back after an error is longer), the
// field keeps its text and CalcResultTooLong is set.
void calculator(char* field, int max_len);
extern int16_t CalcResultTooLong;
// Draws the calculator's decoration and opens its five windows.
void calcdraw();
// Shows the help window until a key is pressed.
void calchelp();

void ResetCalcScreen();

// What the lesson checker looks for in how texts are laid out, which no
// single command can see: a text that needs more lines than its window, so
// that its first lines scroll away without a "<more>" pause, and a marked
// fact whose redrawing breaks its line elsewhere than the text did (a word
// cut by the fact's end that fitted on the line alone but not whole).
// Everything here runs only in the lesson checking mode.
#pragma once

#include "screen/windows.h"

// Draws a new problem's text in the problem window, logged, for the facts
// of its steps, and notes it if it scrolls.
void DrawProblemChecked(const char* text);
// Draws the hints of the current request as F1 would and checks their
// lines and facts; each pair of hints once.
void CheckHintLayout();
// Draws a feedback text as it is shown and checks its lines and facts.
void CheckFeedbackLayout(int table, const char* text, int colour);

// Also installs the checker as the observer of ShowStep, which logs the
// step in the checking mode and checks its lines and facts.
void ResetLayoutCheck();

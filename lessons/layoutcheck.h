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
// Draws the step (label and prompt) as ShowStep does, logged, and checks
// its lines and facts.
void CheckStepLayout();
// Draws text (length characters) in a window from its cursor while logging
// where each character goes; returns the number of lines that scrolled away
// without a "<more>" pause.
int DrawLogged(int wn, const char* text, int length, int colour, TextLayoutLog& log);
// Draws the hints of the current request as F1 would and checks their
// lines and facts; each pair of hints once.
void CheckHintLayout();

void ResetLayoutCheck();

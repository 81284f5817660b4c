// The problem screen: the step display under the grid (label, prompt,
// pointer cell and marked facts), hints, notices, the way into the
// calculator and back, and the status line.
#pragma once

#include <cstdint>

#include "lessons/markup.h"
#include "screen/windows.h"

// The text of the cell being edited: at most 41 characters and a NUL.
constexpr int kEditBufferBytes = 42;
extern char EditBuffer[kEditBufferBytes];

// The status line under the step window, and the key legend of a problem.
constexpr char kSpacebarLine[] = "      Press Spacebar to Continue";
// After F3, when the calculator's result has no exact form that fits.
constexpr char kTooLongNotice[] = "The answer is too long for this cell.";
constexpr char kProblemLegend[] =
    " F1 : HELP         F5 : Skip Problem\n F3 : Calculator   ESC : EXIT";

// 1 while the step window does not show the current step.
extern int16_t StepHidden;
// Hints shown during the current answer request (0 to 2).
extern int16_t HintsShown;
// Which '@h' comes next: 0 the first hint, 1 the second.
extern int16_t HintIndex;
// Hints read for the step being worked (0 to 2): counted from the answer
// request or the problem before, so that F1 never shows a hint written for
// another step; with none, F1 shows nothing.
extern int16_t HintsRead;
// The hints belong to the answer request that just ended: the next '@h'
// starts a new pair.
void EndStepHints();
// The grid cell that each text points at: prompt, first hint, second hint.
extern int16_t PointerCell[kSpanTables];
// The cell an answer request is editing, 0 while none is (for the lesson
// tools that watch the program).
extern int16_t AskingCell;
// Set by the lesson checker: requests, pauses and praise do not wait for
// keys, and what the script asks is checked instead of asked.
extern int16_t LessonCheckMode;

// An observer of ShowStep's drawing (the lesson checker installs one): the
// log to draw the step into, or nullptr to leave the drawing alone; then,
// once the step is drawn into that log, where its prompt starts in the log
// and on the line. ShowStep knows nothing more of who watches or why.
struct StepObserver {
  TextLayoutLog* (*starts)();
  void (*drawn)(int prompt_from, int column);
};
extern const StepObserver* StepWatch;

// Clears the status window and prints text there.
void ShowStatus(const char* text);
// Waits for one key; Esc sets ExitRequested.
void PauseKey();
// Shows the step (label, prompt, pointer cell, facts) if it is hidden, with
// legend on the status line.
void ShowStep(const char* legend);
// Takes the step display away if it is shown.
void HideStep();
// Shows the phrase at position p (length m) of text in place: the text
// before it in c1, the phrase in c2, from column c of the window's top row.
void ShowPhrase(int wn, const char* text, int p, int m, int column, int c1, int c2);
// A notice in the step window, then the spacebar line and a key.
void ShowNotice(const char* text);
// Inverts the place of a grid cell (cell 0 and cells outside the layout:
// nothing).
void ToggleCell(int cell);
// Highlights the marked facts of a text (0 prompt, 1 and 2 the hints) in the
// problem text and in the step window, one after another; or takes every
// highlight away.
void HighlightFacts(int table, bool on);
// F1: the next hint, with its cell and facts, until a key.
void ShowHint();
// Opens the calculator on buffer (at most length characters) in place of the
// lesson windows; on return the buffer holds what the calculator left for
// the grid. Esc in the calculator only leaves the calculator.
void GoCalculator(char* buffer, int length);
// Rebuilds the whole lesson screen from the problem, the grid and its cells.
void RedrawLesson();

void ResetProblemScreen();

// The one-line field editor used for every entry of the program.
#pragma once

#include <cstdint>

// Where the next run of the editor puts its cursor; carries between runs.
extern int16_t EditStart;
// When set, the next run of the editor starts with its cursor after the text
// and the first printable key replaces the whole text (a blank before it is
// passed over); an arrow, Backspace, Del or End first edits it instead. Each
// run clears it.
extern int16_t EditReplace;
// A mode letter that the editor reads, and may rewrite, as it starts: 'd'
// or 'j' put the cursor after the text, once (they become 'c' or 'i').
// The program points it at the current answer's kind; nullptr: no mode.
extern char* EditMode;

constexpr int kFieldEndedByKey = 1;  // Esc, F1..F8, Up, Down
constexpr int kFieldEndedByEnter = 2;

// Edits buffer (at most max_len characters) in window wn at (column, row).
int FieldEditor(int wn, int column, int row, char* buffer, int max_len, int colour);
// 1 for an ending key (and records it in ExitRequested or KeyFlags), else 0.
int ClassifyKey(uint16_t code);

void ResetFieldEditor();

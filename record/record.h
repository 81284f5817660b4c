// The session record: what a student did, one tab-separated line an event,
// appended to E:\SESSION.REC when the launcher gives the program a drive E:
// (only with --record). Each line is written through at once: opened,
// appended, closed. A record that cannot be written never shows on the
// screen; the program says so once as it ends.
#pragma once

#include <cstdint>

// The format's version, the first field after "session".
constexpr int kRecordVersion = 1;
// The program's version in the session line.
constexpr char kProgramVersion[] = "1.0";

// After the name is entered: ends a session still open, starts a new one.
void RecordSessionStart();
// The program ends (called by progexit through AtProgramExit).
void RecordSessionEnd();

// A lesson set (CategoryStem, CurrentLevel) starts and ends; the end's
// outcome is "left" when ExitRequested, else "completed".
void RecordSetStart();
void RecordSetEnd();
// The answer to the next-level question; "Category Complete:".
void RecordLevelChoice(bool next);
void RecordCategoryComplete();
// The level advice shown before a problem.
void RecordAdvice(const char* text);

// A problem starts (ScriptName and its problem text); the previous one ends.
void RecordProblemStart();
// A request appears: the time its answers are measured from.
void RecordRequestShown();
// CheckAnswer for the cell, with its verdict recorded: right, wrong, a
// notice or a calculator message. Returns CheckAnswer's result.
int CheckAndRecord(int cell);
// What a refused answer was told: a notice, or a calculator message.
void RecordNotice(const char* text);
void RecordCalcMessage(const char* text);
// The feedback that a known wrong answer brought (the answer stays wrong).
void RecordFeedback(const char* text);
// A hint shown (1 first, 2 second), F5 past the problem.
void RecordHint(int which);
void RecordSkip();
// One solve of the calculator: the equation and the result or message.
void RecordCalculation(const char* equation, const char* result);
// Solve Your Own Word Problems entered and left.
void RecordSolveOwn(bool entering);

// Whether lines are being written (for tests and the benchmark).
bool RecordActive();

void ResetRecord();

// Feedback on the known wrong answers of a request: each "@m(answer)text"
// after an "@i" names a wrong answer and what to tell the student who types
// it, in place of the bare wrong-answer line.
#pragma once

#include <cstdint>

// How many known wrong answers the current request has.
extern int16_t MistakeCount;

// Reads the "@m" commands that follow the request just read (blanks and
// line breaks between them are passed over); the first kMistakesMax count.
void ReadMistakes();
// The first known wrong answer that the student's answer (EditBuffer) is,
// judged as the request judges, or -1.
int MatchMistake();
// Shows the feedback of known wrong answer k in the step window, its facts
// highlighted; it counts as a wrong answer.
void ShowMistake(int k);
// Forgets the current request's known wrong answers.
void FreeMistakes();
// The lesson checker's look at the known wrong answers of the request in
// cell: readable, wrong for the expected answer, short enough to type, and
// feedback that fits the step window.
void CheckMistakes(int cell);

void ResetMistakes();

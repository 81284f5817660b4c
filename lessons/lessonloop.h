// The lesson loop: running a set's scripts and dispatching on their
// commands, repeated problems, the skip to the next problem and the advice.
#pragma once

// Runs the set of CategoryStem at CurrentLevel from its first file until a
// file is missing or the student presses Esc.
void RunLessonSet();
// F5: on to the next problem, or the next pass of a repeated one.
void SkipToNextProblem();
// Reads a command's number argument (up to ',' or the closing ')'): its
// decimal value.
int ReadNumberArgument();

void ResetLessonLoop();

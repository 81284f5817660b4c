// The lesson screen: a frame with the lesson's title, and the five windows
// in which lessons run.
#pragma once

#include <cstdint>

extern int16_t TitleWindow;
extern int16_t ProblemWindow;
extern int16_t GridWindow;
extern int16_t StepWindow;
extern int16_t StatusWindow;

// The frame round the title and the status lines, and the title and status
// windows inside it (shared by the lessons and the solve screen).
void DrawLessonFrame();
// The whole lesson screen: frame, five windows (title, status and grid
// cleared), grid pictures at (0, 56), messages in the step window.
void OpenLessonScreen();
// Closes the five windows: title, problem, grid, step, status.
void CloseLessonWindows();

void ResetLessonScreen();

// The lesson screen's frame and windows.
#include "lessons/lessonscreen.h"

#include "flow/runstate.h"
#include "lessons/grid.h"
#include "screen/lines.h"
#include "screen/windows.h"

int16_t TitleWindow;
int16_t ProblemWindow;
int16_t GridWindow;
int16_t StepWindow;
int16_t StatusWindow;

void DrawLessonFrame() {
  DrawFrame(15, 0, 1, 8, 3);  // bars left and right of the title
  DrawFrame(152, 0, 1, 8, 3);
  DrawFrame(15, 8, 137, 0, 3);  // the line under the title
  FillBar(18, 11, 138, 2, 2);   // the title's shadow
  FillBar(154, 2, 2, 9, 2);
  ShadowBox(3, 167, 150, 17, 3, 2);  // round the status lines
  TitleWindow = int16_t(OpenCellWindow(4, 0, 34, 1, 9, 0));
  StatusWindow = int16_t(OpenCellWindow(1, 21, 37, 2, 9, 0));
  ClearHome(TitleWindow);
  ClearHome(StatusWindow);
}

void OpenLessonScreen() {
  DrawLessonFrame();
  ProblemWindow = int16_t(OpenCellWindow(0, 2, 40, 5, 0, 0));
  GridWindow = int16_t(OpenCellWindow(0, 7, 40, 9, 11, 0));
  StepWindow = int16_t(OpenCellWindow(0, 17, 40, 3, 0, 0));
  ClearHome(GridWindow);
  GridPictureX = 0;
  GridPictureY = 56;
  MessageWindow = StepWindow;
}

void CloseLessonWindows() {
  for (int16_t* wn : {&TitleWindow, &ProblemWindow, &GridWindow, &StepWindow, &StatusWindow}) {
    txclose(*wn);
    *wn = 0;
  }
}

void ResetLessonScreen() {
  TitleWindow = ProblemWindow = GridWindow = StepWindow = StatusWindow = 0;
}

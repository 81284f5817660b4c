// The status line, the key pause and the way into the calculator.
#include "lessons/problem.h"

#include <cstring>

#include "calc/calcscreen.h"
#include "calc/parser.h"
#include "flow/runstate.h"
#include "lessons/lessonscreen.h"
#include "machine/keyboard.h"
#include "machine/keys.h"
#include "screen/windows.h"

char EditBuffer[kEditBufferBytes];

void ShowStatus(const char* text) {
  ClearHome(StatusWindow);
  txputs(StatusWindow, text, 9);
}

void PauseKey() {
  if (keyread() == kKeyEsc) ExitRequested = 1;
}

void GoCalculator(char* buffer, int length) {
  CloseLessonWindows();
  ClearScreen();
  calculator(buffer, length);
  ClearKeyFlags();
  ExitRequested = 0;
  OpsFirst = 0;
  OpsSecond = 0;
}

void ResetProblemScreen() {
  std::memset(EditBuffer, 0, sizeof EditBuffer);
}

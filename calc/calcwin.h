// The calculator screen's windows. 0 while the screen is closed: output to a
// closed window is dropped, so the solver runs the same without a screen.
#pragma once

#include <cstdint>

extern int16_t CalcTitleWindow;
extern int16_t CalcInputWindow;
extern int16_t CalcResultWindow;
extern int16_t CalcStepsWindow;
extern int16_t CalcKeysWindow;

void ResetCalcWindows();

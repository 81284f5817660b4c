// The calculator's window handles.
#include "calc/calcwin.h"

#include <cstdint>

int16_t CalcTitleWindow;
int16_t CalcInputWindow;
int16_t CalcResultWindow;
int16_t CalcStepsWindow;
int16_t CalcKeysWindow;

void ResetCalcWindows() {
  CalcTitleWindow = CalcInputWindow = CalcResultWindow = CalcStepsWindow = CalcKeysWindow = 0;
}

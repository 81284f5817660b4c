// The calculator's window handles and the reset of the whole calculator.
#include "calc/calcwin.h"

#include <cstdint>

#include "calc/calc.h"
#include "calc/calcscreen.h"
#include "calc/fraction.h"
#include "calc/parser.h"
#include "calc/solver.h"
#include "calc/stacks.h"

int16_t CalcTitleWindow;
int16_t CalcInputWindow;
int16_t CalcResultWindow;
int16_t CalcStepsWindow;
int16_t CalcKeysWindow;

void ResetCalcWindows() {
  CalcTitleWindow = CalcInputWindow = CalcResultWindow = CalcStepsWindow = CalcKeysWindow = 0;
}

void ResetCalc() {
  ResetCalcWindows();
  ResetFractions();
  ResetParser();
  ResetValueStacks();
  ResetSolver();
  ResetCalcScreen();
}

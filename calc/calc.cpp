// The reset of the whole calculator, for a fresh start of the program.
#include "calc/calc.h"

#include "calc/calcscreen.h"
#include "calc/calcwin.h"
#include "calc/fraction.h"
#include "calc/parser.h"
#include "calc/solver.h"
#include "calc/stacks.h"

void ResetCalc() {
  ResetCalcWindows();
  ResetFractions();
  ResetParser();
  ResetValueStacks();
  ResetSolver();
  ResetCalcScreen();
}

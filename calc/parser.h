// The equation parser: one typed line, a linear expression or equation in
// one variable, into the coefficient and constant of each side.
#pragma once

#include <cstdint>

#include "calc/fraction.h"

// Calculator error codes; 0 means none.
enum : int16_t {
  kCalcNoVariables = 1,  // reserved
  kCalcTwoVariables = 2,
  kCalcUndefinedSymbol = 3,
  kCalcNoState = 4,
  kCalcSyntax = 5,
  kCalcDivideByZero = 6,
  kCalcCommas = 7,
  kCalcEqualSigns = 8,
  kCalcNumberTooLarge = 9,
  kCalcNotLinear = 10,
  kCalcNoSolution = 11,
  kCalcManySolutions = 12,
  kCalcPrinter = 13,  // reserved
  kCalcProduction = 14,
  kCalcOutOfMemory = 15,
  kCalcNumbersTooLarge = 16,  // a value no longer fits a fraction's parts
  kCalcStackBlown = 17,       // the parse or the value stack is full
  kCalcTooLong = 18,          // the rewritten text does not fit the work buffer
};
constexpr int kCalcErrorCount = 18;

extern int16_t CalcError;
extern char VariableLetter;
extern char SecondLetter;
// Whether the text performed an operation: of the calculator's text, and of
// the two texts of an equivalence test.
extern int16_t OpsFirst;
extern int16_t OpsSecond;

// A linear value: coefficient times the variable plus constant.
struct LinearValue {
  Fraction coef;
  Fraction constant;
};

// Left coefficient, left constant, right coefficient, right constant.
struct ParsedEquation {
  Fraction lc, lk, rc, rk;
};
extern ParsedEquation Parsed;

// Parses text; returns the error code and leaves it in CalcError. ops gets
// the operations flag when the parser proper ran.
int eqparse(const char* text, int16_t* ops);

// The message of a code, leading blanks included.
const char* eqmessage(int code);
// Prints the message of a code in window wn.
void eqerror(int code, int wn);

void ResetParser();

// The calculator's error messages, as the student sees them.
#include <cstdint>

#include "calc/parser.h"
#include "screen/windows.h"

namespace {

const char* const kMessages[kCalcErrorCount + 1] = {
    "",
    "No Variables Used",
    "More Than One Variable",
    "Undefined Symbol",
    "Not A Valid Expression",
    "Not A Valid Expression",
    "   Divide By Zero",
    "  Error With Commas",
    "  Too Many Equal Signs",
    "  Number Too Large",
    "  Not a Linear Equation",
    " No Possible Solution",
    "More Than One Solution",
    "  Printer Not Ready",
    "  Prod. Error",
    " Out of Memory",
    "  Numbers Too Large",
    "   ---- Stack has been Blown Up ----",
    "  Equation Too Long",
};

}  // namespace

const char* eqmessage(int code) {
  if (code < 1 || code > kCalcErrorCount) return "-Not a Valid Expression-";
  return kMessages[code];
}

void eqerror(int code, int wn) {
  const bool known = code >= 1 && code <= kCalcErrorCount;
  txputs(wn, eqmessage(code), known ? 2 : 1);
}

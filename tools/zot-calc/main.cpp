// zot-calc: the calculator's solver on the command line, for teachers,
// lesson authors and benchmarks. It runs the program's own solver directly,
// without a loaded program or a screen: the solver's window output is
// dropped and its lines are read back from the record of what it showed.
// The parser's stacks come from the program's partition, which lives in the
// virtual PC's memory and is made on first use; nothing else of the machine
// is needed, so it is not powered on (that would clear a whole megabyte for
// every run of this tool).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calc/calc.h"
#include "calc/fraction.h"
#include "calc/parser.h"
#include "calc/solver.h"
#include "flow/program.h"

namespace {

constexpr char kUsage[] =
    "Usage: zot-calc [--brief] [EQUATION...]\n"
    "\n"
    "Solves linear equations in one variable (or simplifies expressions) the way\n"
    "the Tallywise calculator does, with exact fractions. Equations come from the\n"
    "arguments or, when there are none, one per line from standard input (blank\n"
    "lines are skipped). An equation has at most 40 characters, as on the\n"
    "calculator's line.\n"
    "\n"
    "For each equation it prints the steps as the calculator's steps window shows\n"
    "them, then the result line, then any message, and a blank line. Numbers are\n"
    "shown as fractions when the equation has a '/' and no '.', else as decimals\n"
    "with at most three places.\n"
    "\n"
    "  --brief   exactly one line per equation: the result line, or the message\n"
    "  --help    this text\n"
    "\n"
    "Exit status: 0 when every equation was solved, 1 when any gave an error,\n"
    "2 for a bad option.\n"
    "\n"
    "Example:\n"
    "  zot-calc --brief '3x-5=10' '3x=7/1' 'x*x=1'\n"
    "  x=5\n"
    "  x=2 1/3\n"
    "  Not a Linear Equation\n";

bool Brief = false;
std::string Out;

const char* SkipBlanks(const char* s) {
  while (*s == ' ') ++s;
  return s;
}

// Solves one equation and adds its lines to the output; false on an error.
bool SolveOne(const char* text) {
  FractionMode = (std::strchr(text, '/') && !std::strchr(text, '.')) ? 1 : 0;
  const char* result = eqsolve(text, kModeSteps);
  const bool ok = CalcError == 0;
  if (Brief) {
    if (ok) {
      Out += result;
    } else {
      for (int i = 0; i < ShownCount; ++i)
        if (ShownLines[i].kind == kShownMessage) {
          Out += SkipBlanks(ShownLines[i].text);
          break;
        }
    }
    Out += '\n';
  } else {
    for (int i = 0; i < ShownCount; ++i) {
      const ShownLine& l = ShownLines[i];
      if (l.kind == kShownStep) Out += "   ";
      Out += l.kind == kShownMessage ? SkipBlanks(l.text) : l.text;
      Out += '\n';
    }
    Out += '\n';
  }
  CalcError = 0;
  if (Out.size() > (1u << 16)) {
    std::fwrite(Out.data(), 1, Out.size(), stdout);
    Out.clear();
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  for (; first < argc && argv[first][0] == '-' && argv[first][1] == '-'; ++first) {
    if (std::strcmp(argv[first], "--") == 0) {
      ++first;
      break;
    }
    if (std::strcmp(argv[first], "--brief") == 0) {
      Brief = true;
    } else if (std::strcmp(argv[first], "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      std::fprintf(stderr, "zot-calc: unknown option %s (see zot-calc --help)\n", argv[first]);
      return 2;
    }
  }
  ResetProgram();
  bool all_ok = true;
  if (first < argc) {
    for (int i = first; i < argc; ++i) all_ok = SolveOne(argv[i]) && all_ok;
  } else {
    char* line = nullptr;
    size_t capacity = 0;
    ssize_t n;
    while ((n = getline(&line, &capacity, stdin)) >= 0) {
      while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = '\0';
      if (*SkipBlanks(line) == '\0') continue;
      all_ok = SolveOne(line) && all_ok;
    }
    std::free(line);
  }
  std::fwrite(Out.data(), 1, Out.size(), stdout);
  return all_ok ? 0 : 1;
}

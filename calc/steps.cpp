// Step lines: rendering a step pattern with its fractions, and showing the
// lines in the steps window, on the printer and in the result window.
#include <cstdint>
#include <cstring>

#include "calc/calcwin.h"
#include "calc/fraction.h"
#include "calc/parser.h"
#include "calc/printer.h"
#include "calc/solver.h"
#include "screen/windows.h"

char StepText[kStepTextSize];
ShownLine ShownLines[kShownMax];
ResultRecord LastResultShown;
int16_t ShownCount;

namespace {

constexpr int kMaxPattern = 16;
constexpr int kMaxValues = 4;

// Appends text to the step line; the buffer holds any line the patterns
// can make, and the bound keeps it so for any other.
char* Append(char* p, const char* text) {
  char* const end = StepText + kStepTextSize - 1;
  while (*text != '\0' && p < end) *p++ = *text++;
  return p;
}

// A blank that the window's word wrap does not break at; the font draws
// the code as a blank.
constexpr char kJoinedBlank = '\xFF';

// The line as the steps window shows it: the blank inside a mixed number
// ("1 207/595") joined, so that the number never breaks across lines.
void JoinMixedNumbers(const char* line, char* out, size_t size) {
  size_t n = 0;
  for (size_t i = 0; line[i] != '\0' && n + 1 < size; ++i) {
    char c = line[i];
    if (c == ' ' && i > 0 && line[i - 1] >= '0' && line[i - 1] <= '9') {
      size_t j = i + 1;
      while (line[j] >= '0' && line[j] <= '9') ++j;
      if (j > i + 1 && line[j] == '/') c = kJoinedBlank;
    }
    out[n++] = c;
  }
  out[n] = '\0';
}

// Whether a long step may break before text[i]: before a sign or "=" that
// is not the sign of a number, or between a closing and an opening part.
bool BreakBefore(const char* text, int i) {
  const char c = text[i], before = text[i - 1];
  if (c == '+' || c == '-' || c == '=')
    return before != '=' && before != '(' && before != '/' && before != '*';
  return c == '/' && before == ')';
}

// Shows a step from the start of a line: a step longer than the window is
// broken where BreakBefore allows, each piece on a line of its own, so
// that no number is cut (a piece with no such place wraps as any text).
void ShowStepLines(const char* line) {
  char shown[kStepTextSize];
  JoinMixedNumbers(line, shown, sizeof shown);
  const WindowRecord* w = OpenWindowRecord(CalcStepsWindow);
  const int width = w != nullptr ? w->last_col + 1 : kStepTextSize;
  constexpr char kIndent[] = "   ";
  txputsc(CalcStepsWindow, kIndent, 11);
  int room = width - int(sizeof kIndent - 1);
  const char* p = shown;
  while (int(std::strlen(p)) > room) {
    int at = 0;
    for (int i = 1; i <= room && p[i] != '\0'; ++i)
      if (BreakBefore(p, i)) at = i;
    if (at == 0) break;
    char piece[kStepTextSize];
    std::memcpy(piece, p, size_t(at));
    piece[at] = '\0';
    txputs(CalcStepsWindow, piece, 11);
    p += at;
    room = width;
  }
  txputs(CalcStepsWindow, p, 11);
}

}  // namespace

// Records a shown line for callers without a screen.
void RecordShown(int kind, const char* text) {
  if (ShownCount >= kShownMax) return;
  ShownLine& s = ShownLines[ShownCount++];
  s.kind = int16_t(kind);
  std::strncpy(s.text, text, kStepTextSize - 1);
  s.text[kStepTextSize - 1] = '\0';
}

// Side state: 0 nothing written on this side yet, 1 something written,
// 2 the '=' just written.
const char* steptext(const char* pattern, const Fraction* values) {
  char pat[kMaxPattern + 1];
  std::strncpy(pat, pattern, kMaxPattern);
  pat[kMaxPattern] = '\0';
  Fraction list[kMaxValues];
  int count = 0;
  for (const char* c = pat; *c != '\0' && *c != '!'; ++c)
    if (*c == 'C' && count < kMaxValues) list[count] = values[count], ++count;

  const char letter[2] = {VariableLetter, '\0'};
  char* p = StepText;
  int state = 0, next = 0;
  for (int i = 0; pat[i] != '\0'; ++i) {
    const char c = pat[i];
    if (c == ' ') continue;
    if (c == 'C') {
      if (next >= count) break;
      Fraction f = list[next++];
      if (f.den < 0) f = Fraction{-f.num, -f.den};
      if (pat[i + 1] == 'V' && f.num == 1 && f.den == 1) continue;
      if (f.num == 0) {
        if (pat[i + 1] == 'V') pat[i + 1] = ' ';
        continue;
      }
      p = Append(p, fractext(f));
      state = 1;
    } else if (c == 'V') {
      p = Append(p, letter);
      state = 1;
    } else if (c == '+') {
      if (pat[i + 1] == 'C' && next < count) {
        Fraction& f = list[next];
        if (f.num == 0) continue;
        if ((f.num < 0) != (f.den < 0)) {
          f.num = -f.num;
          p = Append(p, "-");
          continue;
        }
      }
      if (state == 1) p = Append(p, "+");
    } else if (c == '=') {
      if (state == 0) p = Append(p, "0");
      p = Append(p, "=");
      state = 2;
    } else if (c == '(' || c == ')' || c == '/') {
      const char one[2] = {c, '\0'};
      p = Append(p, one);
      state = 1;
    } else if (c == '!') {
      if (state != 1) p = Append(p, "0");
      break;
    } else {
      txputs(CalcTitleWindow, "DEFAULT", 2);
    }
  }
  *p = '\0';
  return StepText;
}

void showstep(const char* line, int target) {
  if (target == kToPrinter) {
    if (prtext(line) != 0) {
      ShowPrinterNotReady();
    } else {
      prtext("\n");
      prtext("\n");
    }
  }
  ShowStepLines(line);
  RecordShown(kShownStep, line);
}

const char* showresult(const char* pattern, const Fraction* values) {
  std::strncpy(LastResultShown.pattern, pattern, sizeof LastResultShown.pattern - 1);
  LastResultShown.pattern[sizeof LastResultShown.pattern - 1] = '\0';
  int count = 0;
  for (const char* c = pattern; *c != '\0' && *c != '!'; ++c)
    if (*c == 'C' && count < 2) LastResultShown.values[count] = values[count], ++count;
  const char* line = steptext(pattern, values);
  // The result line is one line: a result too wide for it in fractions is
  // shown in decimals (the text returned stays exact).
  const int width = txcolumns(CalcResultWindow);
  if (FractionMode != 0 && width > 0 && int(std::strlen(line)) > width) {
    char exact[kStepTextSize];
    std::strncpy(exact, line, kStepTextSize - 1);
    exact[kStepTextSize - 1] = '\0';
    const int16_t mode = FractionMode;
    FractionMode = 0;
    char shown[kStepTextSize];
    std::strncpy(shown, steptext(pattern, values), kStepTextSize - 1);
    shown[kStepTextSize - 1] = '\0';
    FractionMode = mode;
    std::strcpy(StepText, exact);
    txputline(CalcResultWindow, shown, 0, 3, 11);
  } else {
    txputline(CalcResultWindow, line, 0, 3, 11);
  }
  RecordShown(kShownResult, line);
  return line;
}

const char* exactresult(int width) {
  const int16_t shown_mode = FractionMode;
  const char* fitting = nullptr;
  for (const int16_t mode : {kExactMode, kImproperMode}) {
    FractionMode = mode;
    const char* line = steptext(LastResultShown.pattern, LastResultShown.values);
    if (int(std::strlen(line)) <= width) {
      fitting = line;
      break;
    }
  }
  FractionMode = shown_mode;
  return fitting;
}

void endstepline() {
  txputs(CalcStepsWindow, " ", 11);
}

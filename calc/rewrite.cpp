// The text's way into the parser: copied into the work buffer behind one
// blank, then rewritten so that subtraction is the addition of a negated
// term, a stray '+' or '*' disappears, typed marker characters are refused,
// and the one letter becomes the variable marker '@'.
#include <cstring>

#include "calc/parser.h"
#include "calc/parser_state.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The last non-blank character before position i, or 0 when only blanks
// stand there.
char PreviousNonBlank(int i) {
  while (--i >= 0)
    if (WorkBuffer[i] != ' ') return WorkBuffer[i];
  return 0;
}

// The first non-blank character after position i, or 0 at the end.
char NextNonBlank(int i) {
  while (WorkBuffer[++i] != '\0')
    if (WorkBuffer[i] != ' ') return WorkBuffer[i];
  return 0;
}

// Inserts c at position i; false when the text would no longer fit.
bool InsertAt(int i, char c) {
  const int len = int(std::strlen(WorkBuffer));
  if (len + 1 > kWorkTextMax) return false;
  std::memmove(WorkBuffer + i + 1, WorkBuffer + i, size_t(len - i + 1));
  WorkBuffer[i] = c;
  return true;
}

// A comma needs a digit before it and exactly three digits after it.
bool CommasValid() {
  for (int i = 1; WorkBuffer[i] != '\0'; ++i) {
    if (WorkBuffer[i] != ',') continue;
    if (!IsDigit(WorkBuffer[i - 1])) return false;
    for (int k = 1; k <= 3; ++k)
      if (!IsDigit(WorkBuffer[i + k])) return false;
    if (IsDigit(WorkBuffer[i + 4])) return false;
  }
  return true;
}

// Every '-' not already after a '+' gets one; then a '+' at the start of a
// side, of a group or of an operand is dropped.
bool RewriteSigns() {
  for (int i = 1; WorkBuffer[i] != '\0'; ++i) {
    if (WorkBuffer[i] != '-' || PreviousNonBlank(i) == '+') continue;
    if (!InsertAt(i, '+')) return false;
    ++i;
  }
  for (int i = 1; WorkBuffer[i] != '\0'; ++i) {
    if (WorkBuffer[i] != '+') continue;
    const char before = PreviousNonBlank(i);
    if (before == 0 || before == '(' || before == '=' || before == '*' || before == '/')
      WorkBuffer[i] = ' ';
  }
  return true;
}

}  // namespace

int RewriteText(const char* text) {
  std::memset(WorkBuffer, 0, sizeof WorkBuffer);
  const size_t len = std::strlen(text);
  if (len > size_t(kTextMax)) return kCalcTooLong;
  WorkBuffer[0] = ' ';
  std::memcpy(WorkBuffer + 1, text, len);

  if (!CommasValid()) return kCalcCommas;
  if (!RewriteSigns()) return kCalcTooLong;
  for (int i = 1; WorkBuffer[i] != '\0'; ++i) {
    char& c = WorkBuffer[i];
    if (c == '*' && NextNonBlank(i) == '(') c = ' ';  // juxtaposition multiplies alike
    if (c == '@' || c == '!' || c == '#') c = '?';    // the markers are the parser's own
  }
  for (int i = 1; WorkBuffer[i] != '\0'; ++i) {
    const char c = WorkBuffer[i];
    if (!IsLetter(c)) continue;
    if (VariableLetter == 0) {
      VariableLetter = c;
    } else if (c != VariableLetter) {
      SecondLetter = c;
      break;
    }
  }
  int equals = 0;
  for (int i = 1; WorkBuffer[i] != '\0'; ++i)
    if (WorkBuffer[i] == '=') ++equals;
  if (equals > 1) return kCalcEqualSigns;
  if (SecondLetter != 0) return kCalcTwoVariables;
  if (VariableLetter != 0)
    for (int i = 1; WorkBuffer[i] != '\0'; ++i)
      if (WorkBuffer[i] == VariableLetter) WorkBuffer[i] = '@';
  return 0;
}

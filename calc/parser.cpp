// The parser proper: a tokeniser over the rewritten text and a table-driven
// shift-reduce driver whose reductions compute with fractions on a stack of
// linear values. All storage is fixed; every limit ends the parse with an
// error instead of writing past it.
#include "calc/parser.h"

#include <cstdint>
#include <cstring>

#include "calc/fraction.h"
#include "calc/parser_state.h"
#include "calc/stacks.h"

int16_t CalcError;
char VariableLetter;
char SecondLetter;
int16_t OpsFirst;
int16_t OpsSecond;
ParsedEquation Parsed;
char WorkBuffer[kWorkBufferSize];

namespace {

// Every token of the longest rewritten line may wait on the stack.
constexpr int kMaxSymbols = kWorkBufferSize;
constexpr int kParseStackWords = 2 * kMaxSymbols + 2;  // word 1 holds the start state, then pairs
constexpr int kRunDigits = 10;
constexpr Fraction kZero{0, 1};

int16_t ParseStack[kParseStackWords];
int Depth;     // symbols on the parse stack
int ValueTop;  // next free entry of the value stack (entry 0 is never used)
int ReadPos;
int16_t OpsDone;

// The token just read, and the digit run of the last DIGITS shifted. A
// digit run keeps its first ten digits; a whole number, one blank and a
// proper fraction ("2 1/3") is one DIGITS token, a mixed number.
struct Token {
  uint8_t code;
  int64_t value;
  int digits;     // 0 to 10: only the first ten digits count
  bool too_long;  // an eleventh digit was read
  int32_t part_num, part_den;  // the fraction of a mixed number, or 0/0
};
Token Lookahead;
Token ShiftedRun;

Fraction CurrentNumber;
bool NumberHasPoint;  // a decimal part is already in CurrentNumber
LinearValue CurrentPrimary;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads a run of digits (commas between them are skipped) from position
// at; the position after it, with the run in run.
int ReadDigitRun(int at, Token& run) {
  while (IsDigit(WorkBuffer[at])) {
    if (run.digits < kRunDigits) {
      run.value = run.value * 10 + (WorkBuffer[at] - '0');
      ++run.digits;
    } else {
      run.too_long = true;
    }
    ++at;
    while (WorkBuffer[at] == ',') ++at;
  }
  return at;
}

// After a whole number that ends at position at: one blank and a proper
// fraction of digit runs make it a mixed number. Not after '/' or '.' (a
// denominator or decimal places side by side with a fraction multiply) and
// not before '.' or a further '/'.
void ReadMixedPart(int start, int at, Token& whole) {
  int before = start - 1;
  while (before >= 0 && WorkBuffer[before] == ' ') --before;
  if (before >= 0 && (WorkBuffer[before] == '/' || WorkBuffer[before] == '.')) return;
  if (WorkBuffer[at] != ' ' || !IsDigit(WorkBuffer[at + 1])) return;
  Token num{kTokDigits, 0, 0, false, 0, 0}, den{kTokDigits, 0, 0, false, 0, 0};
  int p = ReadDigitRun(at + 1, num);
  if (WorkBuffer[p] != '/' || !IsDigit(WorkBuffer[p + 1])) return;
  p = ReadDigitRun(p + 1, den);
  if (WorkBuffer[p] == '.' || WorkBuffer[p] == '/' || num.too_long || den.too_long) return;
  if (num.value <= 0 || num.value >= den.value) return;
  whole.part_num = int32_t(num.value);
  whole.part_den = int32_t(den.value);
  ReadPos = p;
}

// Reads the next token into Lookahead; 0, or kCalcUndefinedSymbol.
int ReadToken() {
  while (WorkBuffer[ReadPos] == ' ') ++ReadPos;
  const char c = WorkBuffer[ReadPos];
  Lookahead = Token{kTokEnd, 0, 0, false, 0, 0};
  if (c == '\0') return 0;  // END, and END again after it
  if (IsDigit(c)) {
    Lookahead.code = kTokDigits;
    const int start = ReadPos;
    ReadPos = ReadDigitRun(ReadPos, Lookahead);
    if (!Lookahead.too_long) ReadMixedPart(start, ReadPos, Lookahead);
    return 0;
  }
  const char* at = std::strchr(CharClasses, c);
  if (at == nullptr) return kCalcUndefinedSymbol;
  Lookahead.code = uint8_t(at - CharClasses);
  ++ReadPos;
  return 0;
}

int TopState() {
  return ParseStack[2 * Depth + 1];
}

void PushSymbol(int symbol, int state) {
  ++Depth;
  ParseStack[2 * Depth] = int16_t(symbol);
  ParseStack[2 * Depth + 1] = int16_t(state);
}

int PushValue(const LinearValue& v) {
  if (ValueTop + 2 > kValueStackEntries) return kCalcStackBlown;
  SetValue(ValueTop, v.coef.num, v.coef.den);
  SetValue(ValueTop + 1, v.constant.num, v.constant.den);
  ValueTop += 2;
  return 0;
}

// The grammar guarantees a value under every pop; the check keeps a broken
// table from reading outside the stack.
int PopValue(LinearValue& v) {
  if (ValueTop < 3) return kCalcProduction;
  ValueTop -= 2;
  v.coef = Fraction{ValueNum(ValueTop), ValueDen(ValueTop)};
  v.constant = Fraction{ValueNum(ValueTop + 1), ValueDen(ValueTop + 1)};
  return 0;
}

// Reduces a wide num/den formed by an action; a zero denominator is the
// parser's own "Divide By Zero", a part that does not fit is too large.
int Reduce(bool formed, int64_t num, int64_t den, Fraction& out) {
  if (!formed) return kCalcNumbersTooLarge;
  if (den == 0) return kCalcDivideByZero;
  return fracreduce(num, den, out);
}

// (a.num·b.den + a.den·b.num) / (a.den·b.den)
int Sum(Fraction a, Fraction b, Fraction& out) {
  const int64_t num = int64_t(a.num) * b.den + int64_t(a.den) * b.num;
  return Reduce(true, num, int64_t(a.den) * b.den, out);
}

int Addition() {
  LinearValue a, b, r;
  int e = PopValue(b);
  if (e == 0) e = PopValue(a);
  if (e == 0) e = Sum(a.constant, b.constant, r.constant);
  if (e == 0) e = Sum(a.coef, b.coef, r.coef);
  if (e == 0) e = PushValue(r);
  OpsDone = 1;
  return e;
}

int Multiplication() {
  LinearValue t, f, r;
  int e = PopValue(f);
  if (e == 0) e = PopValue(t);
  if (e != 0) return e;
  if (t.coef.num != 0 && f.coef.num != 0) return kCalcNotLinear;
  e = Reduce(true, int64_t(t.constant.num) * f.constant.num,
             int64_t(t.constant.den) * f.constant.den, r.constant);
  if (e != 0) return e;
  // t.coef·f.const + t.const·f.coef over the product of all four
  // denominators, formed as written and checked at every step.
  const int64_t d1 = int64_t(t.coef.den) * f.constant.den;
  const int64_t d2 = int64_t(t.constant.den) * f.coef.den;
  int64_t p1 = 0, p2 = 0, p3 = 0, num = 0, den = 0;
  const bool formed = fracwidemul(int64_t(t.coef.num) * f.constant.num, d2, p1) &&
                      fracwidemul(d1, t.constant.num, p2) && fracwidemul(p2, f.coef.num, p3) &&
                      fracwideadd(p1, p3, num) && fracwidemul(d1, d2, den);
  e = Reduce(formed, num, den, r.coef);
  if (e == 0) e = PushValue(r);
  OpsDone = 1;
  return e;
}

int Division() {
  LinearValue t, f, r;
  int e = PopValue(f);
  if (e == 0) e = PopValue(t);
  if (e != 0) return e;
  if (f.coef.num != 0) return kCalcNotLinear;
  e = Reduce(true, int64_t(t.constant.num) * f.constant.den,
             int64_t(t.constant.den) * f.constant.num, r.constant);
  if (e == 0)
    e = Reduce(true, int64_t(t.coef.num) * f.constant.den, int64_t(t.coef.den) * f.constant.num,
               r.coef);
  if (e == 0) e = PushValue(r);
  OpsDone = 1;
  return e;
}

// Digits after a point: at most four places count (three when the whole
// part is above 214,740), the rest are dropped, not rounded. A second
// point in one number is refused.
int DecimalDigits() {
  if (NumberHasPoint) return kCalcSyntax;
  int64_t v = ShiftedRun.value;
  int k = ShiftedRun.digits;
  const int limit = CurrentNumber.num > 214740 ? 3 : 4;
  while (k > limit) {
    v /= 10;
    --k;
  }
  int64_t scale = 1;
  for (int i = 0; i < k; ++i) scale *= 10;
  NumberHasPoint = true;
  return fracreduce(int64_t(CurrentNumber.num) * scale + v, scale, CurrentNumber);
}

// Runs rule r's action; 0 or the error that ends the parse.
int Action(int rule) {
  LinearValue v;
  int e = 0;
  switch (rule) {
    case 1:
    case 2:
    case 6:
    case 10:
    case 11:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
      return 0;
    case 3:
      e = PopValue(v);
      Parsed.rc = v.coef;
      Parsed.rk = v.constant;
      if (e == 0) e = PopValue(v);
      Parsed.lc = v.coef;
      Parsed.lk = v.constant;
      return e;
    case 4:
      if (ValueTop < 3) return kCalcProduction;
      Parsed.lc = Fraction{ValueNum(ValueTop - 2), ValueDen(ValueTop - 2)};
      Parsed.lk = Fraction{ValueNum(ValueTop - 1), ValueDen(ValueTop - 1)};
      return 0;
    case 5:
      return Addition();
    case 7:
    case 8:
      return Multiplication();
    case 9:
      return Division();
    case 12:
      if (ValueTop < 3) return kCalcProduction;
      SetValue(ValueTop - 2, -ValueNum(ValueTop - 2), ValueDen(ValueTop - 2));
      SetValue(ValueTop - 1, -ValueNum(ValueTop - 1), ValueDen(ValueTop - 1));
      return 0;
    case 13:
      e = PushValue(CurrentPrimary);
      CurrentPrimary = LinearValue{kZero, kZero};
      return e;
    case 14:
      CurrentPrimary.constant = CurrentNumber;
      return 0;
    case 16:
      CurrentPrimary.constant = Fraction{-CurrentNumber.num, CurrentNumber.den};
      return 0;
    case 15:
      CurrentPrimary.coef = Fraction{1, 1};
      return 0;
    case 17:
      CurrentPrimary.coef = Fraction{-1, 1};
      return 0;
    case 18:
      if (ShiftedRun.too_long || ShiftedRun.value > INT32_MAX) return kCalcNumberTooLarge;
      NumberHasPoint = false;
      if (ShiftedRun.part_den != 0)
        return fracreduce(ShiftedRun.value * ShiftedRun.part_den + ShiftedRun.part_num,
                          ShiftedRun.part_den, CurrentNumber);
      CurrentNumber = Fraction{int32_t(ShiftedRun.value), 1};
      return 0;
    case 19:
      CurrentNumber = kZero;
      NumberHasPoint = false;
      return DecimalDigits();
    case 20:
      return DecimalDigits();
    default:
      return kCalcProduction;
  }
}

// The shift-reduce driver over the rewritten work buffer.
int RunParser() {
  Depth = 0;
  ParseStack[1] = 0;
  ValueTop = 1;
  ReadPos = 0;
  OpsDone = 0;
  CurrentNumber = kZero;
  NumberHasPoint = false;
  CurrentPrimary = LinearValue{kZero, kZero};
  int e = ReadToken();
  if (e != 0) return e;
  for (;;) {
    const int next = NextState(TopState(), Lookahead.code);
    if (next >= 0) {
      if (Depth >= kMaxSymbols) return kCalcStackBlown;
      PushSymbol(Lookahead.code, next);
      if (Lookahead.code == kTokDigits) ShiftedRun = Lookahead;
      e = ReadToken();
      if (e != 0) return e;
      continue;
    }
    const int def = StateDefault[TopState()];
    if (def == 0) return kCalcSyntax;
    const int rule = -def;
    e = Action(rule);
    if (e != 0) return e;
    if (rule == 1) return 0;
    Depth -= RuleLength[rule];
    const int state = NextState(TopState(), RuleLeft[rule]);
    if (state < 0) return kCalcNoState;
    PushSymbol(RuleLeft[rule], state);
  }
}

}  // namespace

int eqparse(const char* text, int16_t* ops) {
  if (text == nullptr) text = "";
  Parsed = ParsedEquation{kZero, kZero, kZero, kZero};
  CalcError = 0;
  int e = RewriteText(text);
  if (e == 0) {
    if (ObtainValueStacks() != 0) {
      e = kCalcOutOfMemory;
    } else {
      e = RunParser();
      ReleaseValueStacks();
      if (ops) *ops = OpsDone;
    }
  }
  CalcError = int16_t(e);
  return e;
}

void ResetParser() {
  CalcError = 0;
  VariableLetter = 0;
  SecondLetter = 0;
  OpsFirst = 0;
  OpsSecond = 0;
  Parsed = ParsedEquation{kZero, kZero, kZero, kZero};
  std::memset(WorkBuffer, 0, sizeof WorkBuffer);
  std::memset(ParseStack, 0, sizeof ParseStack);
  Depth = 0;
  ValueTop = 1;
  ReadPos = 0;
  OpsDone = 0;
  Lookahead = ShiftedRun = Token{kTokEnd, 0, 0, false, 0, 0};
  CurrentNumber = kZero;
  NumberHasPoint = false;
  CurrentPrimary = LinearValue{kZero, kZero};
}

#include "tools/zot-lesson/doubts.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "tools/zot-lesson/lessondir.h"

namespace lessontool {
namespace {

// An exact fraction in lowest terms, the denominator positive. The numbers
// read are at most nine digits a piece, so adding one and negating stay far
// inside the range.
struct Ratio {
  long long num = 0, den = 1;
};

Ratio Make(long long num, long long den) {
  if (den < 0) num = -num, den = -den;
  const long long g = std::gcd(num < 0 ? -num : num, den);
  return g > 1 ? Ratio{num / g, den / g} : Ratio{num, den};
}

bool operator==(Ratio a, Ratio b) {
  return a.num == b.num && a.den == b.den;
}

// How a number is written: 12, 0.75, 3/4, 2 1/3.
enum class Style { kWhole, kDecimal, kFraction, kMixed };

struct Number {
  Ratio value;
  Style style = Style::kWhole;
  int places = 0;  // of a decimal
};

// Up to nine digits from s[*at]; false when there are none or too many.
bool Digits(const std::string& s, size_t* at, long long* value, int* count = nullptr) {
  size_t i = *at;
  long long v = 0;
  while (i < s.size() && std::isdigit(uint8_t(s[i]))) v = v * 10 + (s[i++] - '0');
  const size_t n = i - *at;
  if (n == 0 || n > 9) return false;
  *at = i;
  *value = v;
  if (count) *count = int(n);
  return true;
}

// A plain number, the whole text: an optional minus, then a whole number, a
// decimal, a fraction or a whole number, one blank and a proper fraction.
std::optional<Number> ReadNumber(const std::string& s) {
  size_t at = 0;
  const bool minus = !s.empty() && s[0] == '-';
  if (minus) ++at;
  long long whole = 0;
  Number n;
  if (at < s.size() && s[at] == '.') {
    int places = 0;
    long long frac = 0;
    ++at;
    if (!Digits(s, &at, &frac, &places) || at != s.size()) return std::nullopt;
    long long den = 1;
    for (int i = 0; i < places; ++i) den *= 10;
    n = {Make(frac, den), Style::kDecimal, places};
  } else {
    if (!Digits(s, &at, &whole)) return std::nullopt;
    if (at == s.size()) {
      n = {Make(whole, 1), Style::kWhole, 0};
    } else if (s[at] == '.') {
      int places = 0;
      long long frac = 0;
      ++at;
      if (!Digits(s, &at, &frac, &places) || at != s.size()) return std::nullopt;
      long long den = 1;
      for (int i = 0; i < places; ++i) den *= 10;
      n = {Make(whole * den + frac, den), Style::kDecimal, places};
    } else if (s[at] == '/') {
      long long den = 0;
      ++at;
      if (!Digits(s, &at, &den) || at != s.size() || den == 0) return std::nullopt;
      n = {Make(whole, den), Style::kFraction, 0};
    } else if (s[at] == ' ') {
      long long num = 0, den = 0;
      ++at;
      if (!Digits(s, &at, &num) || at >= s.size() || s[at] != '/') return std::nullopt;
      ++at;
      if (!Digits(s, &at, &den) || at != s.size() || den == 0 || num >= den) return std::nullopt;
      n = {Make(whole * den + num, den), Style::kMixed, 0};
    } else {
      return std::nullopt;
    }
  }
  if (minus) n.value.num = -n.value.num;
  return n;
}

std::string Written(Ratio v, Style style, int places = 0) {
  const bool minus = v.num < 0;
  const long long num = minus ? -v.num : v.num;
  std::string out = minus ? "-" : "";
  if (v.den == 1) return out + std::to_string(num);
  switch (style) {
    case Style::kWhole:
    case Style::kFraction:
      return out + std::to_string(num) + "/" + std::to_string(v.den);
    case Style::kMixed:
      if (num < v.den) return out + std::to_string(num) + "/" + std::to_string(v.den);
      return out + std::to_string(num / v.den) + " " + std::to_string(num % v.den) + "/" +
             std::to_string(v.den);
    case Style::kDecimal: {
      long long scale = 1;
      for (int i = 0; i < places; ++i) scale *= 10;
      if (scale % v.den != 0) return out + std::to_string(num) + "/" + std::to_string(v.den);
      const long long scaled = num * (scale / v.den);
      std::string frac = std::to_string(scaled % scale);
      frac.insert(0, size_t(places) - frac.size(), '0');
      return out + std::to_string(scaled / scale) + "." + frac;
    }
  }
  return out;
}

// The places of the exact decimal of a value, or -1 when it has none.
int DecimalPlaces(Ratio v) {
  long long den = v.den;
  int twos = 0, fives = 0;
  while (den % 2 == 0) den /= 2, ++twos;
  while (den % 5 == 0) den /= 5, ++fives;
  return den == 1 ? std::max(twos, fives) : -1;
}

std::string Squeezed(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

// An expected answer taken apart.
struct Answer {
  std::string text;              // trimmed
  std::optional<Number> number;  // a plain number, or the value of letter=number
  std::string number_text;       // the number as written
  char letter = 0;               // of letter=number, or the one letter of a formula
  bool formula = false;          // an expression or equation with one letter at most
  std::string left, right;       // the sides of an equation
  bool equation = false;
};

Answer TakeApart(const std::string& expected) {
  Answer a;
  a.text = Trim(expected);
  const std::string& t = a.text;
  if ((a.number = ReadNumber(t))) {
    a.number_text = t;
    return a;
  }
  const size_t eq = t.find('=');
  if (eq != std::string::npos && t.find('=', eq + 1) == std::string::npos) {
    a.equation = true;
    a.left = Trim(t.substr(0, eq));
    a.right = Trim(t.substr(eq + 1));
    if (a.left.empty() || a.right.empty()) a.equation = false;
    if (a.left.size() == 1 && std::isalpha(uint8_t(a.left[0]))) {
      if ((a.number = ReadNumber(a.right))) {
        a.letter = a.left[0];
        a.number_text = a.right;
        return a;
      }
    }
  }
  // A formula: the calculator's characters, one letter at most (in any
  // number of places), and an operation, a letter or an equals sign.
  bool calculator_chars = true, operation = false;
  for (char c : t) {
    if (std::isalpha(uint8_t(c))) {
      if (a.letter != 0 && std::tolower(uint8_t(c)) != std::tolower(uint8_t(a.letter)))
        calculator_chars = false;
      a.letter = c;
      operation = true;
    } else if (std::strchr("+-*/()=", c)) {
      operation = true;
    } else if (!std::isdigit(uint8_t(c)) && c != '.' && c != ' ') {
      calculator_chars = false;
    }
  }
  a.formula = calculator_chars && operation && (a.equation || eq == std::string::npos);
  if (!a.formula) {
    a.letter = 0;
    a.equation = false;
  }
  return a;
}

// Whether two expected answers have the same value: numbers and
// letter=number by their exact value, anything else by its text.
bool SameValue(const Answer& a, const Answer& b) {
  if (a.number && b.number) return a.number->value == b.number->value;
  return Squeezed(a.text) == Squeezed(b.text);
}

}  // namespace

Doubts DoubtsFor(const std::string& expected, const std::string& previous, char letter, int width,
                 int index) {
  const Answer a = TakeApart(expected);
  const char x = a.letter ? a.letter : letter;
  const std::string solution_of = a.number && a.letter ? std::string(1, a.letter) + "=" : "";
  Doubts d;
  auto fits = [&](const std::string& s) {
    return int(s.size()) <= width && Squeezed(s) != Squeezed(a.text);
  };
  auto wrong = [&](const std::string& s) {
    if (!fits(s)) return;
    for (const std::string& w : d.wrong)
      if (w == s) return;
    d.wrong.push_back(s);
  };

  // One more, and the negative.
  if (a.number) {
    const Number& n = *a.number;
    const Ratio more = Make(n.value.num + n.value.den, n.value.den);
    wrong(solution_of + Written(more, n.style, n.places));
    if (n.value.num != 0)
      wrong(solution_of + Written(Make(-n.value.num, n.value.den), n.style, n.places));
  } else if (a.formula && a.equation) {
    wrong(a.left + "+1=" + a.right);
  } else if (a.formula) {
    wrong(a.text + "+1");
    wrong("-(" + a.text + ")");
  }
  wrong("0=0");
  wrong(std::string(1, x) + "=" + std::string(1, x));
  if (!previous.empty() && !SameValue(a, TakeApart(previous))) wrong(Trim(previous));
  if (!a.text.empty()) wrong("");

  // The right answer in other forms.
  std::vector<std::string> forms;
  if (a.equation) forms.push_back(a.right + "=" + a.left);
  if (a.number) {
    const Number& n = *a.number;
    const bool whole = n.value.den == 1;
    if (n.style == Style::kDecimal && !whole)
      forms.push_back(solution_of + Written(n.value, Style::kFraction));
    if (n.style == Style::kFraction && !whole) {
      const int places = DecimalPlaces(n.value);
      if (places >= 0) forms.push_back(solution_of + Written(n.value, Style::kDecimal, places));
      if (std::llabs(n.value.num) > n.value.den)
        forms.push_back(solution_of + Written(n.value, Style::kMixed));
    }
    if (n.style == Style::kMixed) forms.push_back(solution_of + Written(n.value, Style::kFraction));
    if (a.letter)
      forms.push_back(a.number_text);
    else
      forms.push_back(std::string(1, x) + "=" + a.number_text);
  }
  std::vector<std::string> usable;
  for (const std::string& f : forms)
    if (fits(f)) usable.push_back(f);
  d.right = usable.empty() ? a.text : usable[size_t(index) % usable.size()];
  return d;
}

}  // namespace lessontool

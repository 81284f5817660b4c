#include "tools/zot-lesson/doubts.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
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
  const bool has_whole = Digits(s, &at, &whole);  // ".5" has none
  if (at < s.size() && s[at] == '.') {
    int places = 0;
    long long frac = 0;
    ++at;
    if (!Digits(s, &at, &frac, &places) || at != s.size()) return std::nullopt;
    long long den = 1;
    for (int i = 0; i < places; ++i) den *= 10;
    n = {Make(whole * den + frac, den), Style::kDecimal, places};
  } else if (!has_whole) {
    return std::nullopt;
  } else if (at == s.size()) {
    n = {Make(whole, 1), Style::kWhole, 0};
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

// Sums and products of fractions; false when a result would not fit.
bool Add(Ratio a, Ratio b, Ratio* out) {
  long long x, y, num, den;
  if (__builtin_mul_overflow(a.num, b.den, &x) || __builtin_mul_overflow(b.num, a.den, &y) ||
      __builtin_add_overflow(x, y, &num) || __builtin_mul_overflow(a.den, b.den, &den))
    return false;
  *out = Make(num, den);
  return true;
}

bool Multiply(Ratio a, Ratio b, Ratio* out) {
  long long num, den;
  if (__builtin_mul_overflow(a.num, b.num, &num) || __builtin_mul_overflow(a.den, b.den, &den))
    return false;
  *out = Make(num, den);
  return true;
}

// A linear expression in one letter: coefficient times the letter plus a
// constant.
struct Linear {
  Ratio coefficient, constant;
};

// Reads a text of numbers, one letter, + - * / and parentheses (a number or
// letter next to another factor multiplies it) as a linear expression;
// nothing when it is not one or it is not written that way.
class LinearReader {
 public:
  explicit LinearReader(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c != ' ') {
        s_ += char(std::tolower(uint8_t(c)));
      } else if (i > 0 && i + 1 < text.size() && std::isdigit(uint8_t(text[i - 1])) &&
                 std::isdigit(uint8_t(text[i + 1]))) {
        ok_ = false;  // a mixed number, or digits apart
      }
    }
  }

  std::optional<Linear> Read() {
    Linear v;
    if (!ok_ || !Sum(&v) || at_ != s_.size()) return std::nullopt;
    return v;
  }

 private:
  bool Sum(Linear* v) {
    if (!Term(v)) return false;
    while (at_ < s_.size() && (s_[at_] == '+' || s_[at_] == '-')) {
      const bool minus = s_[at_++] == '-';
      Linear t;
      if (!Term(&t)) return false;
      if (minus) t = Negative(t);
      if (!Add(v->coefficient, t.coefficient, &v->coefficient) ||
          !Add(v->constant, t.constant, &v->constant))
        return false;
    }
    return true;
  }

  bool Term(Linear* v) {
    if (!Factor(v)) return false;
    for (;;) {
      if (at_ >= s_.size()) return true;
      const char c = s_[at_];
      const bool divide = c == '/';
      if (c == '*' || c == '/')
        ++at_;
      else if (!std::isdigit(uint8_t(c)) && !std::isalpha(uint8_t(c)) && c != '.' && c != '(')
        return true;
      Linear f;
      if (!Factor(&f)) return false;
      if (divide) {
        if (f.coefficient.num != 0 || f.constant.num == 0) return false;
        f.constant = Make(f.constant.den, f.constant.num);
      }
      // One of the two must be a plain number.
      if (f.coefficient.num != 0) std::swap(*v, f);
      if (f.coefficient.num != 0) return false;
      if (!Multiply(v->coefficient, f.constant, &v->coefficient) ||
          !Multiply(v->constant, f.constant, &v->constant))
        return false;
    }
  }

  bool Factor(Linear* v) {
    if (at_ >= s_.size()) return false;
    const char c = s_[at_];
    if (c == '-' || c == '+') {
      ++at_;
      if (!Factor(v)) return false;
      if (c == '-') *v = Negative(*v);
      return true;
    }
    if (c == '(') {
      ++at_;
      if (++depth_ > 20 || !Sum(v) || at_ >= s_.size() || s_[at_] != ')') return false;
      --depth_;
      ++at_;
      return true;
    }
    if (std::isalpha(uint8_t(c))) {
      if (letter_ != 0 && letter_ != c) return false;
      letter_ = c;
      ++at_;
      *v = {Make(1, 1), Make(0, 1)};
      return true;
    }
    size_t end = at_;
    while (end < s_.size() && (std::isdigit(uint8_t(s_[end])) || s_[end] == '.')) ++end;
    const std::optional<Number> n = ReadNumber(s_.substr(at_, end - at_));
    if (!n) return false;
    at_ = end;
    *v = {Make(0, 1), n->value};
    return true;
  }

  static Linear Negative(Linear v) {
    return {Make(-v.coefficient.num, v.coefficient.den), Make(-v.constant.num, v.constant.den)};
  }

  std::string s_;
  size_t at_ = 0;
  int depth_ = 0;
  char letter_ = 0;
  bool ok_ = true;
};

// An answer as a linear expression; an equation as its left side minus its
// right side.
std::optional<Linear> AsLinear(const Answer& a) {
  if (a.number && !a.letter) return Linear{Make(0, 1), a.number->value};
  const size_t eq = a.text.find('=');
  if (eq == std::string::npos) return LinearReader(a.text).Read();
  const std::optional<Linear> left = LinearReader(a.text.substr(0, eq)).Read();
  const std::optional<Linear> right = LinearReader(a.text.substr(eq + 1)).Read();
  if (!left || !right) return std::nullopt;
  Linear v;
  if (!Add(left->coefficient, Make(-right->coefficient.num, right->coefficient.den),
           &v.coefficient) ||
      !Add(left->constant, Make(-right->constant.num, right->constant.den), &v.constant))
    return std::nullopt;
  return v;
}

// Whether two expected answers are the same: numbers and letter=number by
// their exact value, equations when one is the other times a number other
// than 0, expressions when they are equal, anything else by its text.
bool SameValue(const Answer& a, const Answer& b) {
  if (a.number && b.number) return a.number->value == b.number->value;
  const bool a_equation = a.text.find('=') != std::string::npos;
  const bool b_equation = b.text.find('=') != std::string::npos;
  const std::optional<Linear> x = AsLinear(a), y = AsLinear(b);
  if (!x || !y || a_equation != b_equation) return Squeezed(a.text) == Squeezed(b.text);
  if (!a_equation) return x->coefficient == y->coefficient && x->constant == y->constant;
  // Proportional: the cross products agree (an identity only with an
  // identity, as both are 0 then).
  Ratio p, q;
  if (!Multiply(x->coefficient, y->constant, &p) || !Multiply(y->coefficient, x->constant, &q))
    return Squeezed(a.text) == Squeezed(b.text);
  const bool x_zero = x->coefficient.num == 0 && x->constant.num == 0;
  const bool y_zero = y->coefficient.num == 0 && y->constant.num == 0;
  return p == q && x_zero == y_zero;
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

// Parsing key scripts: words, quoted text and comments into steps.
#include "frontends/headless/script.h"

#include <cstddef>

#include "frontends/headless/keytable.h"
#include "pc/host.h"

namespace frontend {
namespace {

// Longest wait a script may ask for, in seconds (about eleven days).
constexpr uint64_t kMaxWaitSeconds = 1000000;

// A word of the script, or the text between quotes.
struct Token {
  std::string text;
  bool quoted = false;
  int line = 0;
};

// Whether c separates words on a line.
bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// Splits the script into tokens; false on an unterminated quote.
bool tokenize(std::string_view text, std::vector<Token>& tokens, ScriptError& error) {
  int line = 1;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (is_blank(c)) {
      ++i;
    } else if (c == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '"') {
      Token t{"", true, line};
      ++i;
      bool closed = false;
      while (i < text.size() && text[i] != '\n') {
        char q = text[i++];
        if (q == '"') {
          closed = true;
          break;
        }
        if (q == '\\' && i < text.size() && (text[i] == '"' || text[i] == '\\')) q = text[i++];
        t.text += q;
      }
      if (!closed) {
        error = {line, "unterminated quote"};
        return false;
      }
      tokens.push_back(std::move(t));
    } else {
      Token t{"", false, line};
      while (i < text.size() && !is_blank(text[i]) && text[i] != '\n' && text[i] != '#' &&
             text[i] != '"') {
        t.text += text[i++];
      }
      tokens.push_back(std::move(t));
    }
  }
  return true;
}

// Reads the digits of s from pos as a number no larger than limit; false
// when there are none or it is too large.
bool read_digits(std::string_view s, size_t& pos, uint64_t limit, uint64_t& value) {
  size_t start = pos;
  value = 0;
  while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
    value = value * 10 + uint64_t(s[pos] - '0');
    if (value > limit) return false;
    ++pos;
  }
  return pos > start;
}

// A wait's length: whole or decimal seconds ("2", "0.5"), or sixtieths
// ("90t"), in timer clocks; false when it is no such number.
bool parse_wait(std::string_view s, uint64_t& clocks) {
  size_t pos = 0;
  uint64_t whole = 0;
  if (!read_digits(s, pos, kMaxWaitSeconds * 60, whole)) return false;
  if (pos + 1 == s.size() && (s[pos] == 't' || s[pos] == 'T')) {
    clocks = (whole * pc::kTimerHz + 30) / 60;
    return true;
  }
  if (whole > kMaxWaitSeconds) return false;
  uint64_t micros = 0;
  if (pos < s.size()) {
    if (s[pos] != '.') return false;
    ++pos;
    uint64_t scale = 1000000;
    size_t digits = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
      scale /= 10;
      micros += uint64_t(s[pos] - '0') * scale;
      ++pos;
      ++digits;
    }
    if (digits == 0 || pos != s.size()) return false;
  }
  clocks = whole * pc::kTimerHz + (micros * pc::kTimerHz + 500000) / 1000000;
  return true;
}

}  // namespace

bool parse_script(std::string_view text, std::vector<Step>& steps, ScriptError& error) {
  steps.clear();
  std::vector<Token> tokens;
  if (!tokenize(text, tokens, error)) return false;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.quoted) {
      for (char c : t.text) {
        uint16_t key = key_for_char(c);
        if (key == 0) {
          error = {t.line, "no key types the character in \"" + t.text + "\""};
          return false;
        }
        steps.push_back({StepKind::Key, key, 0, "", t.line});
      }
      continue;
    }
    if (uint16_t key = key_for_name(t.text)) {
      steps.push_back({StepKind::Key, key, 0, "", t.line});
      continue;
    }
    bool wait = t.text == "wait";
    bool text_shot = t.text == "screen-text";
    bool picture = t.text == "screenshot";
    if (!wait && !text_shot && !picture) {
      error = {t.line, "unknown word '" + t.text + "'"};
      return false;
    }
    if (i + 1 >= tokens.size() || tokens[i + 1].line != t.line) {
      error = {t.line, "'" + t.text + "' needs " + (wait ? "a number" : "a file name")};
      return false;
    }
    const Token& arg = tokens[++i];
    if (wait) {
      uint64_t clocks = 0;
      if (arg.quoted || !parse_wait(arg.text, clocks)) {
        error = {t.line, "bad number '" + arg.text + "'"};
        return false;
      }
      steps.push_back({StepKind::Wait, 0, clocks, "", t.line});
    } else {
      if (arg.text.empty()) {
        error = {t.line, "empty file name"};
        return false;
      }
      steps.push_back(
          {text_shot ? StepKind::ScreenText : StepKind::Screenshot, 0, 0, arg.text, t.line});
    }
  }
  return true;
}

}  // namespace frontend

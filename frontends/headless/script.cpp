// Reading and parsing key scripts: words, quoted text and comments into
// steps, one token at a time, stopping at the first fault.
#include "frontends/headless/script.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "frontends/headless/keytable.h"
#include "pc/host.h"
#include "pc/keycodes.h"

namespace frontend {
namespace {

// Longest wait a script may ask for, in seconds (about eleven days).
constexpr uint64_t kMaxWaitSeconds = 1000000;

// A word of the script, or the text between quotes, and where it starts.
struct Token {
  std::string text;
  bool quoted = false;
  int line = 0;
  int column = 0;
};

// Whether c separates words on a line.
bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// Cuts a script into tokens on demand, keeping track of lines and columns.
class Tokenizer {
 public:
  explicit Tokenizer(std::string_view text) : text_(text) {}

  // The next token, false at the end of the script or (with error set) on a
  // quote left open.
  bool next(Token& t, ScriptError& error) {
    skip_blanks_and_comments();
    if (pos_ >= text_.size()) return false;
    t = Token{"", false, line_, column()};
    if (text_[pos_] != '"') {
      size_t start = pos_;
      while (pos_ < text_.size() && !is_blank(text_[pos_]) && text_[pos_] != '\n' &&
             text_[pos_] != '#' && text_[pos_] != '"') {
        ++pos_;
      }
      t.text = text_.substr(start, pos_ - start);
      return true;
    }
    t.quoted = true;
    ++pos_;
    while (pos_ < text_.size() && text_[pos_] != '\n') {
      char q = text_[pos_++];
      if (q == '"') return true;
      if (q == '\\' && pos_ < text_.size() && (text_[pos_] == '"' || text_[pos_] == '\\')) {
        q = text_[pos_++];
      }
      t.text += q;
    }
    error = {t.line, t.column, "unterminated quote"};
    return false;
  }

  // The column, counted from 1, of the byte at offset in the script (on the
  // current line).
  int column_of(size_t offset) const { return int(offset - line_start_) + 1; }

  // Offset in the script of the i-th byte of a quoted token's source, for
  // pointing at a character inside the quotes.
  size_t source_offset(const Token& t, size_t index) const {
    size_t offset = line_start_ + size_t(t.column);  // just past the opening quote
    for (size_t i = 0; i < index; ++i) {
      if (text_[offset] == '\\' && offset + 1 < text_.size() &&
          (text_[offset + 1] == '"' || text_[offset + 1] == '\\')) {
        ++offset;
      }
      ++offset;
    }
    return offset;
  }

 private:
  void skip_blanks_and_comments() {
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (c == '\n') {
        ++line_;
        line_start_ = ++pos_;
      } else if (is_blank(c)) {
        ++pos_;
      } else if (c == '#') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else {
        return;
      }
    }
  }

  int column() const { return column_of(pos_); }

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
  size_t line_start_ = 0;
};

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

// The token as the script shows it, for messages: 'word' or "text".
std::string shown(const Token& t) {
  const char mark = t.quoted ? '"' : '\'';
  std::string out(1, mark);
  out += escaped_excerpt(t.text);
  out += mark;
  return out;
}

}  // namespace

std::string escaped_excerpt(std::string_view s, size_t max_bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < s.size() && i < max_bytes; ++i) {
    const auto c = uint8_t(s[i]);
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7F) {
      out += char(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  if (s.size() > max_bytes) out += "...";
  return out;
}

bool read_script(const std::string& name, std::string& text, std::string& error) {
  text.clear();
  const bool from_stdin = name == "-";
  std::FILE* in = from_stdin ? stdin : std::fopen(name.c_str(), "rb");
  const int open_cause = errno;
  const std::string shown_name = from_stdin ? "<stdin>" : escaped_excerpt(name, name.size());
  if (in == nullptr) {
    error = "cannot read key script " + shown_name + ": " + std::strerror(open_cause);
    return false;
  }
  char block[65536];
  bool failed = false;
  while (text.size() <= kMaxScriptBytes) {
    const size_t got = std::fread(block, 1, sizeof block, in);
    text.append(block, got);
    if (got < sizeof block) {
      failed = std::ferror(in) != 0;
      break;
    }
  }
  const int cause = errno;
  if (!from_stdin) std::fclose(in);
  if (failed) {
    error = "cannot read key script " + shown_name + ": " + std::strerror(cause);
    return false;
  }
  if (text.size() > kMaxScriptBytes) {
    error = "key script " + shown_name + " is larger than " +
            std::to_string(kMaxScriptBytes >> 20) + " MiB";
    text.clear();
    return false;
  }
  return true;
}

namespace {

// "insert A N" (disk N of drive A, from 1) and "eject A", on one line.
bool parse_disk_step(const Token& word, Tokenizer& tokens, std::vector<Step>& steps,
                     ScriptError& error) {
  const bool insert = word.text == "insert";
  const std::string needs = insert ? "a drive letter and a disk number" : "a drive letter";
  Token drive;
  if (!tokens.next(drive, error) || drive.line != word.line) {
    if (error.message.empty())
      error = {word.line, word.column, "'" + word.text + "' needs " + needs};
    return false;
  }
  const char letter = drive.text.size() == 1 ? char(std::toupper(uint8_t(drive.text[0]))) : 0;
  if (drive.quoted || letter < 'A' || letter > 'D') {
    error = {drive.line, drive.column, "bad drive " + shown(drive) + " (A to D)"};
    return false;
  }
  Step step{insert ? StepKind::Insert : StepKind::Eject, 0, 0, "", word.line};
  step.drive = letter;
  if (insert) {
    Token number;
    if (!tokens.next(number, error) || number.line != word.line) {
      if (error.message.empty()) error = {word.line, word.column, "'insert' needs " + needs};
      return false;
    }
    const std::string& n = number.text;
    if (number.quoted || n.empty() || n.size() > 2 ||
        !std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        std::stoi(n) < 1) {
      error = {number.line, number.column, "bad disk number " + shown(number)};
      return false;
    }
    step.disk = std::stoi(n);
  }
  steps.push_back(step);
  return true;
}

}  // namespace

bool parse_script(std::string_view text, std::vector<Step>& steps, ScriptError& error) {
  steps.clear();
  error = {};
  Tokenizer tokens(text);
  Token t;
  bool have = tokens.next(t, error);
  while (have) {
    if (t.quoted) {
      for (size_t i = 0; i < t.text.size(); ++i) {
        const uint16_t key = pc::key_for_char(t.text[i]);
        if (key == 0) {
          const std::string c = escaped_excerpt(std::string_view(t.text).substr(i, 1));
          error = {
              t.line, tokens.column_of(tokens.source_offset(t, i)),
              "no key types '" + c + "', character " + std::to_string(i + 1) + " of " + shown(t)};
          return false;
        }
        steps.push_back({StepKind::Key, key, 0, "", t.line});
      }
      have = tokens.next(t, error);
      continue;
    }
    if (uint16_t key = key_for_name(t.text)) {
      steps.push_back({StepKind::Key, key, 0, "", t.line});
      have = tokens.next(t, error);
      continue;
    }
    if (t.text == "insert" || t.text == "eject") {
      if (!parse_disk_step(t, tokens, steps, error)) return false;
      have = tokens.next(t, error);
      continue;
    }
    const bool wait = t.text == "wait";
    const bool text_shot = t.text == "screen-text";
    const bool picture = t.text == "screenshot";
    if (!wait && !text_shot && !picture) {
      error = {t.line, t.column, "unknown word " + shown(t)};
      return false;
    }
    Token arg;
    if (!tokens.next(arg, error)) {
      if (!error.message.empty()) return false;
      arg.line = 0;
    }
    if (arg.line != t.line) {
      error = {t.line, t.column, "'" + t.text + "' needs " + (wait ? "a number" : "a file name")};
      return false;
    }
    if (wait) {
      uint64_t clocks = 0;
      if (arg.quoted || !parse_wait(arg.text, clocks)) {
        error = {arg.line, arg.column, "bad number " + shown(arg)};
        return false;
      }
      steps.push_back({StepKind::Wait, 0, clocks, "", t.line});
    } else {
      if (arg.text.empty()) {
        error = {arg.line, arg.column, "empty file name"};
        return false;
      }
      steps.push_back(
          {text_shot ? StepKind::ScreenText : StepKind::Screenshot, 0, 0, arg.text, t.line});
    }
    have = tokens.next(t, error);
  }
  return error.message.empty();
}

}  // namespace frontend

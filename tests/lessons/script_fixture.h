// Lesson scripts of a test's own, run through the whole program: the student
// "Anna" goes from the main menu into a Number lesson at a chosen level.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "flow/runstate.h"
#include "lessons/faults.h"
#include "machine/keys.h"
#include "pc/host.h"
#include "tests/lessons/lessons_fixture.h"

namespace lessons_test {

// Value groups after a problem's "@f": each value ended by a NUL, the groups
// separated by "@f". Groups({{"7", "12"}, {"3", "20"}}) gives
// 7 NUL 12 NUL @f 3 NUL 20 NUL.
inline std::string Groups(std::initializer_list<std::initializer_list<const char*>> groups) {
  std::string out;
  bool first = true;
  for (const auto& group : groups) {
    if (!first) out += "@f";
    first = false;
    for (const char* value : group) {
      out += value;
      out.push_back('\0');
    }
  }
  return out;
}

// Text that no command reads (the dispatcher passes over it), of a length.
inline std::string Filler(size_t length) {
  std::string text;
  while (text.size() < length) text += "filler text, read and passed over.\n";
  text.resize(length);
  return text;
}

// The codes of the script faults noted so far, in order.
inline std::vector<int> FaultCodes() {
  std::vector<int> codes;
  for (int i = 0; i < ScriptFaultCount && i < kMaxScriptFaults; ++i)
    codes.push_back(ScriptFaults[i].code);
  return codes;
}

inline bool HasFault(int code) {
  for (int c : FaultCodes())
    if (c == code) return true;
  return false;
}

class ScriptTest : public LessonsTest {
 protected:
  // Boots, names the student Anna and opens the Number lessons at the level
  // (the scripts numb1lL, numb2lL ... must be written before).
  void StartLessons(int level = 1) {
    Boot();
    Press(test::CharKey(' '));
    Type("anna");
    Press(kKeyEnter);
    Choose(1);  // Learn Word Problem Concepts
    Choose(0);  // Number
    Choose(level - 1);
  }
  // Writes numb1l1 and starts the lesson.
  void Run(const std::string& script) {
    Write("numb1l1", script);
    StartLessons();
  }

  static std::string Row(int row) { return test::ScreenRow(row); }
  // A screen row trimmed at its right.
  static std::string Line(int row) {
    std::string line = Row(row);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
  }
  // The rows of a window as one text, each row trimmed at its right and
  // ended by '\n'.
  static std::string Rows(int first, int count) {
    std::string out;
    for (int r = first; r < first + count; ++r) out += Line(r) + "\n";
    return out;
  }
  // The problem window's first row.
  static std::string ProblemLine() { return Line(2); }
  // The step window's text, its wrapped rows joined by blanks.
  static std::string StepLine() {
    std::string out;
    for (int r = 17; r < 20; ++r) {
      const std::string line = Line(r);
      if (!line.empty()) out += (out.empty() ? "" : " ") + line;
    }
    return out;
  }
  // The problem window (rows 2 to 6), the step window (17 to 19) and the
  // status lines (21 and 22, without the frame's column).
  static std::string Problem() { return Rows(2, 5); }
  static std::string Step() { return Rows(17, 3); }
  static std::string Status() { return Rows(21, 2); }
  // Text shown in a grid cell: GridWindow starts at screen row 7.
  static std::string GridText(int row, int column, int width) {
    return Row(7 + row).substr(size_t(column), size_t(width));
  }
  static bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }
  // Back at the question after the set.
  static bool AtNextLevelQuestion() {
    return Row(6).substr(2, 36) == "Do you want to go to the next level?";
  }
  void Space() { Press(test::CharKey(' ')); }
  // Types an answer over the cell's old text (End at the cursor, which
  // stands at the cell's start, deletes that text) and presses Enter.
  // Empties the cell whatever it holds (the arrows make a refused text
  // editable, End cuts it from the start), types text and presses Enter.
  void Answer(const std::string& text) {
    for (int i = 0; i < 40; ++i) Press(kKeyLeft);
    Press(kKeyEnd);
    Type(text);
    Press(kKeyEnter);
  }
};

// The glyph cells of the screen: ink and paper colours.
inline pc::Cell CellAt(int row, int column) {
  static pc::Cell cells[25][40];
  pc::read_cells(cells);
  return cells[row][column];
}

}  // namespace lessons_test

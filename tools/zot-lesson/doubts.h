// What the doubting automatic student types at an answer request besides
// the expected answer: wrong answers that the judge must refuse, and the
// expected answer in another form that it must accept. Worked out from the
// texts alone, with exact fractions, so that a run is repeatable.
#pragma once

#include <string>
#include <vector>

namespace lessontool {

struct Doubts {
  std::vector<std::string> wrong;  // in the order to be typed; the last may be ""
  std::string right;               // the expected answer, in another form where one applies
};

// The doubts for a request that expects `expected` in a cell `width`
// characters wide. `previous` is the previous request's expected answer
// ("" when none), `letter` the letter of the unknown when the expected
// answer names none, and `index` the request's number in the set, which
// picks among the other forms of the right answer.
Doubts DoubtsFor(const std::string& expected, const std::string& previous, char letter, int width,
                 int index);

}  // namespace lessontool

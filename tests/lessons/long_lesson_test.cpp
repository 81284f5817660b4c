// A lesson far longer than the script buffer, with repeated problems placed
// all over it, worked through the whole program: every answer request must
// see the values of its own pass, in order, however the problems fall
// across the buffer's refills.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "flow/runstate.h"
#include "lessons/faults.h"
#include "lessons/problem.h"
#include "lessons/script.h"
#include "lessons/sections.h"
#include "tests/lessons/lessons_fixture.h"

namespace {

using namespace std::string_literals;

class LongLessonTest : public lessons_test::LessonsTest {
 protected:
  // Works the lesson: at each answer request notes the expected answer and
  // presses Enter (the requests accept anything); every other wait gets a
  // Space. Stops at the next-level question.
  std::vector<std::string> WorkLesson() {
    std::vector<std::string> asked;
    for (int keys = 0; keys < 20000; ++keys) {
      if (test::ScreenRow(6).find("next level") != std::string::npos) break;
      if (AskingCell > 0) {
        asked.push_back(SectionText(kExpectedAnswerCell));
        Press(kKeyEnter);
      } else {
        Press(test::CharKey(' '));
      }
    }
    return asked;
  }
};

TEST_F(LongLessonTest, RepeatedProblemsKeepTheirValuesAcrossRefills) {
  std::mt19937 random(1987);
  std::string script;
  std::vector<std::string> expected;
  int problem = 0;
  auto filler = [&](size_t length) {
    for (size_t i = 0; i < length; ++i) script += char('a' + random() % 26);
  };
  while (script.size() < 70000) {
    const int groups = 1 + int(random() % 3);
    const bool repeated = random() % 4 != 0;
    ++problem;
    const std::string tag = "p" + std::to_string(problem);
    if (!repeated) {
      script += "@q" + tag + " once@p" + tag + "@i(1,c0," + tag + ")@s";
      expected.push_back(tag);
      filler(random() % 9000);  // text that no command reads
      continue;
    }
    // Long stretches of text that no command reads make some problems
    // straddle a refill. (The values of the last group must be followed by
    // the next problem.)
    script += "@q" + tag + " {} and {} @p{}@i(1,c0,{})@s";
    filler(random() % 9000);
    script += "@f";
    for (int g = 0; g < groups; ++g) {
      if (g != 0) script += "@f";
      const std::string v = tag + "g" + std::to_string(g);
      for (const char* part : {"a", "b", "c", "d"}) script += v + part + "\0"s;
      expected.push_back(v + "d");
    }
  }
  script += "|";
  ASSERT_GT(script.size(), 3 * 22016u);
  Write("numb1l1", script);
  BootToMainMenu();
  Choose(1);         // Learn Word Problem Concepts
  Press(kKeyEnter);  // Number
  Press(kKeyEnter);  // Level 1
  EXPECT_EQ(WorkLesson(), expected);
  EXPECT_EQ(ScriptFaultCount, 0) << ScriptFaultText(ScriptFaults[0].code) << " at "
                                 << ScriptFaults[0].offset << ": "
                                 << script.substr(ScriptFaults[0].offset - 60, 80);
}

}  // namespace

// Scripts longer than the 22016-byte buffer: the rest streams in, and a
// repeated problem's text is kept across a refill so that "@f" can run it
// again.
#include <gtest/gtest.h>

#include <string>

#include "lessons/script.h"
#include "tests/lessons/script_fixture.h"

namespace {

using namespace lessons_test;

constexpr size_t kBufferBytes = 22016;

using RefillTest = ScriptTest;

// A repeated problem placed so that the buffer's end falls at each of its
// parts in turn: in the '@q', in its text, in the '@f', in the values and in
// the "@f" between the groups. One file per place, all in one set.
TEST_F(RefillTest, RepeatedProblemAcrossTheBufferEnd) {
  const std::string problem = "@q Pass {}. @i(0) @f" + Groups({{"one"}, {"two"}}) + "@j End ";
  // The problem's '@' from 30 bytes before the buffer's end to just after it.
  const size_t starts[] = {kBufferBytes - 30, kBufferBytes - 25, kBufferBytes - 20,
                           kBufferBytes - 16, kBufferBytes - 13, kBufferBytes - 9,
                           kBufferBytes - 5,  kBufferBytes - 1,  2 * kBufferBytes - 12};
  for (size_t i = 0; i < std::size(starts); ++i) {
    const std::string n = std::to_string(i + 1);
    Write("numb" + n + "l1", Filler(starts[i]) + problem + n + ". @i(0) |");
  }
  StartLessons();
  for (size_t i = 0; i < std::size(starts); ++i) {
    const std::string n = std::to_string(i + 1);
    EXPECT_EQ(ProblemLine(), " Pass one.") << "file " << n;
    Press(kKeyEnter);
    EXPECT_EQ(ProblemLine(), " Pass two.") << "file " << n;
    Press(kKeyEnter);
    EXPECT_EQ(ProblemLine(), " End " + n + ".");
    Press(kKeyEnter);
  }
  EXPECT_TRUE(AtNextLevelQuestion());
  EXPECT_TRUE(FaultCodes().empty());
}

// Files whose end falls just before, at and after the end of a buffer load
// end at their '|' like any other, with no fault.
TEST_F(RefillTest, FilesEndingAroundTheBufferEnd) {
  const size_t sizes[] = {kBufferBytes - 2,     kBufferBytes - 1, kBufferBytes,
                          kBufferBytes + 1,     kBufferBytes + 2, 2 * kBufferBytes - 2,
                          2 * kBufferBytes - 1, 2 * kBufferBytes};
  for (size_t i = 0; i < std::size(sizes); ++i) {
    const std::string tail = "@j End " + std::to_string(i + 1) + ". @i(0) |";
    Write("numb" + std::to_string(i + 1) + "l1", Filler(sizes[i] - tail.size()) + tail);
  }
  StartLessons();
  for (size_t i = 0; i < std::size(sizes); ++i) {
    EXPECT_EQ(ProblemLine(), " End " + std::to_string(i + 1) + ".") << sizes[i];
    Press(kKeyEnter);
  }
  EXPECT_TRUE(AtNextLevelQuestion());
  EXPECT_TRUE(FaultCodes().empty());
}

// A long problem text that straddles the buffer's end, once without "@f"
// and once repeated, with its slot's values far beyond it.
TEST_F(RefillTest, ProblemTextAcrossTheBufferEnd) {
  const std::string text = "@q The first words of a long problem, which the refill cuts in two.";
  Write("numb1l1", Filler(kBufferBytes - 30) + text + " @i(0) @j End. @i(0) |");
  Write("numb2l1", Filler(kBufferBytes - 30) + "@q Pass {}, a long problem text. @i(0) @f" +
                       Groups({{"one"}, {"two"}}) + "@j End. @i(0) |");
  StartLessons();
  EXPECT_EQ(ProblemLine(), " The first words of a long problem,");
  EXPECT_EQ(Rows(3, 1), "which the refill cuts in two.\n");
  Press(kKeyEnter);
  EXPECT_EQ(ProblemLine(), " End.");
  Press(kKeyEnter);
  EXPECT_EQ(ProblemLine(), " Pass one, a long problem text.");
  Press(kKeyEnter);
  EXPECT_EQ(ProblemLine(), " Pass two, a long problem text.");
  Press(kKeyEnter);
  EXPECT_EQ(ProblemLine(), " End.");
  Press(kKeyEnter);
  EXPECT_TRUE(AtNextLevelQuestion());
  EXPECT_TRUE(FaultCodes().empty());
}

// F5 finds the next problem, or the next group, beyond the buffer's end.
TEST_F(RefillTest, SkipAcrossTheBufferEnd) {
  const std::string first = "@q First. @d g01 @i(6,i,1)";
  const size_t starts[] = {kBufferBytes - 3, kBufferBytes - 2, kBufferBytes - 1, kBufferBytes,
                           kBufferBytes + 1};
  for (size_t i = 0; i < std::size(starts); ++i) {
    const std::string n = std::to_string(i + 1);
    Write("numb" + n + "l1",
          first + Filler(starts[i] - first.size()) + "@q Second " + n + ". @i(0) |");
  }
  // A long value in the second group: read across a refill while the
  // problem's text is kept.
  Write("numb" + std::to_string(std::size(starts) + 1) + "l1",
        "@q Pass {}. @d g01 @i(6,i,1) @f" + Groups({{"one"}, {Filler(kBufferBytes).c_str()}}) +
            "@q Last. @i(0) |");
  StartLessons();
  for (size_t i = 0; i < std::size(starts); ++i) {
    EXPECT_EQ(ProblemLine(), " First.");
    Press(kKeyF5);
    EXPECT_EQ(ProblemLine(), " Second " + std::to_string(i + 1) + ".") << starts[i];
    Press(kKeyEnter);
  }
  EXPECT_EQ(ProblemLine(), " Pass one.");
  Press(kKeyF5);
  EXPECT_EQ(ProblemLine(), " Pass filler text, read and passed over.");
  Press(kKeyEnter);  // the window's "<more>"
  Press(kKeyF5);
  EXPECT_EQ(ProblemLine(), " Last.");
  EXPECT_EQ(FaultCodes(), std::vector<int>{kFaultSectionTooLong});
}

// A repeated problem with many groups whose values stream through several
// refills, the problem's text kept at the buffer's start all the while.
TEST_F(RefillTest, ManyGroupsThroughSeveralRefills) {
  std::string groups;
  const int count = 3000;  // about 40000 bytes of values
  for (int g = 0; g < count; ++g) {
    if (g != 0) groups += "@f";
    groups += "value number " + std::to_string(g);
    groups.push_back('\0');
  }
  Write("numb1l1", "@q Pass {}. @i(0) @f" + groups + "@j End. @i(0) |");
  StartLessons();
  for (int g = 0; g < count; ++g) {
    // Every pass is a problem that went well: the easy advice comes now and
    // then.
    if (Contains(Step(), "This seems easy")) Space();
    ASSERT_EQ(ProblemLine(), " Pass value number " + std::to_string(g) + ".");
    Press(kKeyEnter);
  }
  EXPECT_EQ(ProblemLine(), " End.");
  EXPECT_TRUE(FaultCodes().empty());
}

}  // namespace

// The served page's lesson pack: files come out whole and in order, and a
// damaged or hostile pack stops at its first fault without writing outside
// the one folder.
#include "frontends/web/pack.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::string_literals;
using Files = std::vector<std::pair<std::string, std::string>>;

int unpack_into(std::string_view pack, Files& files) {
  return frontend::unpack(pack, [&files](const std::string& name, std::string_view bytes) {
    files.emplace_back(name, std::string(bytes));
    return true;
  });
}

TEST(LessonPack, FilesComeOutWholeAndInOrder) {
  const std::string pack = "age1l1 5\nab\n\0c"s + "empty 0\n" + "numb1l2 3\n 9\n";
  Files files;
  EXPECT_EQ(unpack_into(pack, files), 3);
  EXPECT_EQ(files, (Files{{"age1l1", "ab\n\0c"s}, {"empty", ""}, {"numb1l2", " 9\n"}}));
  EXPECT_EQ(unpack_into("", files), 0);
}

TEST(LessonPack, StopsAtTheFirstFault) {
  const char* cases[] = {
      "age1l1 6\nshort",      // fewer bytes than it says
      "age1l1\nabc",          // no size
      "age1l1 -1\nabc",       // no number
      "age1l1  3\nabc",       // two blanks
      "age1l1 3x\nabc",       // not a number
      "age1l1 9999999999\n",  // too large to be meant
      "age1l1 3",             // no end of line
      "../etc 3\nabc",        // a path
      "sub/file 3\nabc",      // a folder
      ".hidden 3\nabc",       // a hidden file
      "AGE1L1 3\nabc",        // upper case: the data directory's names are lower case
      "averyverylongname 3\nabc",
      " 3\nabc",  // no name
  };
  for (const char* pack : cases) {
    Files files;
    EXPECT_EQ(unpack_into(pack, files), -1) << pack;
    EXPECT_TRUE(files.empty()) << pack;
  }
  // The files before the fault stay added.
  Files files;
  EXPECT_EQ(unpack_into("a 1\nxb 5\nyz", files), -1);
  EXPECT_EQ(files, (Files{{"a", "x"}}));
}

TEST(LessonPack, AFileThatCannotBeWrittenStopsIt) {
  int calls = 0;
  EXPECT_EQ(frontend::unpack("a 1\nxb 1\ny",
                             [&calls](const std::string&, std::string_view) {
                               ++calls;
                               return false;
                             }),
            -1);
  EXPECT_EQ(calls, 1);
}

}  // namespace

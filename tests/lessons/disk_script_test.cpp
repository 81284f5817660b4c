// A lesson set spread over two data disks: the directory file names the
// disk of a script that is not on the disk in the drive, and the student is
// asked to change disks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "files/datadir.h"
#include "lessons/script.h"
#include "tests/lessons/script_fixture.h"

namespace {

using namespace lessons_test;
namespace fs = std::filesystem;

class DiskScript : public ScriptTest {
 protected:
  // A data disk: a folder with the data directory, its label and files.
  std::string Disk(const std::string& name, const std::string& label,
                   std::vector<std::pair<std::string, std::string>> files) {
    const fs::path dir = root_ / name / "ZOT";
    fs::create_directories(dir);
    std::ofstream(dir / "volt") << label;
    for (const auto& [file, bytes] : files) std::ofstream(dir / file, std::ios::binary) << bytes;
    return (root_ / name).string();
  }
  void PowerOnWith(int floppies, std::vector<std::string> a, std::vector<std::string> b = {}) {
    pc::Config config;
    config.floppies = floppies;
    config.floppy_disks[0] = std::move(a);
    config.floppy_disks[1] = std::move(b);
    PowerOn(config);
  }
};

const std::pair<std::string, std::string> kDir = {"dir", "A numb1l1\r\nB numb2l1\r\nB numb3l1\r\n"};

// One drive: disk A holds the first file and the directory, disk B the
// second; the prompt asks for B in drive A until it is in.
TEST_F(DiskScript, SecondDiskInTheOneDrive) {
  PowerOnWith(1, {Disk("one", "A", {kDir, {"numb1l1", "@j On disk A. @i(0) |"}}),
                  Disk("two", "B", {{"numb2l1", "@j On disk B. @i(0) |"}})});
  StartLessons();
  EXPECT_EQ(ProblemLine(), " On disk A.");
  Press(kKeyEnter);
  EXPECT_TRUE(Contains(pc::screen_text(), "Please insert disk B in drive A:")) << pc::screen_text();
  EXPECT_TRUE(Contains(pc::screen_text(), "Press any key when ready."));
  Press(kKeyEnter);  // still disk A: asked again
  EXPECT_TRUE(Contains(pc::screen_text(), "Please insert disk B in drive A:"));
  ASSERT_TRUE(pc::insert_disk('A', 2));
  Press(kKeyEnter);
  EXPECT_EQ(ProblemLine(), " On disk B.");
  EXPECT_STREQ(ScriptName, "numb2l1");
  EXPECT_EQ(DataDir[0], 'A');
  // The third file is listed on disk B but missing there: the set ends.
  Press(kKeyEnter);
  EXPECT_TRUE(AtNextLevelQuestion());
}

// Two drives: disk B's files are found in drive B without a prompt.
TEST_F(DiskScript, SecondDiskInTheSecondDrive) {
  PowerOnWith(2, {Disk("one", "A", {kDir, {"numb1l1", "@j On disk A. @i(0) |"}})},
              {Disk("two", "B", {{"numb2l1", "@j On disk B. @i(0) |"}})});
  StartLessons();
  Press(kKeyEnter);
  EXPECT_EQ(ProblemLine(), " On disk B.");
  EXPECT_FALSE(Contains(pc::screen_text(), "Please insert"));
  EXPECT_EQ(DataDir[0], 'B');
  Press(kKeyEnter);
  EXPECT_TRUE(AtNextLevelQuestion());
}

// A second disk whose label is empty, missing or another volume's: Enter
// at the prompt, then (with the label unreadable) the volume is given up
// after one prompt, or Esc gives it up; the lesson ends either way.
TEST_F(DiskScript, ABadSecondDiskIsGivenUpAndTheLessonEnds) {
  struct Case {
    const char* label;
    std::vector<uint16_t> keys;  // after the second disk is in
  };
  const Case cases[] = {
      {"", {kKeyEnter}},
      {nullptr, {kKeyEnter, kKeyEnter, kKeyEsc}},
      {"C", {kKeyEnter, kKeyEnter, kKeyEsc}},
  };
  for (const Case& c : cases) {
    std::string two = Disk("two", "B", {{"numb2l1", "@j On disk B. @i(0) |"}});
    if (c.label == nullptr)
      fs::remove(fs::path(two) / "ZOT" / "volt");
    else
      std::ofstream(fs::path(two) / "ZOT" / "volt") << c.label;
    PowerOnWith(1, {Disk("one", "A", {kDir, {"numb1l1", "@j On disk A. @i(0) |"}}), two});
    StartLessons();
    Press(kKeyEnter);
    ASSERT_TRUE(Contains(pc::screen_text(), "Please insert disk B in drive A:"));
    ASSERT_TRUE(pc::insert_disk('A', 2));
    for (uint16_t key : c.keys) Press(key);
    // Back at the category menu.
    EXPECT_EQ(Row(3).substr(5, 27), "Learn Word Problem Concepts") << pc::screen_text();
  }
}

// A script that neither the disk nor the directory file knows ends the set.
TEST_F(DiskScript, UnlistedScriptEndsTheSet) {
  PowerOnWith(1, {Disk("one", "A", {{"dir", "A numb1l1\r\n"}, {"numb1l1", "@j Only. @i(0) |"}})});
  StartLessons();
  Press(kKeyEnter);
  EXPECT_TRUE(AtNextLevelQuestion());
  EXPECT_STREQ(ScriptName, "numb2l1");
}

}  // namespace

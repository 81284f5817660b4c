// Data disks and the prompts for them: which drive a volume belongs in, the
// label check, the wrong disk, the empty drive and the empty label file.
#include "files/volt.h"

#include "files_fixture.h"

namespace files_test {
namespace {

class VoltTest : public FilesTest {
 protected:
  // Disks as folders with a data directory and a label file holding label
  // ("" for an empty label file, nullptr for none).
  fs::path Disk(const std::string& name, const char* label) {
    const fs::path disk = root_ / name;
    fs::create_directories(disk / "ZOT");
    if (label != nullptr) std::ofstream(disk / "ZOT" / "VOLT", std::ios::binary) << label;
    return disk;
  }

  void Boot(int floppies, std::vector<std::string> disks_a, std::vector<std::string> disks_b = {}) {
    pc::Config config;
    config.floppies = floppies;
    config.floppy_disks[0] = std::move(disks_a);
    config.floppy_disks[1] = std::move(disks_b);
    PowerOn(config);
  }

  // Runs volt(volume) as the program; it goes on until it returns or waits.
  void Volt(const char* volume) {
    result_ = 0;
    static const char* asked;
    static int* out;
    asked = volume;
    out = &result_;
    pc::load([] {
      txsetup(0, 1);
      machdetect();
      MessageWindow = int16_t(txini(0, 128, 320, 56, 3, 0));  // as on the lesson screen
      std::strcpy(DataDir, "A:\\ZOT");
      *out = volt(asked);
    });
    pc::run();
  }

  std::string Screen() { return pc::screen_text(); }

  int result_ = 0;
};

TEST_F(VoltTest, OneDriveTakesEveryVolumeAndPromptsForTheRightDisk) {
  Boot(1, {Disk("a", "A"), Disk("b", "B")});
  Volt("B");
  EXPECT_NE(Screen().find("Please insert disk B in drive A:"), std::string::npos) << Screen();
  EXPECT_NE(Screen().find("Press any key when ready."), std::string::npos);
  ASSERT_TRUE(pc::program_waiting());
  pc::insert_disk('A', 2);
  Press(kKeyEnter);
  EXPECT_FALSE(pc::program_running());
  EXPECT_EQ(result_, 1);
  EXPECT_EQ(DataDir[0], 'A');
}

TEST_F(VoltTest, TwoDrivesFindAVolumeInItsOwnDriveWithoutAPrompt) {
  Boot(2, {Disk("a", "A")}, {Disk("b", "B")});
  Volt("B");
  EXPECT_FALSE(pc::program_running());
  EXPECT_EQ(result_, 1);
  EXPECT_EQ(DataDir[0], 'B');
  EXPECT_EQ(Screen().find("Please insert"), std::string::npos);
  Volt("C");  // volumes alternate between the drives
  EXPECT_EQ(DataDir[0], 'A');
}

TEST_F(VoltTest, AWrongDiskLeftInGivesOnePromptThenMinusOne) {
  Boot(1, {Disk("a", "A")});
  Volt("C");
  ASSERT_TRUE(pc::program_waiting());
  Press(kKeyEnter);  // the student leaves the disk in
  EXPECT_FALSE(pc::program_running());
  EXPECT_EQ(result_, -1);
  EXPECT_EQ(DataDir[0], 'A');
}

TEST_F(VoltTest, AnEmptyDriveBringsTheCriticalErrorPromptUntilADiskIsIn) {
  Boot(1, {Disk("a", "X"), Disk("b", "A")});
  pc::eject_disk('A');
  Volt("A");
  EXPECT_NE(Screen().find("Error on drive A: press ENTER to retry"), std::string::npos) << Screen();
  Press(kKeyEnter);  // still no disk: asked again
  EXPECT_TRUE(pc::program_waiting());
  pc::insert_disk('A', 2);
  Press(kKeyEnter);
  EXPECT_FALSE(pc::program_running());
  EXPECT_EQ(result_, 1);
}

TEST_F(VoltTest, ADiskWithoutALabelIsPromptedForAgainAndAgain) {
  Boot(1, {Disk("a", nullptr), Disk("b", "A")});
  Volt("A");
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(pc::program_waiting());
    Press(kKeyEnter);
  }
  EXPECT_TRUE(pc::program_waiting());
  pc::insert_disk('A', 2);
  Press(kKeyEnter);
  EXPECT_FALSE(pc::program_running());
  EXPECT_EQ(result_, 1);
}

TEST_F(VoltTest, AnUnreadableLabelIsOnePromptThenTheVolumeIsGivenUp) {
  // An empty label, on the disk asked for and again after the prompt.
  Boot(2, {Disk("a", "A")}, {Disk("b", ""), Disk("c", "")});
  Volt("B");
  EXPECT_NE(Screen().find("VOLT read error"), std::string::npos) << Screen();
  ASSERT_TRUE(pc::program_waiting());
  pc::insert_disk('B', 2);
  Press(kKeyEnter);
  EXPECT_FALSE(pc::program_running());
  EXPECT_EQ(result_, 0);
  EXPECT_EQ(DataDir[0], 'A');  // back on the drive it named before

  // An empty label that the student replaces by the right disk is taken.
  Boot(1, {Disk("d", ""), Disk("e", "A")});
  Volt("A");
  ASSERT_TRUE(pc::program_waiting());
  pc::insert_disk('A', 2);
  Press(kKeyEnter);
  EXPECT_FALSE(pc::program_running());
  EXPECT_EQ(result_, 1);
}

TEST_F(VoltTest, EscAtEveryPromptGivesTheVolumeUp) {
  // No label at all, a wrong label, and an empty drive (Esc answers its
  // error line, then the failed open's message, then the prompt).
  struct Case {
    const char* label;
    bool eject;
    int escapes;
  };
  const Case cases[] = {{nullptr, false, 1}, {"C", false, 1}, {"C", true, 3}};
  for (const Case& c : cases) {
    Boot(2, {Disk("a", "A")}, {Disk("b", c.label)});
    if (c.eject) pc::eject_disk('B');
    Volt("B");
    for (int i = 0; i < c.escapes; ++i) {
      ASSERT_TRUE(pc::program_waiting()) << i;
      Press(kKeyEsc);
    }
    EXPECT_FALSE(pc::program_running()) << Screen();
    EXPECT_EQ(result_, 0);
    EXPECT_EQ(DataDir[0], 'A');
  }
}

}  // namespace
}  // namespace files_test

// Data disks played from key scripts, as the headless front-end plays them:
// the student answers the disk prompts, puts disks in and takes them out.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/datadir.h"
#include "files/volt.h"
#include "flow/program.h"
#include "flow/runstate.h"
#include "frontends/headless/runner.h"
#include "frontends/headless/script.h"
#include "machine/detect.h"
#include "pc/host.h"
#include "screen/windows.h"

namespace {

namespace fs = std::filesystem;

int volt_result = 0;
const char* volume = "A";

class DiskScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zot-disks-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    pc::shutdown();
    fs::remove_all(root_);
  }

  // A disk: a folder with the data directory and a label file holding label
  // (nullptr: no label file).
  std::string Disk(const std::string& name, const char* label) {
    fs::create_directories(root_ / name / "ZOT");
    if (label != nullptr) std::ofstream(root_ / name / "ZOT" / "VOLT") << label;
    return (root_ / name).string();
  }

  // Asks for the volume as the program, then plays the script; the run's
  // status, with volt's result in volt_result.
  int Play(int floppies, std::vector<std::string> a, std::vector<std::string> b, const char* asked,
           const std::string& script, bool drive_a_empty = false) {
    pc::Config config;
    config.floppies = floppies;
    config.floppy_disks[0] = std::move(a);
    config.floppy_disks[1] = std::move(b);
    pc::power_on(config);
    ResetProgram();
    if (drive_a_empty) pc::eject_disk('A');
    volume = asked;
    volt_result = 0;
    pc::load([] {
      txsetup(0, 1);
      machdetect();
      MessageWindow = int16_t(txini(0, 128, 320, 56, 3, 0));
      std::strcpy(DataDir, "A:\\ZOT");
      volt_result = volt(volume);
    });
    std::vector<frontend::Step> steps;
    frontend::ScriptError error;
    EXPECT_TRUE(frontend::parse_script(script, steps, error)) << error.message;
    std::ostringstream console, errors;
    return frontend::run_steps(steps, {"", "", true}, console, errors);
  }

  std::string Screen() { return pc::screen_text(); }

  fs::path root_;
};

TEST_F(DiskScenario, OneDriveRightDiskAfterAPrompt) {
  EXPECT_EQ(
      Play(1, {Disk("a", "A"), Disk("b", "B")}, {}, "B", "screen-text /dev/null insert A 2 Enter"),
      0);
  EXPECT_EQ(volt_result, 1);
  EXPECT_EQ(DataDir[0], 'A');
}

TEST_F(DiskScenario, TwoDrivesRightDiskWithoutAPrompt) {
  EXPECT_EQ(Play(2, {Disk("a", "A")}, {Disk("b", "B")}, "B", ""), 0);
  EXPECT_EQ(volt_result, 1);
  EXPECT_EQ(DataDir[0], 'B');
}

TEST_F(DiskScenario, AWrongDiskGivesOnePromptThenMinusOne) {
  EXPECT_EQ(Play(1, {Disk("a", "A")}, {}, "C", "Enter"), 0);
  EXPECT_EQ(volt_result, -1);
}

TEST_F(DiskScenario, ADiskWithoutALabelIsAskedForUntilTheRightOneIsIn) {
  EXPECT_EQ(Play(1, {Disk("a", nullptr), Disk("b", "A")}, {}, "A", "Enter Enter insert A 2 Enter"),
            0);
  EXPECT_EQ(volt_result, 1);
}

TEST_F(DiskScenario, AnEmptyLabelFileEndsAfterBoundedReads) {
  EXPECT_EQ(Play(1, {Disk("a", "")}, {}, "A", "Enter"), 0);
  EXPECT_EQ(volt_result, 0);  // one prompt, then the volume is given up
  EXPECT_NE(Screen().find("VOLT read error"), std::string::npos);
}

TEST_F(DiskScenario, AnEmptyDriveBringsTheCriticalErrorPromptUntilADiskIsIn) {
  // The first Enter answers the prompt with the drive still empty: asked again.
  EXPECT_EQ(
      Play(1, {Disk("a", "A")}, {}, "A",
           "screen-text " + (root_ / "prompt.txt").string() + " Enter insert A 1 Enter", true),
      0);
  EXPECT_EQ(volt_result, 1);
  std::ifstream in(root_ / "prompt.txt");
  std::stringstream prompt;
  prompt << in.rdbuf();
  EXPECT_NE(prompt.str().find("Error on drive A: press ENTER to retry"), std::string::npos)
      << prompt.str();
}

}  // namespace

/*
 * Checks how a program starts from its command line and how it leaves the machine when it ends.
 * The exit test compares hardware snapshots from before start-up and after the end, with timer,
 * speaker and sound chip disturbed in between. The segment search is called directly on program
 * prefixes built by hand in memory. The command-line tests power on a machine with a given tail
 * and a scratch directory as a drive, then read the argument globals while the program idles.
 */
#include "machine/exit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "machine/hooks.h"
#include "machine/keys.h"
#include "pc/internal.h"
#include "machine/runtime.h"
#include "tests/support/machine_fixture.h"

namespace {

using test::MachineTest;
namespace fs = std::filesystem;

TEST_F(MachineTest, ExitRestoresTheMachineHoweverTheProgramChangedIt) {
  // A data drive, so that start-up finds its drive ready.
  pc::Config config;
  config.drive_dir[0] = fs::temp_directory_path().string();
  PowerOn(config);
  // Taken after PowerOn and before Boot, so it holds the state that the exit has to bring back.
  const pc::HardwareState before = pc::hardware();
  Boot();
  Press(test::CharKey(' '));  // past the title
  ASSERT_TRUE(pc::program_waiting());
  EXPECT_EQ(pc::hardware().video_mode, 4);
  EXPECT_NE(pc::hardware().vector[0x08], before.vector[0x08]);

  // What music would leave behind: a fast timer, the speaker on, a tone.
  TimerDivisor = 19833;
  // The timer takes a new divisor only when its current period ends. 0.2 seconds is over three
  // periods at the BIOS rate, enough for the change to show.
  pc::run_seconds(0.2);
  EXPECT_EQ(pc::hardware().timer0_divisor, 19833u);
  // Bits 0 and 1 gate timer 2 and the speaker. The other bits are kept, so the later port
  // comparison turns on these two alone.
  pc::outp(0x61, uint8_t(before.port61 | 3));
  pc::outp(0xC0, 0x90);  // channel 0 at full volume

  Press(kKeyEsc);
  ASSERT_FALSE(pc::program_running());
  EXPECT_EQ(pc::exit_status(), 0);
  const pc::HardwareState after = pc::hardware();
  for (int v : {0x08, 0x10, 0x1C, 0x21})
    EXPECT_EQ(after.vector[v], before.vector[v]) << std::hex << v;
  EXPECT_EQ(after.timer0_divisor, 65536u);
  EXPECT_EQ(after.video_mode, before.video_mode);
  EXPECT_EQ(after.port61, before.port61);
  // 15 is the chip's silent setting; the 90h written above set channel 0 to attenuation 0, its
  // loudest.
  for (uint8_t attenuation : after.sn_attenuation) EXPECT_EQ(attenuation, 15);
}

TEST_F(MachineTest, NonZeroStatusEndsThroughDos) {
  pc::load([] { progexit(3); });
  pc::run();
  EXPECT_FALSE(pc::program_running());
  EXPECT_EQ(pc::exit_status(), 3);
}

TEST_F(MachineTest, CommandSegSearchEndsOnTheInterpreterOrGivesUp) {
  using pc::detail::kCommandSeg;
  using pc::detail::kProgramPsp;
  EXPECT_EQ(FindCommandSeg(kProgramPsp), kCommandSeg);

  // A chain that runs through a second prefix before it ends.
  const uint16_t middle = 0x3000;
  // Word 16h of a prefix is the parent's segment and word 14h the segment of the saved
  // critical-error handler. 1234h is neither prefix, so the interpreter is found by way of the
  // middle one.
  pc::pokew(kProgramPsp, 0x16, middle);
  pc::pokew(kProgramPsp, 0x14, 0x1234);
  pc::pokew(middle, 0x16, kCommandSeg);
  pc::pokew(middle, 0x14, kCommandSeg);
  EXPECT_EQ(FindCommandSeg(kProgramPsp), kCommandSeg);

  // A parent of 0 stops the search with 0; so does a loop.
  pc::pokew(middle, 0x16, 0);
  EXPECT_EQ(FindCommandSeg(kProgramPsp), 0);
  // The two prefixes now name each other as parent, so following parents alone would never end.
  pc::pokew(middle, 0x16, kProgramPsp);
  EXPECT_EQ(FindCommandSeg(kProgramPsp), 0);
}

class CommandLineTest : public MachineTest {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("zot-cmdline-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run that broke off before TearDown may have left.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Starts a program that only splits its command line, then idles.
  void RunWithTail(const std::string& tail) {
    pc::Config config;
    config.command_tail = tail;
    config.drive_dir[2] = dir_.string();
    PowerOn(config);
    pc::load([] {
      KeepCommandTail(pc::detail::kProgramPsp);
      SplitCommandLine();
      // Idling keeps the program alive after a good split, so program_running() tells success from
      // an exit inside SplitCommandLine.
      for (;;) pc::hlt();
    });
    pc::run();
  }

  fs::path dir_;
};

TEST_F(CommandLineTest, WordsAfterTheTwentyNinthAreIgnored) {
  std::string tail;
  for (int i = 1; i <= 35; ++i) tail += " w" + std::to_string(i);
  RunWithTail(tail);
  // The count includes slot 0, which is empty here: 1 + 29 words.
  ASSERT_EQ(ArgCount, kMaxArgs);
  EXPECT_STREQ(ArgVector[0], "");
  EXPECT_STREQ(ArgVector[1], "w1");
  EXPECT_STREQ(ArgVector[29], "w29");
}

TEST_F(CommandLineTest, OutputRedirectionCreatesTheFile) {
  RunWithTail("one >  out.txt two");
  // Slot 0, "one" and "two". The redirection sign and its file name are taken out of the
  // arguments, even with blanks between them.
  EXPECT_EQ(ArgCount, 3);
  EXPECT_STREQ(ArgVector[2], "two");
  EXPECT_TRUE(pc::program_running());
  bool found = false;
  for (const auto& entry : fs::directory_iterator(dir_)) {
    std::string name = entry.path().filename().string();
    // Lower-cased so that the match does not depend on the case in which the file was created on
    // the host.
    for (char& c : name) c = char(std::tolower(c));
    found = found || name == "out.txt";
  }
  EXPECT_TRUE(found);
}

TEST_F(CommandLineTest, MissingInputFileEndsWithStatusTen) {
  RunWithTail("< nothere.txt");
  EXPECT_FALSE(pc::program_running());
  EXPECT_EQ(pc::exit_status(), 10);
  EXPECT_EQ(pc::take_console_output(), "Can't open file for redirection: nothere.txt\n");
}

}  // namespace

/*
 * Runs machine detection, video-mode setting, the critical-error handler and the error-message
 * routines on the emulated PC, then checks the globals, vectors and screen text they leave.
 * Routines that need no key are called straight from the test. Those that wait for one run as a
 * loaded program: pc::run() comes back while the program waits, so the test can look at row 24,
 * press keys and look again.
 */
#include "machine/detect.h"

#include <gtest/gtest.h>

#include <string>

#include "files/errors.h"
#include "machine/keys.h"
#include "pc/internal.h"
#include "screen/windows.h"
#include "tests/support/machine_fixture.h"

namespace {

using test::MachineTest;

TEST_F(MachineTest, MachineTypeAndFloppiesFromTheRom) {
  struct Case {
    pc::Model model;
    int floppies;
    const char* type;
  };
  const Case cases[] = {
      {pc::Model::PC, 1, "IB"},   {pc::Model::XT, 2, "XT"},    {pc::Model::AT, 1, "AT"},
      {pc::Model::PCjr, 1, "JR"}, {pc::Model::Tandy, 4, "TD"}, {pc::Model::Compaq, 3, "IB"},
  };
  for (const Case& c : cases) {
    pc::Config config;
    config.model = c.model;
    config.floppies = c.floppies;
    PowerOn(config);
    machdetect();
    // Exactly two characters are compared, so MachineType needs no terminator.
    EXPECT_EQ(std::string(MachineType, 2), c.type);
    EXPECT_EQ(FloppyCount, c.floppies) << c.type;
    EXPECT_EQ(pc::hardware().vector[0x24].seg, pc::code_segment());
  }
}

TEST_F(MachineTest, UnknownModelByteIsAnIbmPc) {
  machdetect();  // an AT: now pretend the ROM says 0xFB
  // Linear FFFFEh is F000:FFFE, the BIOS model byte. The second call must replace the "AT" left by
  // the first.
  pc::detail::memory[0xFFFFE] = 0xFB;
  machdetect();
  EXPECT_EQ(std::string(MachineType, 2), "IB");
}

TEST_F(MachineTest, VidmodeSetsGraphicsAndTheGlyphTable) {
  vidmode(4);
  EXPECT_EQ(ScreenColumns, 40);
  const pc::HardwareState hw = pc::hardware();
  EXPECT_EQ(hw.video_mode, 4);
  // Vector 1Fh points to the 8-byte glyphs of characters 128 to 255 in graphics modes. Character
  // 135 is entry 135 - 128 = 7, at offset 56.
  const pc::FarPtr table = hw.vector[0x1F];
  for (int row = 0; row < 8; ++row)
    EXPECT_EQ(pc::peekb(table.seg, uint16_t(table.off + 8 * 7 + row)), GlyphTable[7][row]);
  txcell(135, 3, 0, 0, 1);  // a double-line corner
  EXPECT_EQ(pc::cell_char(0, 0), 135);
}

TEST_F(MachineTest, CriticalErrorAsksForEnterAndRetries) {
  static uint8_t answer;
  pc::press_key(kKeyEnter);  // typed before the error: does not answer it
  pc::load([] {
    txsetup(0, 1);
    pc::Regs r;
    // The drive number in AL counts from 0. On return AL holds the action, where 1 means retry.
    r.ax = 1;  // drive B
    pc::intr(0x24, r);
    answer = r.al();
  });
  pc::run();
  ASSERT_TRUE(pc::program_running());
  EXPECT_EQ(test::ScreenRow(24).substr(0, 38), "Error on drive B: press ENTER to retry");
  Press(test::CharKey('y'));
  EXPECT_TRUE(pc::program_running());
  Press(kKeyEnter);
  ASSERT_FALSE(pc::program_running());
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(test::ScreenRow(24), std::string(40, ' '));
}

TEST(Errors, CodesMapAndShowTheirMessages) {
  // Indexed by the code passed in: 6 gives 5, whose message is "No such fd". Codes outside the
  // table give -1.
  const int8_t expected[19] = {-1, 8, 13, 13, 3, 8, 5, 8, 8, 8, 8, 8, 8, 8, -1, 8, 8, 8, 17};
  for (int n = 0; n < 19; ++n) EXPECT_EQ(errmap(n), expected[n]) << n;
  EXPECT_EQ(errmap(19), -1);
  EXPECT_EQ(errmap(-3), -1);
  EXPECT_STREQ(errmessage(5), "No such fd");
  EXPECT_STREQ(errmessage(11), "Too many wn");
  EXPECT_STREQ(errmessage(9), "No such error code");
  EXPECT_STREQ(errmessage(13), "No such error code");
}

TEST_F(MachineTest, ErrorLineWaitsForAKeyThenClears) {
  pc::load([] {
    txsetup(0, 1);
    errshow(5, "(dsread)");
  });
  pc::run();
  ASSERT_TRUE(pc::program_running());
  EXPECT_EQ(test::ScreenRow(24), "No such fd (dsread)" + std::string(21, ' '));
  Press(test::CharKey('x'));
  EXPECT_FALSE(pc::program_running());
  EXPECT_EQ(test::ScreenRow(24), std::string(40, ' '));
}

}  // namespace

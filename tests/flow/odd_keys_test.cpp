#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "flow/runstate.h"
#include "machine/keys.h"
#include "tests/flow/flow_fixture.h"

namespace {

// A student hammering the keyboard: any key code at all, in the name field.
// The field never outgrows its nineteen characters, the screen keeps its
// texts, and only Esc ends the program.
using OddKeys = flow_test::FlowTest;

TEST_F(OddKeys, NameFieldSurvivesAnyKeys) {
  BootPastTitle();
  std::mt19937 chance(1234);
  std::uniform_int_distribution<int> any(0, 0xFFFF);
  for (int i = 0; i < 3000; ++i) {
    uint16_t code = uint16_t(any(chance));
    if (code == kKeyEsc || code == 0) code = kKeyLeft;
    if (i % 7 == 0) code = uint16_t('a' + i % 26);
    Press(code);
    ASSERT_TRUE(pc::program_running()) << i;
    ASSERT_LE(std::strlen(StudentName), 19u);
    if (ProgramState != kStateNameEntry) Press(kKeyEsc);  // back from the main menu
  }
  EXPECT_EQ(test::ScreenRow(6).substr(6, 20), "WELCOME TO TALLYWISE");
  Press(kKeyEsc);
  EXPECT_FALSE(pc::program_running());
  EXPECT_EQ(pc::exit_status(), 0);
}

}  // namespace

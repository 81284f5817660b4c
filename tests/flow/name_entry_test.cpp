/*
 * Drives the name entry screen with simulated keys and checks the outcome from two sides: the text
 * on the emulated screen and the program's globals, such as StudentName and ProgramState. The
 * fixture boots past the title first, so the tests start at the name field. Typing only fills the
 * field; Enter submits it, and StudentName is compared after that.
 */
#include <gtest/gtest.h>

#include <string>

#include "flow/runstate.h"
#include "machine/keys.h"
#include "tests/flow/flow_fixture.h"

namespace {

using test::ScreenRow;

class NameEntryTest : public flow_test::FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    BootPastTitle();
  }
  // The name field: row 10, columns 6 to 30.
  std::string Field() { return ScreenRow(10).substr(6, 25); }
};

TEST_F(NameEntryTest, ShowsTheWelcomeTextsAndTheField) {
  EXPECT_EQ(ScreenRow(6).substr(6, 20), "WELCOME TO TALLYWISE");
  EXPECT_EQ(ScreenRow(8).substr(6, 22), "Please type your name,");
  EXPECT_EQ(ScreenRow(12).substr(6, 18), "Then press RETURN.");
  EXPECT_EQ(ProgramState, kStateNameEntry);
}

TEST_F(NameEntryTest, AcceptsANameStartingWithALetter) {
  Type("bob");
  EXPECT_EQ(Field().substr(0, 3), "bob");
  Press(kKeyEnter);
  EXPECT_STREQ(StudentName, "Bob");
  EXPECT_STREQ(GreetingLine, "Hello, Bob");
  EXPECT_EQ(ProgramState, kStateMainMenu);
  EXPECT_TRUE(pc::program_running());
}

TEST_F(NameEntryTest, RefusesNamesThatDoNotStartWithALetter) {
  for (const char* name : {"1ab", " ab", "-x"}) {
    // A refused name can still be in the field. End puts the cursor behind it, and 20 backspaces,
    // one more than the 19 characters a name can have, clear it for the next one.
    Press(kKeyEnd);
    for (int i = 0; i < 20; ++i) Press(kKeyBackspace);
    Type(name);
    Press(kKeyEnter);
    EXPECT_EQ(ProgramState, kStateNameEntry) << name;
    EXPECT_TRUE(pc::program_waiting());
  }
  Press(kKeyEnter);  // empty after all: still refused
  EXPECT_EQ(ProgramState, kStateNameEntry);
}

TEST_F(NameEntryTest, TwentiethCharacterReplacesTheNineteenth) {
  Type("abcdefghijklmnopqrst");
  Press(kKeyEnter);
  // s is the 19th letter and t the 20th: t overwrites s, so r is followed by t.
  EXPECT_STREQ(StudentName, "Abcdefghijklmnopqrt");
}

TEST_F(NameEntryTest, FunctionKeyIsClearedAndEditingGoesOn) {
  Type("al");
  Press(kKeyF1);
  EXPECT_EQ(KeyFlags[kFlagF1], 0);
  EXPECT_TRUE(pc::program_waiting());
  EXPECT_EQ(Field().substr(0, 2), "al");
  Press(kKeyEnter);
  EXPECT_STREQ(StudentName, "Al");
}

TEST_F(NameEntryTest, EscEndsTheProgramAlsoOnTheSecondVisit) {
  Type("bob");
  Press(kKeyEnter);
  // Esc in the main menu leads back here; the field shows the name.
  Press(kKeyEsc);
  EXPECT_EQ(ProgramState, kStateNameEntry);
  // The capital B shows the stored name, not the keys typed earlier.
  EXPECT_EQ(Field().substr(0, 3), "Bob");
  Press(kKeyEsc);
  EXPECT_FALSE(pc::program_running());
  EXPECT_EQ(pc::exit_status(), 0);
}

}  // namespace

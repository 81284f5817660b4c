/*
 * Checks how the title screen is left: by itself after fifty seconds, by C to the names pages, or
 * by another key straight to the name entry. Tests that need names files write them before Boot,
 * then send keys or let emulated time pass and read the screen rows.
 */
#include <gtest/gtest.h>

#include <string>

#include "flow/runstate.h"
#include "tests/flow/flow_fixture.h"

namespace {

using test::ScreenRow;

class TitleTest : public flow_test::FlowTest {
 protected:
  bool AtNameEntry() { return ScreenRow(6).substr(6, 20) == "WELCOME TO TALLYWISE"; }
};

TEST_F(TitleTest, ShowsItsNoticeLinesAndGoesOnAfterFiftySeconds) {
  Boot();
  EXPECT_EQ(ScreenRow(22).substr(2, 35), "Algebra Word Problems, Step by Step");
  EXPECT_EQ(StartupPending, 1);
  // Together the two runs make 50.1 seconds, so the change must fall in the last 0.2.
  pc::run_seconds(49.9);
  EXPECT_FALSE(AtNameEntry());
  pc::run_seconds(0.2);
  EXPECT_TRUE(AtNameEntry());
}

TEST_F(TitleTest, AnyKeyButCGoesToTheNameEntry) {
  // Each key needs a fresh machine, since the key before it has already left the title.
  for (uint16_t key : {test::CharKey('x'), kKeyF1, kKeyEnter}) {
    pc::Config config;
    config.drive_dir[0] = root_.string();
    PowerOn(config);
    Boot();
    Press(key);
    EXPECT_TRUE(AtNameEntry()) << key;
  }
}

// "names" in pairs with a letter picture, the sides taking turns; "names2"
// two to a row. Each page waits for a key.
TEST_F(TitleTest, CShowsTheNamesPages) {
  // The entries end in NUL bytes, so the length is given; without it the string would stop after
  // "one".
  Write("names", std::string("one\0two\0three\0|\0", 16));
  Write("names2", std::string("alpha\0beta\0gamma\0|", 18));
  Boot();
  Press(test::CharKey('c'));
  EXPECT_EQ(ScreenRow(2).substr(6, 3), "one");
  EXPECT_EQ(ScreenRow(3).substr(6, 3), "two");
  EXPECT_EQ(ScreenRow(4).substr(20, 5), "three");
  Press(test::CharKey(' '));
  EXPECT_EQ(ScreenRow(2).substr(2, 5), "alpha");
  EXPECT_EQ(ScreenRow(2).substr(21, 4), "beta");
  EXPECT_EQ(ScreenRow(3).substr(2, 5), "gamma");
  EXPECT_FALSE(AtNameEntry());
  Press(test::CharKey(' '));
  EXPECT_TRUE(AtNameEntry());
}

TEST_F(TitleTest, MissingFirstNamesFileStillShowsTheSecondPage) {
  Write("names2", std::string("alpha\0|", 7));
  Boot();
  Press(test::CharKey('C'));
  EXPECT_EQ(ScreenRow(2).substr(2, 5), "alpha");
  pc::run_seconds(17);  // the page goes on by itself
  EXPECT_TRUE(AtNameEntry());
}

TEST_F(TitleTest, OverlongEntriesAreCutAtThePageEdge) {
  Write("names", std::string(60, 'L') + '\0' + "x" + '\0' + std::string(60, 'R') + '\0' + "|");
  Boot();
  Press(test::CharKey('c'));
  // Both sides are cut before column 38: 6 + 32 on the left, 20 + 18 on the right. The short x
  // completes the first pair, which puts the R entry on the right.
  EXPECT_EQ(ScreenRow(2).substr(6, 33), std::string(32, 'L') + " ");
  EXPECT_EQ(ScreenRow(4).substr(20, 19), std::string(18, 'R') + " ");
  EXPECT_TRUE(pc::program_running());
}

}  // namespace

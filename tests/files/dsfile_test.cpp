/*
 * Exercises opening, reading, seeking, locating and closing files in the data directory from
 * inside a program on the virtual PC. Each test writes its files first, hands Run a body that
 * stores results in the test's own variables, and checks them afterwards. Quiet outcomes leave the
 * program ended and row 24 blank. Reported errors leave it waiting for a key, so their return
 * values can be checked only after Press.
 */
#include "files/dsfile.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/files/files_fixture.h"

namespace {

namespace fs = std::filesystem;
using files_test::FilesTest;
using files_test::kReadBuffer;
using files_test::Row;
using files_test::SegmentText;

TEST_F(FilesTest, OpenReadSeekLocateAndClose) {
  Write("Lesson1", "hello world");
  struct {
    int handle, first, second, at_end, end_error = -1, closed;
    uint32_t after_first, length, back;
    std::string text;
  } got{};
  Run([&got] {
    // The file was written as Lesson1, so this open also shows that case does not matter.
    got.handle = dsopen("LESSON1", "r");
    got.first = dsread(got.handle, kReadBuffer, 5);
    dslocate(got.handle, &got.after_first);
    const uint32_t six = 6;
    dslseek(got.handle, &six, 0);
    // From offset 6 only "world" is left, so 100 bytes asked for give 5. They land right behind
    // the first five, which is why the text reads "helloworld" without the blank.
    got.second = dsread(got.handle, uint16_t(kReadBuffer + 5), 100);
    got.text = SegmentText(kReadBuffer, 10);
    got.at_end = dsread(got.handle, kReadBuffer, 100);
    // Reading at the end of the file is no error: the count is 0 and LastError stays 0. The field
    // starts at -1 so that a body that never got here would show.
    got.end_error = LastError;
    const uint32_t zero = 0;
    dslseek(got.handle, &zero, 2);
    dslocate(got.handle, &got.length);
    // The offset is passed as an unsigned 32-bit value, so a step back is its two's complement.
    // From the end at 11, origin 1 (the current position) leads to 6.
    const uint32_t minus_five = uint32_t(-5);
    dslseek(got.handle, &minus_five, 1);
    dslocate(got.handle, &got.back);
    got.closed = dsclose(got.handle);
  });
  EXPECT_FALSE(pc::program_running());
  EXPECT_GT(got.handle, 4);
  EXPECT_EQ(got.first, 5);
  EXPECT_EQ(got.after_first, 5u);
  EXPECT_EQ(got.second, 5);
  EXPECT_EQ(got.text, "helloworld");
  EXPECT_EQ(got.at_end, 0);
  EXPECT_EQ(got.end_error, 0);
  EXPECT_EQ(got.length, 11u);
  EXPECT_EQ(got.back, 6u);
  EXPECT_EQ(got.closed, 0);
  EXPECT_EQ(LastError, 0);
  EXPECT_EQ(Row(24), "");
}

TEST_F(FilesTest, HostReadsGoInPiecesThroughTheScratchArea) {
  std::string bytes(700, 'x');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char('a' + i % 26);
  Write("big", bytes);
  std::string read(800, '\0');
  int got = 0;
  Run([&] {
    const int h = dsopen("big", "r");
    // Asking for 100 bytes more than the file has must give the short count of 700, not an error.
    got = dsreadhost(h, read.data(), 800);
    dsclose(h);
  });
  EXPECT_EQ(got, 700);
  EXPECT_EQ(read.substr(0, 700), bytes);
}

// Names that are missing, or that would lead out of the data directory, are
// not found: LastError 13 and nothing on the screen.
TEST_F(FilesTest, MissingFilesAndNamesLeadingElsewhereAreSilent) {
  Write("here", "x");
  // The files these names would reach do exist, so a not-found result comes from refusing the name
  // and not from an absent file.
  fs::create_directories(root_ / "zot" / "sub");
  std::ofstream(root_ / "secret") << "outside";
  std::ofstream(root_ / "zot" / "sub" / "file") << "inside, but deeper";
  struct Case {
    const char* data_dir;
    const char* name;
  };
  const Case cases[] = {
      {"A:\\ZOT", "nothere"},   {"A:\\NODIR", "here"},    {"A:\\ZOT", "..\\secret"},
      {"A:\\ZOT", "../secret"}, {"A:\\ZOT", "sub\\file"}, {"A:\\ZOT", "\\secret"},
      {"A:\\ZOT", "A:secret"},  {"A:\\ZOT", ".."},        {"A:\\ZOT", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.data_dir) + " " + c.name);
    int handle = -1;
    Run([&handle, c] {
      std::strcpy(DataDir, c.data_dir);
      handle = dsopen(c.name, "r");
    });
    EXPECT_FALSE(pc::program_running());
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(LastError, kErrNotFound);
    EXPECT_EQ(Row(24), "");
  }
}

// Each failure with the line it shows until a key is pressed.
struct ErrorCase {
  const char* name;
  int (*operation)();
  // What the operation returns once the key has been pressed: 0 from dsopen and dsclose, -1 from
  // the others.
  int result;
  int code;
  const char* line;
};

int OpenAFolder() {
  return dsopen("sub", "r");
}
int OpenOnAMissingDrive() {
  std::strcpy(DataDir, "X:\\ZOT");
  return dsopen("here", "r");
}
// The sixteenth open is the one that fails. None of the files is closed here, yet the cases that
// follow count on handle 19 being closed in their own run.
int OpenTooMany() {
  for (int i = 0; i < 15; ++i) dsopen("here", "r");  // handles 5 to 19
  return dsopen("here", "r");
}
int ReadAClosedHandle() {
  return dsread(19, kReadBuffer, 10);
}
int SeekAClosedHandle() {
  const uint32_t zero = 0;
  return dslseek(19, &zero, 0);
}
int SeekFromNowhere() {
  const uint32_t zero = 0;
  // The handle is good and only the origin is outside 0 to 2, so the error is Syser and not a
  // missing handle.
  return dslseek(dsopen("here", "r"), &zero, 3);
}
int LocateAClosedHandle() {
  uint32_t position = 1234;
  const int result = dslocate(19, &position);
  // A failed dslocate must leave the caller's position alone; 99 matches no expected result and so
  // fails the case if it was written.
  return position == 1234 ? result : 99;
}
int CloseAClosedHandle() {
  return dsclose(19);
}

TEST_F(FilesTest, EachFailureShowsItsLineOnRow24UntilAKey) {
  Write("here", "x");
  fs::create_directories(root_ / "zot" / "sub");
  const ErrorCase cases[] = {
      {"a folder", OpenAFolder, 0, kErrSyser, "Syser (dsopen)"},
      {"a drive that does not exist", OpenOnAMissingDrive, 0, kErrSyser, "Syser (dsopen)"},
      {"too many open files", OpenTooMany, 0, kErrTooManyFd, "Too many fd (dsopen)"},
      {"read", ReadAClosedHandle, -1, kErrNoSuchFd, "No such fd (dsread)"},
      {"seek", SeekAClosedHandle, -1, kErrNoSuchFd, "No such fd (dslseek)"},
      {"seek origin", SeekFromNowhere, -1, kErrSyser, "Syser (dslseek)"},
      {"locate", LocateAClosedHandle, -1, kErrNoSuchFd, "No such fd (dslocate)"},
      {"close", CloseAClosedHandle, 0, kErrNoSuchFd, "No such fd (dsclose)"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    int result = 42;
    Run([&result, c] {
      std::strcpy(DataDir, "A:\\ZOT");
      txcell('#', 3, 24, 0, 40);  // whatever the row showed goes
      result = c.operation();
    });
    // The operation is still inside its error prompt here, so result holds 42 until the key lets
    // it return. The line and LastError are already set.
    ASSERT_TRUE(pc::program_waiting());
    EXPECT_EQ(Row(24), c.line);
    EXPECT_EQ(LastError, c.code);
    Press(kKeyEnter);
    EXPECT_FALSE(pc::program_running());
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(Row(24), "");
  }
}

}  // namespace

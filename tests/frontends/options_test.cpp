// The launcher's command line: accepted forms, refused forms, and the
// machine setup made from them.
#include "frontends/launcher/options.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "files/datadir.h"
#include "pc/memory_files.h"

namespace {

using frontend::Options;
using frontend::ParseOutcome;

// Parses the given words, returning the outcome and filling options and error.
ParseOutcome parse(std::vector<std::string> args, Options& options, std::string& error) {
  return frontend::parse_options(args, options, error);
}

TEST(Options, DefaultsWithoutWords) {
  Options o;
  std::string error;
  ASSERT_EQ(parse({}, o, error), ParseOutcome::Run);
  EXPECT_FALSE(o.headless);
  EXPECT_FALSE(o.terminal);
  EXPECT_EQ(o.model, pc::Model::AT);
  // The remaining defaults are read after a parse with --terminal, which must leave them as they
  // are.
  ASSERT_EQ(parse({"--terminal"}, o, error), ParseOutcome::Run);
  EXPECT_TRUE(o.terminal);
  EXPECT_EQ(o.floppies, 1);
  EXPECT_EQ(o.command_tail, "");
}

TEST(Options, EveryOptionAndTheCommandTail) {
  Options o;
  std::string error;
  // The parser refuses folders that do not exist, so --data and --drive-c name two that a Unix
  // host has. The key script and the output files are only names here and need not exist.
  ASSERT_EQ(parse({"--headless",
                   "--expect-exit",
                   "--keys",
                   "k.txt",
                   "--screen-text",
                   "s.txt",
                   "--screenshot",
                   "s.png",
                   "--machine",
                   "pcjr",
                   "--floppies",
                   "4",
                   "--data",
                   "/",
                   "--drive-c",
                   "/tmp",
                   "--",
                   "<",
                   "in.txt",
                   "--headless"},
                  o, error),
            ParseOutcome::Run)
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.expect_exit);
  EXPECT_EQ(o.keys, "k.txt");
  EXPECT_EQ(o.screen_text, "s.txt");
  EXPECT_EQ(o.screenshot, "s.png");
  EXPECT_EQ(o.model, pc::Model::PCjr);
  EXPECT_EQ(o.floppies, 4);
  EXPECT_EQ(o.data_dir, "/");
  EXPECT_EQ(o.drive_c, "/tmp");
  // After -- nothing is an option any more: the last --headless is plain text for the program, and
  // the words are joined with single blanks.
  EXPECT_EQ(o.command_tail, "< in.txt --headless");
}

TEST(Options, MachineNames) {
  struct Case {
    const char* name;
    pc::Model model;
  } cases[] = {{"pc", pc::Model::PC},       {"xt", pc::Model::XT},
               {"at", pc::Model::AT},       {"pcjr", pc::Model::PCjr},
               {"tandy", pc::Model::Tandy}, {"compaq", pc::Model::Compaq}};
  for (const Case& c : cases) {
    Options o;
    std::string error;
    ASSERT_EQ(parse({"--machine", c.name}, o, error), ParseOutcome::Run) << c.name;
    EXPECT_EQ(o.model, c.model) << c.name;
  }
}

// The words after -- fill the program's command tail, a blank before them
// included, and no more.
TEST(Options, CommandTailUpToItsLimit) {
  Options o;
  std::string error;
  // The limit counts the blank in front of the tail, so the words themselves get one character
  // less.
  const std::string longest(pc::kMaxCommandTail - 1, 'x');
  ASSERT_EQ(parse({"--", longest}, o, error), ParseOutcome::Run) << error;
  EXPECT_EQ(o.command_tail, longest);
  // The blank between the words counts too: 62 + 1 + 62 = 125, which still fits. The same Options
  // is parsed into again, so the size also shows that a new tail replaces the old one instead of
  // being added to it.
  ASSERT_EQ(parse({"--", std::string(62, 'a'), std::string(62, 'b')}, o, error), ParseOutcome::Run)
      << error;
  EXPECT_EQ(o.command_tail.size(), 125u);
}

TEST(Options, HelpWinsOverWhatFollows) {
  Options o;
  std::string error;
  // --bogus alone would give Error; behind --help it no longer matters.
  EXPECT_EQ(parse({"--headless", "--help", "--bogus"}, o, error), ParseOutcome::Help);
}

TEST(Options, BadWordsGiveOneLineErrors) {
  // Each row holds a command line and a part of the error it must give. Some rows sit right at a
  // limit: 0 and 5 floppies are just outside 1 to 4, and 100 + 1 + 25 characters make a tail of
  // 126, one too many. "12" must not be taken for a 1 with something behind it, and "A=/tmp,"
  // fails because the comma opens a second, empty folder name. Machine names are matched in lower
  // case only, so "AT" is unknown.
  struct Case {
    std::vector<std::string> args;
    const char* words;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"word"}, "unexpected word 'word'"},
      {{"--machine", "vax"}, "unknown machine 'vax'"},
      {{"--machine", "AT"}, "unknown machine"},
      {{"--floppies", "0"}, "bad number of floppies"},
      {{"--floppies", "5"}, "bad number of floppies"},
      {{"--floppies", "12"}, "bad number of floppies"},
      {{"--floppies"}, "needs a value"},
      {{"--headless", "--keys"}, "needs a value"},
      {{"--headless", "--keys", ""}, "needs a value"},
      {{"--keys", "k.txt"}, "need --headless"},
      {{"--terminal", "--keys", "k.txt"}, "need --headless"},
      {{"--headless", "--terminal"}, "cannot be combined"},
      {{"--headless", "--data", "/no/such/folder/here"}, "no such folder"},
      {{"--drive-c", "/no/such/folder/here"}, "no such folder"},
      {{"--", std::string(126, 'x')}, "longer than 125 characters"},
      {{"--", std::string(100, 'x'), std::string(25, 'y')}, "longer than 125 characters"},
      {{"--expect-exit"}, "need --headless"},
      {{"--disk", "A"}, "bad --disk 'A'"},
      {{"--disk", "E=/tmp"}, "bad --disk"},
      {{"--disk", "A=/no/such/folder"}, "no such folder '/no/such/folder' for drive A:"},
      {{"--disk", "A=/tmp,"}, "no such folder '' for drive A:"},
      {{"--disk", "B=/tmp"}, "--disk B: needs --floppies 2"},
      {{"--data", "/tmp", "--disk", "A=/tmp"}, "both name the data directory's drive"},
  };
  for (const Case& c : cases) {
    Options o;
    std::string error;
    EXPECT_EQ(parse(c.args, o, error), ParseOutcome::Error) << c.words;
    EXPECT_NE(error.find(c.words), std::string::npos) << error;
    // The message comes without a line end of its own, so whoever prints it can add one and still
    // have a single line.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

// The data folder is chosen in three steps: data_dir if it is set, else "data" under the base
// folder given to make_config if that exists, else the relative name "data". The options are
// filled in by hand here, so the parser's check for existing folders does not apply.
TEST(Options, ConfigMountsTheDataFolderAndDriveC) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "zot-options-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path base = pattern;
  fs::create_directories(base / "data");
  Options o;
  o.model = pc::Model::Tandy;
  o.floppies = 2;
  o.command_tail = "> out.txt";
  pc::Config c = frontend::make_config(o, base.string());
  EXPECT_EQ(c.model, pc::Model::Tandy);
  EXPECT_EQ(c.floppies, 2);
  EXPECT_EQ(c.command_tail, "> out.txt");
  ASSERT_EQ(c.mounts.size(), 1u);
  EXPECT_EQ(c.mounts[0].first, kDataDirectory);
  EXPECT_EQ(c.mounts[0].second, (base / "data").string());
  // Drive directories are indexed from A = 0, so 2 is drive C. Without drive_c it is the folder
  // the test runs in.
  EXPECT_EQ(c.drive_dir[2], fs::current_path().string());
  EXPECT_EQ(c.current_drive, 'C');

  fs::remove_all(base / "data");
  // The base folder no longer has a data folder, so the plain relative name is mounted; the mount
  // itself is not dropped.
  EXPECT_EQ(frontend::make_config(o, base.string()).mounts[0].second, "data");
  o.data_dir = "/srv/zot";
  // Neither of these folders has to exist: make_config passes given names on unchanged.
  o.drive_c = "/home/student";
  c = frontend::make_config(o, base.string());
  EXPECT_EQ(c.mounts[0].second, "/srv/zot");
  EXPECT_EQ(c.drive_dir[2], "/home/student");
  fs::remove_all(base);
}

TEST(Options, DisksAndThePrinterReachTheMachine) {
  Options o;
  std::string error;
  // The lower-case a names drive A as well, and the comma separates two disks for the same drive.
  // Drive B is accepted only because there are two floppy drives.
  ASSERT_EQ(
      parse({"--floppies", "2", "--disk", "a=/tmp,/", "--disk", "B=/", "--printer", "/tmp/paper"},
            o, error),
      ParseOutcome::Run)
      << error;
  pc::Config c = frontend::make_config(o, "/nowhere");
  // The disks keep the order in which they were given.
  EXPECT_EQ(c.floppy_disks[0], (std::vector<std::string>{"/tmp", "/"}));
  EXPECT_EQ(c.floppy_disks[1], (std::vector<std::string>{"/"}));
  EXPECT_TRUE(c.mounts.empty());  // the data directory is on the disks of drive A
  EXPECT_EQ(c.printer_file, "/tmp/paper");
}

// The page's folders are in the memory store: the options look for them
// there, not on the host, and the machine is told so.
TEST(Options, FoldersInMemoryAreLookedForThere) {
  // The memory store is shared by the whole process, so it is emptied before the test and again at
  // its end; folders left in it could change the result of other tests.
  pc::memory_files_clear();
  // Only /disk/ZOT is made, yet /disk is accepted below: making a folder makes its parents known
  // too.
  pc::memory_files_make_folder("/disk/ZOT");
  pc::memory_files_make_folder("/c");
  Options o;
  std::string error;
  // The last argument, true, sends the folder checks to the memory store; without it they go to
  // the host.
  EXPECT_EQ(frontend::parse_options({"--disk", "A=/disk", "--drive-c", "/c"}, o, error, true),
            ParseOutcome::Run)
      << error;
  EXPECT_TRUE(frontend::make_config(o, "/").memory_files);
  // A folder of the host's alone is not there, nor one of the store's alone
  // for the host.
  EXPECT_EQ(frontend::parse_options({"--disk", "A=/tmp"}, o, error, true), ParseOutcome::Error);
  EXPECT_EQ(frontend::parse_options({"--disk", "A=/disk"}, o, error), ParseOutcome::Error);
  // The setting follows the latest parse even though that one ended in Error: the first parse had
  // switched it on in the same Options.
  EXPECT_FALSE(frontend::make_config(o, "/").memory_files);
  pc::memory_files_clear();
}

}  // namespace

namespace {

TEST(Options, TheRecordReachesTheMachineWithRealTimeOutsideHeadlessRuns) {
  Options o;
  std::string error;
  pc::Config c = frontend::make_config(o, "/nowhere");
  EXPECT_EQ(c.record_file, "");  // no record unless asked for
  ASSERT_EQ(parse({"--record", "/tmp/ann.rec"}, o, error), ParseOutcome::Run) << error;
  c = frontend::make_config(o, "/nowhere");
  EXPECT_EQ(c.record_file, "/tmp/ann.rec");
  // The window and the terminal start at the local time now ...
  const int64_t now = int64_t(std::time(nullptr));
  // The clock holds local time while std::time counts in UTC, so the two differ by the time zone's
  // offset, which is at most 14 hours. The bound of 15 hours and a minute covers that and a slow
  // test run.
  EXPECT_LT(std::abs(c.clock_start - now), 15 * 3600 + 60);
  // ... headless runs at a fixed moment, so that they repeat.
  Options headless;
  ASSERT_EQ(parse({"--headless", "--record", "r"}, headless, error), ParseOutcome::Run) << error;
  // An exact comparison is possible here because the start does not depend on the host's clock.
  EXPECT_EQ(frontend::make_config(headless, "/nowhere").clock_start, pc::kFixedClockStart);
}

}  // namespace

// The launcher's command line: accepted forms, refused forms, and the
// machine setup made from them.
#include "frontends/launcher/options.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/datadir.h"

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
  ASSERT_EQ(parse({"--terminal"}, o, error), ParseOutcome::Run);
  EXPECT_TRUE(o.terminal);
  EXPECT_EQ(o.floppies, 1);
  EXPECT_EQ(o.command_tail, "");
}

TEST(Options, EveryOptionAndTheCommandTail) {
  Options o;
  std::string error;
  ASSERT_EQ(parse({"--headless", "--keys", "k.txt", "--screen-text", "s.txt", "--screenshot",
                   "s.png", "--machine", "pcjr", "--floppies", "4", "--data", "/", "--drive-c",
                   "/tmp", "--", "<", "in.txt", "--headless"},
                  o, error),
            ParseOutcome::Run)
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.keys, "k.txt");
  EXPECT_EQ(o.screen_text, "s.txt");
  EXPECT_EQ(o.screenshot, "s.png");
  EXPECT_EQ(o.model, pc::Model::PCjr);
  EXPECT_EQ(o.floppies, 4);
  EXPECT_EQ(o.data_dir, "/");
  EXPECT_EQ(o.drive_c, "/tmp");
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

TEST(Options, HelpWinsOverWhatFollows) {
  Options o;
  std::string error;
  EXPECT_EQ(parse({"--headless", "--help", "--bogus"}, o, error), ParseOutcome::Help);
}

TEST(Options, BadWordsGiveOneLineErrors) {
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
      {{"--", std::string(127, 'x')}, "longer than 126"},
  };
  for (const Case& c : cases) {
    Options o;
    std::string error;
    EXPECT_EQ(parse(c.args, o, error), ParseOutcome::Error) << c.words;
    EXPECT_NE(error.find(c.words), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(Options, ConfigMountsTheDataFolderAndDriveC) {
  namespace fs = std::filesystem;
  fs::path base = fs::temp_directory_path() / "zot_options_test";
  fs::remove_all(base);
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
  EXPECT_EQ(c.drive_dir[2], fs::current_path().string());
  EXPECT_EQ(c.current_drive, 'C');

  fs::remove_all(base / "data");
  EXPECT_EQ(frontend::make_config(o, base.string()).mounts[0].second, "data");
  o.data_dir = "/srv/zot";
  o.drive_c = "/home/student";
  c = frontend::make_config(o, base.string());
  EXPECT_EQ(c.mounts[0].second, "/srv/zot");
  EXPECT_EQ(c.drive_dir[2], "/home/student");
  fs::remove_all(base);
}

}  // namespace

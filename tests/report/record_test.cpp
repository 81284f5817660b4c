// The session record as a student leaves it and a teacher reads it: a
// scripted session against its fixture and the figures zot-report finds in
// it, a record that cannot be kept, no record without --record, and a run
// killed in the middle of a set.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class RecordScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zot-record-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::create_directory(dir_ / "c");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs a command in the folder; its exit status, output in "out".
  int Shell(const std::string& command) {
    const int raw = std::system(("cd " + dir_.string() + " && " + command + " > out 2>&1").c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  int Zot(const std::string& keys, const std::string& options) {
    return Shell(std::string(ZOT_ZOT_PATH) + " --headless --expect-exit --drive-c c --keys " +
                 keys + " " + options);
  }
  int Report(const std::string& args) { return Shell(std::string(ZOT_REPORT_PATH) + " " + args); }
  std::string Out() { return ReadAll(dir_ / "out"); }

  fs::path dir_;
  const std::string session_keys_ = std::string(ZOT_SOURCE_DIR) + "/tests/report/session.keys";
  const std::string fixture_ = ReadAll(std::string(ZOT_SOURCE_DIR) + "/tests/report/session.rec");
};

TEST_F(RecordScenario, AScriptedSessionGivesItsFixtureAndTheReportItsFigures) {
  ASSERT_FALSE(fixture_.empty());
  ASSERT_EQ(Zot(session_keys_, "--record rec"), 0) << Out();
  EXPECT_EQ(ReadAll(dir_ / "rec"), fixture_);
  // A second session is appended to the same file.
  ASSERT_EQ(Zot(session_keys_, "--record rec"), 0) << Out();
  EXPECT_EQ(ReadAll(dir_ / "rec"), fixture_ + fixture_);

  ASSERT_EQ(Report("rec --html page.html --csv rows.csv"), 0) << Out();
  const std::string text = Out();
  for (const char* figure : {
           "1 file, 2 sessions, 1 student",
           "Ann: 2 sessions, 5:36 spent",
           "sets finished: intro 1, numb 1",
           "problems: 42 met, 28 done",
           "right the first time: 34 of 46 requests (74%)",
           "hints: 6 (0.14 a problem), skips: 14",
           "intro1l1 problem 4, cell 1, FIX: 2 wrong of 4 (Typing a new answer wipes the old "
           "one.)\n    2 x \"4x+6=83\"",
           "intro1l1 problem 3, cell 1, TRY: 2 wrong of 4 (Let's try the keys.)\n    2 x \"NO\"",
           "numb1l1 problem 2, cell 11, DATA: 2 wrong of 4 (Sam thinks of a number.)\n"
           "    2 x \"14\"",
           "intro3l1 problem 1, cell 9, CHECK: 2 wrong of 4",
           "intro3l1 problem 1, cell 6, DATA: 2 wrong of 4 (Leo has 4 bags of marbles)\n"
           "    2 x \"4+\"",
       })
    EXPECT_NE(text.find(figure), std::string::npos) << figure << "\n" << text;
  // Per category and step: where the introduction's and Number's wrong answers are.
  EXPECT_NE(text.find("  intro          0/4      2/6      0/2      2/6      0/6      2/6      2/4      "
                      "2/4      0/2"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  numb           0/2      2/6      0/2      0/2      0/2      0/4        -"),
            std::string::npos)
      << text;

  const std::string html = ReadAll(dir_ / "page.html");
  EXPECT_NE(html.find("<svg class=\"bar\""), std::string::npos);
  EXPECT_NE(html.find("@media print"), std::string::npos);
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("http"), std::string::npos);  // nothing fetched from anywhere
  const std::string csv = ReadAll(dir_ / "rows.csv");
  EXPECT_EQ(csv.find("student,date,time,category,level,file,problem,step,cell,typed,verdict"), 0u);
  EXPECT_EQ(Count(csv, "\r\n"), 1 + 2 * Count(fixture_, "\tanswer\t"));
  EXPECT_NE(csv.find("Ann,1987-09-14,08:30:01,intro,1,intro3l1,1,CHECK,9,$32,notice,"
                     "Please do not use the dollar sign ($).,1.98,yes"),
            std::string::npos)
      << csv;
  EXPECT_NE(csv.find(",intro3l1,1,DATA,6,4+,message,Not A Valid Expression,1.98,yes\r\n"),
            std::string::npos)
      << csv;
}

TEST_F(RecordScenario, ARecordThatCannotBeKeptLeavesTheLessonAsItWasAndIsSaidOnce) {
  // The same session without a record, then with one in a folder that does
  // not exist: the same screens, and one line said after the end.
  const std::string shot = " --screen-text screen";
  ASSERT_EQ(Zot(session_keys_, shot + "1"), 0) << Out();
  const std::string plain = Out();
  ASSERT_EQ(Zot(session_keys_, "--record missing/rec" + shot + "2"), 0) << Out();
  EXPECT_EQ(ReadAll(dir_ / "screen1"), ReadAll(dir_ / "screen2"));
  EXPECT_EQ(Count(Out(), "The session record could not be kept."), 1u) << Out();
  EXPECT_EQ(Count(plain, "record"), 0u) << plain;
  // Without --record nothing is written anywhere the program can reach.
  EXPECT_TRUE(fs::is_empty(dir_ / "c"));
}

TEST_F(RecordScenario, TypedTextIsEscapedAndReadBack) {
  // A name with a backslash; the report shows it as typed.
  std::ofstream(dir_ / "keys") << "Space \"Jo\\\\Ann\" Enter wait 1 Down Down Down Enter wait 1\n";
  ASSERT_EQ(Zot("keys", "--record rec"), 0) << Out();
  const std::string record = ReadAll(dir_ / "rec");
  ASSERT_NE(record.find("\tsession\t1\tJo\\\\Ann\t1987-09-14\t08:30:0"), std::string::npos)
      << record;
  ASSERT_EQ(Report("rec"), 0) << Out();
  EXPECT_NE(Out().find("  Jo\\Ann: 1 session"), std::string::npos) << Out();
}

TEST_F(RecordScenario, LevelsToCategoryCompleteAndASecondNameMakeTheirLines) {
  // Without lesson files a level's set ends at once: yes to level 2, no
  // after it, level 4 to "Category Complete:", then Esc from the main menu
  // back to the name entry and the name again: a second session.
  fs::create_directory(dir_ / "empty");
  std::ofstream(dir_ / "keys")
      << "Space wait 1 \"Zed\" Enter wait 1 Down Enter wait 1 Enter wait 1 Enter wait 1\n"
      << "\"y\" wait 1 \"n\" wait 1 Enter wait 1 Down Down Down Enter wait 1\n"
      << "Space wait 20 Esc wait 1 Esc wait 1 Down Down Enter wait 1\n";
  ASSERT_EQ(Shell(std::string(ZOT_ZOT_PATH) +
                  " --headless --drive-c c --data empty --keys keys --record rec"),
            0)
      << Out();
  std::string events;
  std::istringstream lines(ReadAll(dir_ / "rec"));
  for (std::string line; std::getline(lines, line);)
    events += line.substr(line.find('\t') + 1) + "\n";
  EXPECT_EQ(events,
            "session\t1\tZed\t1987-09-14\t08:30:01\tAT\t1.0\n"
            "set\tnumb\t1\nset-end\tcompleted\nnext-level\tyes\n"
            "set\tnumb\t2\nset-end\tcompleted\nnext-level\tno\n"
            "set\tnumb\t4\nset-end\tcompleted\ncomplete\tnumb\n"
            "end\t1987-09-14\t08:30:31\n"
            "session\t1\tZed\t1987-09-14\t08:30:31\tAT\t1.0\n");
}

// zot in a terminal of its own, killed with SIGKILL while a set runs: every
// line written before is whole, and the report reads them all.
TEST_F(RecordScenario, AKilledRunLeavesWholeLinesThatTheReportReads) {
  const fs::path record = dir_ / "rec";
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const pid_t child = forkpty(&master, nullptr, nullptr, &size);
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv("TERM", "xterm-256color", 1);
    execl(ZOT_ZOT_PATH, "zot", "--terminal", "--drive-c", (dir_ / "c").c_str(), "--record",
          record.c_str(), nullptr);
    _exit(127);
  }
  // The terminal's output is read all along, so that the program never waits on it.
  auto drain = [&](double seconds) {
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(int(seconds * 1000));
    char buffer[4096];
    while (std::chrono::steady_clock::now() < until) {
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, 20) > 0 && read(master, buffer, sizeof buffer) <= 0) break;
    }
  };
  // A key at a time; an escape sequence is one key.
  auto send = [&](const std::string& keys) {
    ASSERT_EQ(write(master, keys.data(), keys.size()), ssize_t(keys.size()));
    drain(0.4);
  };
  drain(1.5);
  send(" ");
  send("K");
  send("i");
  send("m");
  send("\r");
  send("\x1b[B");  // Learn Word Problem Concepts
  send("\r");
  send("\r");  // Number
  send("\r");  // level 1
  // Into the set: the worked example's waits, until the second problem's
  // request has an answer.
  std::string text;
  for (int i = 0; i < 40 && Count(text, "\tanswer\t") < 2; ++i) {
    if (Count(text, "\tproblem\t") >= 2) send("n");
    send(Count(text, "\tproblem\t") >= 2 ? "\r" : " ");
    text = ReadAll(record);
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(master);
  EXPECT_TRUE(WIFSIGNALED(status));

  text = ReadAll(record);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(Count(text, "\tset\tnumb\t1\n"), 1u) << text;
  EXPECT_EQ(Count(text, "\tset-end\t"), 0u) << text;  // killed inside the set
  EXPECT_GE(Count(text, "\tanswer\t"), 1u) << text;
  ASSERT_EQ(Report("rec"), 0) << Out();
  EXPECT_NE(Out().find("Kim: 1 session"), std::string::npos) << Out();
}

}  // namespace

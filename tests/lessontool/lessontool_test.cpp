// zot-lesson check and play on small data directories of lesson scripts:
// what they report, line by line, and their exit status.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

bool StartsWith(const std::string& s, const std::string& start) {
  return s.rfind(start, 0) == 0;
}

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

struct Result {
  std::string out;
  int status = -1;
};

class LessonToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zot-lessontool-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  // Copies grid pictures of the program into the directory.
  void Pictures(const std::vector<std::string>& names) {
    for (const std::string& n : names) fs::copy_file(fs::path(ZOT_DATA_PATH) / n, dir_ / n);
  }

  Result Tool(const std::string& args) {
    const std::string command = std::string(ZOT_LESSON_PATH) + " " + args + " 2>/dev/null";
    Result r;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return r;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }
  Result Check() { return Tool("check " + dir_.string()); }
  Result Play(const std::string& set = "") {
    return Tool("play " + dir_.string() + (set.empty() ? "" : " " + set));
  }
  // The student who types only the expected answers.
  Result PlayTrusting(const std::string& set = "") {
    return Tool("play --trusting " + dir_.string() + (set.empty() ? "" : " " + set));
  }

  // The output's lines, with the directory taken off the file names.
  std::vector<std::string> OutputLines(const std::string& out) const {
    std::vector<std::string> lines;
    std::istringstream in(out);
    const std::string prefix = dir_.string() + "/";
    for (std::string line; std::getline(in, line);) {
      if (line.rfind(prefix, 0) == 0) line.erase(0, prefix.size());
      lines.push_back(line);
    }
    return lines;
  }

  fs::path dir_;
};

using Lines = std::vector<std::string>;

// Two sets of sound scripts: nothing to report.
TEST_F(LessonToolTest, CleanScriptsPassTheCheck) {
  Pictures({"g01", "g04"});
  Write("intro1l1", "Welcome.@j The method.@i(0)&c(0,Press a key.)|");
  Write(
      "numb1l1",
      "@q A number plus 3 is 8.@r READ@p Type the &hnumber&h.@d g01@hA@hB@i(5,i,5)@s\n"
      "@q {} and {} make?@p Their sum.@d g04@hA@hB@i(7,i,{})@s@f7\0005\00012\000@f1\0002\0003\000|"s);
  Write("numb2l1",
        "@q Let a number be x.@p Choose a letter.@hA@hB@i(2,i,&v)@hA@hB@i(3,i,2&v=6)"
        "@q Two numbers.@hA@hB@i(1,i,n+1)@q Another letter.@hA@hB@i(1,i,m+1)|");
  Write("readme", "not a script");
  const Result r = Check();
  EXPECT_EQ(OutputLines(r.out),
            (Lines{"zot-lesson: 3 scripts in 2 sets checked: no problems found"}));
  EXPECT_EQ(r.status, 0);
}

// Each kind of bad script data, alone in a set, at its place in the file.
TEST_F(LessonToolTest, CheckReportsEachFaultAtItsPlace) {
  Pictures({"g01", "g04", "g07"});
  const std::string long_text(210, 'x');
  const struct {
    std::string script;
    Lines expected;
  } cases[] = {
      {"@q no end mark", {"numb1l1:1:15: the file does not end with '|'"}},
      {"@j x@f|", {"numb1l1:1:5: '@f' does not close a '@q' problem"}},
      {"@qOne.\\nTwo.\\nThree.\\nFour.\\nFive.\n@d g01@i(0)|",
       {"numb1l1:2:1: the text needs more lines than its window, so its first line scrolls away "
        "(a line break before the next command counts as a line)"}},
      {"@qSam has only dimes, worth $4.30 in all.@rREAD@pThe facts: &honly dimes&h, worth "
       "&h$4.30&h.@i(0)|",
       {"numb1l1:1:97: a marked fact is redrawn with other line breaks than its text (a word cut "
        "at the fact's end wraps differently): end the line before it with \\n, or reword"}},
      {"@qA.@pAsk.@hA hint that runs on and on and on and on to the end of the line, and on, and "
       "on again.\n@hTwo.@i(1,i,5)|",
       {"numb1l1:2:7: the text does not fit the step window: the student must press a key at "
        "\"<more>\" and its first lines scroll away"}},
      {"@q Ask.@hOnly one.@i(1,i,5)@pWait.@i(0)|",
       {"numb1l1:1:27: the answer request has fewer than two hints ('@h') of its own"}},
      {"A note | with a bar.\n@j x\\|y@i(0)|@q lost|",
       {"numb1l1:1:8: the file ends at this '|': the commands after it are never read"}},
      {"@q A {} problem.@hA@hB@i(1,i,{})@f1\000@q|"s,
       {"numb1l1:1:30: a slot '{}' has no value left to fill it",
        "numb1l1:1:32: the expected answer cannot be read by the calculator: \"Undefined "
        "Symbol\""}},
      {"@q A {} problem.@hA@hB@i(1,i,{})@f1\0002\0003\000@q|"s,
       {"numb1l1:1:39: a pass of a repeated problem used fewer values than its group holds"}},
      {"@q A {} problem.@hA@hB@i(1,i,{})@f1\0002|"s,
       {"numb1l1:1:38: a value is not ended by a NUL byte"}},
      {"@q a\000b|"s, {"numb1l1:1:6: a NUL byte outside a slot's value"}},
      {"@q " + long_text + "|",
       {"numb1l1:1:1: the text does not fit the problem window: the student must press a key "
        "at \"<more>\" and its first lines scroll away",
        "numb1l1:1:214: a text is longer than 202 characters; the rest is cut off"}},
      {"@q abcdefghijklmnopqrstuvwxyz@p &habcdefghijklmnopqrstuvwxyz&h|",
       {"numb1l1:1:63: a marked fact is longer than 20 characters"}},
      {"@q Ann is ten.\n@p Find &qBob&q.|",
       {"numb1l1:2:16: a fact marked with &h or &q is not in the problem text"}},
      {"@d g07@hA@hB@i(12,i,5)|", {"numb1l1:1:19: the cell number is not in the grid's layout"}},
      {"@d g07&w(12)|", {"numb1l1:1:10: the cell number is not in the grid's layout"}},
      {"@d g12|",
       {"numb1l1:1:3: the grid name selects no layout (g01 to g11)",
        "numb1l1:1:3: the picture has no file in the data directory"}},
      {"@d g01&c(1,abcdefghijk)|",
       {"numb1l1:1:23: the cell text is wider than its cell; it is cut"}},
      {"@d table9|", {"numb1l1:1:3: the picture has no file in the data directory"}},
      {"@hA@hB@i(1,i,x+)|",
       {"numb1l1:1:16: the expected answer cannot be read by the calculator: \"Not A Valid "
        "Expression\""}},
      {"@d g01@hA@hB@i(1,c0,abcdefghijk)|",
       {"numb1l1:1:32: the expected answer is longer than its cell, so it cannot be typed"}},
      {"@d g04&d(5,3x=-2)@hA@hB@i(5,i,-2/3)|",
       {"numb1l1:1:35: the calculator's result for the expected answer (a decimal when exact, "
        "else a fraction) is longer than its cell, so F3 cannot write it there"}},
      {"@hA@hB@i(1,i,5)@m 5)x|",
       {"numb1l1:1:18: '@m' must be followed by the wrong answer in parentheses, then its "
        "feedback"}},
      {"@hA@hB@i(1,i,n-8)@m(8-n)Turned.@m(-n+8)Twice.@m(n-8)Same.|",
       {"numb1l1:1:34: the wrong answer of '@m' is the same as an earlier one of the request, so "
        "its feedback never shows",
        "numb1l1:1:48: the wrong answer of '@m' is not wrong: the request would accept it or "
        "send it back with a notice"}},
      {"@hA@hB@i(1,i,n-8)@s@m(8-n)Late.|",
       {"numb1l1:1:20: '@m' does not follow an answer request ('@i' with a cell), so it is never "
        "used: write it right after the '@i', before '@s'"}},
      {"@hA@hB@i(1,i,5)@m(5$)Bad.|",
       {"numb1l1:1:18: the wrong answer of '@m' cannot be read by the calculator: \"Undefined "
        "Symbol\""}},
      {"@hA@hB@i(1,i,5)@m(1)a@m(2)b@m(3)c@m(4)d@m(6)e|",
       {"numb1l1:1:42: more than four '@m' after one request; the rest are not used"}},
      {"@hA@hB@i(1,iiiiiiii,5)|",
       {"numb1l1:1:21: a cell number over 4 digits or an answer kind over 7 characters"}},
      {"@q short@p " + std::string(150, 'w') + "@hA@hB@i(1,i,1)|",
       {"numb1l1:1:168: the text does not fit the step window: the student must press a key at "
        "\"<more>\" and its first lines scroll away"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    Write("numb1l1", c.script);
    const Result r = Check();
    Lines expected = c.expected;
    expected.push_back(
        "zot-lesson: 1 script in 1 set checked: " + std::to_string(c.expected.size()) +
        (c.expected.size() == 1 ? " problem found" : " problems found"));
    EXPECT_EQ(OutputLines(r.out), expected);
    EXPECT_EQ(r.status, 1);
  }
}

// Faults far into a script that streams through the buffer are placed by
// the file's own lines, also inside a repeated problem kept across a refill.
TEST_F(LessonToolTest, CheckPlacesFaultsAfterARefill) {
  std::string script;
  for (int i = 0; i < 1000; ++i) script += "comment line " + std::to_string(i) + "\n";
  script += std::string(21990 - script.size(), ' ') + "\n";  // line 1001
  script +=
      "@q kept {} across the refill@p &hnot there&h@hA@hB@i(3,i,{})@f1\0002\000@f3\0004\000|"s;
  Write("dist1l2", script);
  const Result r = Check();
  EXPECT_EQ(OutputLines(r.out),
            (Lines{"dist1l2:1002:45: a fact marked with &h or &q is not in the problem text",
                   "zot-lesson: 1 script in 1 set checked: 1 problem found"}));
}

TEST_F(LessonToolTest, CheckReportsFilesThatTheirSetNeverReaches) {
  Write("numb1l1", "|");
  Write("numb3l1", "|");
  Write("INTRO1L2", "|");
  Write("mixt2l4", "|");
  const Result r = Check();
  EXPECT_EQ(OutputLines(r.out),
            (Lines{"INTRO1L2:1:1: the lesson set never reaches this file: the introduction runs "
                   "only at level 1",
                   "mixt2l4:1:1: the lesson set never reaches this file: mixt1l4 is missing",
                   "numb3l1:1:1: the lesson set never reaches this file: numb2l1 is missing",
                   "zot-lesson: 4 scripts in 3 sets checked: 3 problems found"}));
  EXPECT_EQ(r.status, 1);
}

// A script listed on another disk: the interpreter asks for it, which the
// check names instead of waiting.
TEST_F(LessonToolTest, CheckNamesASetThatWaitsForADisk) {
  Write("age1l3", "|");
  Write("dir", "B age2l3\n");
  const Result r = Check();
  EXPECT_EQ(OutputLines(r.out),
            (Lines{"age2l3:1:1: the set stops to wait for a key: \"Please insert disk B in drive "
                   "A: Press any key when ready.\"",
                   "zot-lesson: 1 script in 1 set checked: 1 problem found"}));
  EXPECT_EQ(r.status, 1);
}

// The student works the introduction and two levels of a category, with
// the letter question, a repeated problem, facts, cells and pauses (typing
// only the expected answers).
TEST_F(LessonToolTest, PlayCompletesSoundSets) {
  Pictures({"g01", "g04"});
  Write("intro1l1", "Welcome.@j The method.@i(0)&c(0,Press a key.)@q Let x.@i(2,i,&v)|");
  Write(
      "numb1l1",
      "@q A number plus 3 is 8.@r READ@p Type the &hnumber&h.@d g01@i(5,i,5)@s\n"
      "@q {} and {} make?@p Their sum.@d g04&c(3,sum)@i(7,i,{})@s@f7\0005\00012\000@f1\0002\0003\000|"s);
  Write("numb2l1",
        "@q Let a number be x.@p Choose a letter.@i(2,i,&v)@i(3,i,2&v=6)@i(4,c3,a b c)|");
  Write("numb1l4", "@q Last.@i(20,i,12)@s|");
  const Result r = PlayTrusting();
  const Lines lines = OutputLines(r.out);
  ASSERT_EQ(lines.size(), 4u) << r.out;
  const std::string want[] = {"intro: completed: 1 answer (0 with the calculator), ",
                              "numb level 1: completed: 6 answers (0 with the calculator), ",
                              "numb level 4: completed: 1 answer (0 with the calculator), "};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(StartsWith(lines[size_t(i)], want[i])) << lines[size_t(i)];
    EXPECT_TRUE(EndsWith(lines[size_t(i)], " s wall time")) << lines[size_t(i)];
  }
  EXPECT_EQ(lines[3], "zot-lesson: 3 sets played, all completed");
  EXPECT_EQ(r.status, 0);
}

// A problem whose refill keeps it: the second pass still reads its text.
TEST_F(LessonToolTest, PlayRepeatsAProblemKeptAcrossARefill) {
  const std::string script = std::string(21900, ' ') +
                             "@q Find {} plus {}, again and again.@p The sum.@i(7,i,{})@s"
                             "@f1\0002\0003\000@f4\0005\0009\000@f2\0002\0004\000|"s;
  Write("coin1l2", script);
  const Result r = PlayTrusting("coin 2");
  EXPECT_TRUE(StartsWith(OutputLines(r.out).at(0),
                         "coin level 2: completed: 3 answers (0 with the calculator), "))
      << r.out;
  EXPECT_EQ(r.status, 0);
}

// Answers that the program does not take, each reported at its request; the
// student skips the problem and goes on, and the set ends at a disk prompt
// that nobody can answer.
TEST_F(LessonToolTest, PlayReportsAnswersThatAreNotAccepted) {
  Pictures({"g01"});
  Write("numb1l2",
        "@q Calc.@i(7,i,x+)\n@q Wide.@d g01@i(4,i,12345)@q Money.@i(6,c2,$5)@q Fine.@i(8,i,3)@s"
        "@q Letter.@i(2,i,&v)|");
  Write("dir", "B numb2l2\n");
  const Result r = PlayTrusting("numb 2");
  const Lines lines = OutputLines(r.out);
  ASSERT_EQ(lines.size(), 6u) << r.out;
  EXPECT_EQ(lines[0],
            "numb1l2:1:9: the answer \"x+\" in cell 7 is not accepted (calculator message): \"Not "
            "A Valid Expression\"");
  EXPECT_TRUE(StartsWith(lines[1],
                         "numb1l2:2:15: the answer \"12345\" in cell 4 is not accepted (wrong "
                         "answer): \"1235 is "))
      << lines[1];
  EXPECT_TRUE(EndsWith(lines[1], ", Robo, try again.\"")) << lines[1];
  EXPECT_EQ(lines[2],
            "numb1l2:2:37: the answer \"$5\" in cell 6 is not accepted (notice): \"Please do not "
            "use the dollar sign ($).\"");
  EXPECT_EQ(lines[3],
            "numb2l2:1:1: the set stalls; the screen shows \"Press any key when ready. Please "
            "insert disk B in drive A: Press any key when ready.\"");
  EXPECT_TRUE(StartsWith(lines[4],
                         "numb level 2: not completed (1 calculator message, 1 wrong answer, 1 "
                         "notice, stalled): 5 answers (0 with the calculator), "))
      << lines[4];
  EXPECT_EQ(lines[5], "zot-lesson: 1 set played, 1 not completed");
  EXPECT_EQ(r.status, 1);
}

// Every known wrong answer that a script lists is typed and must bring its
// own feedback: one shadowed by an earlier, equal one is reported.
TEST_F(LessonToolTest, PlayTypesTheKnownWrongAnswers) {
  Pictures({"g11"});
  Write("numb1l1",
        "@q A number less 8.@d g11@hA@hB@i(1,i,n-8)\n@m(8-n)Turned round.\n@m(n+8)Take away."
        "@m(8+n)Never seen.@s|");
  const Result r = PlayTrusting("numb 1");
  const Lines lines = OutputLines(r.out);
  ASSERT_EQ(lines.size(), 3u) << r.out;
  EXPECT_TRUE(EndsWith(lines[0],
                       "numb1l1:1:32: the known wrong answer \"8+n\" in cell 1 does not bring its "
                       "feedback: \"Take away.\""))
      << lines[0];
  EXPECT_TRUE(StartsWith(lines[1], "numb level 1: not completed (1 missing feedback): 1 answer"))
      << lines[1];
}

// A solution asked for in the cell that holds its equation is found with
// the calculator, so an expected solution that the equation does not have
// is reported.
TEST_F(LessonToolTest, PlaySolvesEquationsWithTheCalculator) {
  Pictures({"g11"});
  Write("age1l3",
        "@q Solve.@d g11&c(1,2x+1=9)@p Solve it.@i(1,i,x=4)@s\n"
        "@q Again.@d g11&c(1,3y=12)@p Solve it.@i(1,i,y=5)@s|");
  const Result r = PlayTrusting("age 3");
  const Lines lines = OutputLines(r.out);
  ASSERT_EQ(lines.size(), 3u) << r.out;
  EXPECT_TRUE(StartsWith(lines[0],
                         "age1l3:2:39: the answer \"the calculator's solution of 3y=12, y=4\" in "
                         "cell 1 is not accepted (wrong answer): \"y=4 is "))
      << lines[0];
  EXPECT_TRUE(StartsWith(lines[1],
                         "age level 3: not completed (1 wrong answer): 2 answers (2 with "
                         "the calculator), "))
      << lines[1];
  EXPECT_EQ(r.status, 1);
}

// The doubting student at requests whose outcome the answer kind fixes:
// "13" for an expected "12" shares the one symbol compared, and "3/4" for
// "0.75" has other symbols. The letter question and a kind that accepts
// anything get no doubts, and wrong answers refused are not reported.
TEST_F(LessonToolTest, PlayDoubtsTheJudge) {
  Pictures({"g11"});
  Write("numb1l1",
        "@q Letter.@i(1,c1,&v)\n"
        "@q Cups.@d g11@i(2,c3,0.75)\n"
        "@q Count.@i(3,c1,12)@s\n"
        "@q Word.@i(4,c3,a b c)@q Any.@i(5,t,12)|");
  const Result r = Play("numb 1");
  const Lines lines = OutputLines(r.out);
  ASSERT_EQ(lines.size(), 4u) << r.out;
  EXPECT_TRUE(StartsWith(lines[0],
                         "numb1l1:2:15: the right answer \"3/4\" in cell 2 is refused (wrong "
                         "answer): \"3/4 is "))
      << lines[0];
  EXPECT_TRUE(EndsWith(lines[0], ", Robo, try again.\"")) << lines[0];
  EXPECT_EQ(lines[1], "numb1l1:3:10: the wrong answer \"13\" in cell 3 is accepted");
  // Wrong answers: 1.75, -0.75, 0=0, x=x and an empty line at the first
  // request; 13; 0=0, x=x, the previous 12 and an empty line.
  EXPECT_TRUE(StartsWith(lines[2],
                         "numb level 1: not completed (1 refused right answer, 1 accepted wrong "
                         "answer): 5 answers (0 with the calculator), 10 wrong answers, "))
      << lines[2];
  EXPECT_EQ(lines[3], "zot-lesson: 1 set played, 1 not completed");
  EXPECT_EQ(r.status, 1);
  // Trusting, the same set is completed.
  EXPECT_EQ(PlayTrusting("numb 1").status, 0);
}

// Requests judged by value, where every wrong answer must be refused and
// every other form of the right answer taken: a number, a solution, a
// decimal, an expression, a mixed number, a translation, and a solution
// found with the calculator after wrong answers (the cell gets its equation
// back after each).
TEST_F(LessonToolTest, PlayDoubtingCompletesSoundSets) {
  // Until the judge refuses always-true equations and takes the other forms
  // of a number, "0=0" is praised here.
  Pictures({"g11"});
  Write("numb1l1",
        "@q A.@d g11@i(1,i,12)@s\n@q B.@i(2,i,x=5)\n@q C.@i(3,i,0.75)\n@q D.@i(4,i,2x+6)\n"
        "@q E.@i(5,i,7/3)\n@q F.@i(6,i,2n+7=31)\n"
        "@q Solve.@d g11&c(1,2x+1=9)@p Solve it.@i(1,i,x=4)@s|");
  const Result r = Play("numb 1");
  const Lines lines = OutputLines(r.out);
  ASSERT_EQ(lines.size(), 2u) << r.out;
  EXPECT_TRUE(StartsWith(lines[0], "numb level 1: completed: 7 answers (1 with the calculator), "))
      << lines[0];
  EXPECT_EQ(r.status, 0);
}

TEST_F(LessonToolTest, UsageErrors) {
  Write("numb1l1", "|");
  const std::string d = dir_.string();
  const struct {
    std::string args;
    int status;
  } cases[] = {
      {"", 2},
      {"check", 2},
      {"lint " + d, 2},
      {"check " + d + "/numb1l1", 2},
      {"check " + d + " numb 1", 2},
      {"play " + d + " numb", 2},
      {"play " + d + " tens 1", 2},
      {"play " + d + " numb 5", 2},
      {"play " + d + " intro 2", 2},
      {"play " + d + " coin 1", 1},  // no such set
      {"play --trusting " + d + " coin 1", 1},
      {"play --trusting", 2},
      {"check --trusting " + d, 2},
      {"play " + d + " --trusting", 2},
      {"--help", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(Tool(c.args).status, c.status);
  }
}

}  // namespace

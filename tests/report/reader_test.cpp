// zot-report's reader: faulty input is named by file and line and the rest
// is still reported; escapes come back as typed; CSV keeps formulas out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/zot-report/records.h"

namespace {

using report::Fault;
using report::Session;

constexpr char kGood[] =
    "0.50\tsession\t1\tAnn\t1987-09-14\t08:30:00\tAT\t1.0\n"
    "1.00\tset\tnumb\t1\n"
    "1.00\tproblem\tnumb1l1\t1\tSam thinks of a number.\n"
    "2.00\tanswer\tDATA\t9\t14\twrong\t\t1.00\n"
    "3.00\tanswer\tDATA\t9\t12\tright\t\t2.00\n"
    "4.00\tproblem-end\tdone\n";

struct Read {
  std::vector<Session> sessions;
  std::vector<Fault> faults;
};

Read ReadText(const std::string& text) {
  Read r;
  report::ReadRecordText("rec", text, r.sessions, r.faults);
  return r;
}

TEST(RecordReader, FaultyLinesAreNamedAndTheRestIsRead) {
  struct Case {
    const char* what;
    std::string text;
    // Lines count from 1.
    int line;  // of the one fault
    const char* message;
    size_t answers;  // read all the same
  };
  const std::string good = kGood;
  const Case cases[] = {
      {"a last line cut short", good + "5.00\tanswer\tPLAN\t6\tn", 7, "cut short", 2},
      {"an unknown event", good + "5.00\tdance\n", 7, "unknown event 'dance'", 2},
      {"an answer missing fields", good + "5.00\tanswer\tDATA\t9\n", 7, "2 of its 6 fields", 2},
      {"a broken escape", good + "5.00\tcalc\t2x=1\\\t\n", 7, "broken escape", 2},
      {"a time that is no number", good + "soon\tskip\n", 7, "not a record line", 2},
      {"a cell that is no number",
       good + "4.50\tproblem\tnumb1l1\t2\tx\n5.00\tanswer\tDATA\tnine\t1\twrong\t\t1.0\n", 8,
       "cell or time is not a number", 2},
      {"a session of a newer version, then one of this",
       "0.10\tsession\t2\tBo\t2030-01-01\t08:00:00\tAT\t9.0\textra\n1.00\tset\tnumb\t1\n" + good, 1,
       "format version 2, newer than this zot-report reads (1)", 2},
      {"not a record at all", "Dear diary,\n" + good, 1, "not a session record", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Read r = ReadText(c.text);
    // Exactly one fault is required, so a bad line must not set off further ones, and faults[0] is
    // then valid below.
    ASSERT_EQ(r.faults.size(), 1u);
    EXPECT_EQ(r.faults[0].file, "rec");
    EXPECT_EQ(r.faults[0].line, c.line);
    EXPECT_NE(r.faults[0].message.find(c.message), std::string::npos) << r.faults[0].message;
    size_t answers = 0;
    for (const Session& s : r.sessions)
      for (const auto& p : s.problems) answers += p.answers.size();
    EXPECT_EQ(answers, c.answers);
  }
}

TEST(RecordReader, FiguresCountRequestsByTheirFirstAnswer) {
  const Read r = ReadText(kGood);
  ASSERT_TRUE(r.faults.empty());
  const report::Figures f = report::Compute(r.sessions, 1);
  ASSERT_EQ(f.students.size(), 1u);
  // Both answers belong to one request. Its first answer was wrong, so it does not count as right
  // the first time, although the second was right.
  EXPECT_EQ(f.students[0].requests, 1);
  EXPECT_EQ(f.students[0].right_first, 0);
  ASSERT_EQ(f.requests.size(), 1u);
  // The list of common answers holds the wrong 14 once and leaves out the right 12.
  EXPECT_EQ(f.requests[0].common, (std::vector<std::pair<std::string, int>>{{"14", 1}}));
  // A fault still shows in the report, with the figures of the rest.
  const std::string text = report::TextReport(f, {{"other", 3, "an unknown event 'x'"}});
  EXPECT_NE(text.find("right the first time: 0 of 1 request (0%)"), std::string::npos) << text;
  EXPECT_NE(text.find("other:3: an unknown event 'x'"), std::string::npos) << text;
}

TEST(RecordReader, EscapesComeBackAndCsvKeepsTypedFormulasAsText) {
  const std::string text = std::string(kGood) +
                           "5.00\tproblem\tnumb1l1\t2\tA \"B\"\n"
                           "6.00\tanswer\tPLAN\t6\t=1+1\\tx\\\\y\\x01\twrong\t\t0.50\n";
  const Read r = ReadText(text);
  ASSERT_TRUE(r.faults.empty()) << r.faults[0].message;
  ASSERT_EQ(r.sessions.size(), 1u);
  ASSERT_EQ(r.sessions[0].problems.size(), 2u);
  const auto& answer = r.sessions[0].problems[1].answers.at(0);
  // In the record the tab, the backslash and byte 1 are written as escapes, because a raw tab
  // would end the field. Reading turns each back into one character.
  EXPECT_EQ(answer.typed, "=1+1\tx\\y\x01");
  const std::string csv = report::CsvReport(r.sessions);
  // The apostrophe put before the equals sign makes a spreadsheet show the answer as text instead
  // of computing it. The text report below needs none, but writes the control characters as \x09
  // and \x01.
  EXPECT_NE(csv.find(",PLAN,6,'=1+1\tx\\y\x01,wrong,"), std::string::npos) << csv;
  EXPECT_NE(report::TextReport(report::Compute(r.sessions, 1), {}).find("\"=1+1\\x09x\\y\\x01\""),
            std::string::npos);
}

}  // namespace

// Reading session records (the lines `zot --record` appends) into sessions
// and answers, and the figures a teacher's report shows.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace report {

// The newest record format this reader knows.
constexpr int kNewestVersion = 1;

// One answer typed into a request.
struct Answer {
  std::string step;  // READ ... CHECK, as the lesson labels it
  int cell = 0;
  std::string typed;
  std::string verdict;  // right, wrong, notice, message
  std::string detail;   // the notice or the calculator's message
  double seconds = 0;   // since the request appeared
};

// A problem as the student met it.
struct Problem {
  std::string category;  // intro, numb, age, dist, coin, mixt
  int level = 0;
  std::string file;
  int number = 0;
  std::string first_line;
  std::string outcome;  // done, skipped, left; "" when the record stops inside it
  int hints = 0;
  std::vector<Answer> answers;
};

struct Session {
  std::string source;  // FILE:LINE of its session line
  std::string name, date, time, machine, program;
  double start = 0, end = 0;                // seconds since the program started
  bool ended = false;                       // an end line came
  std::vector<std::string> sets_completed;  // "numb 1"
  std::vector<std::string> sets_left;
  std::vector<std::string> categories_complete;
  std::vector<Problem> problems;
  int skips = 0;
  int calculations = 0;
  int advice = 0;
};

// A fault in the input, named by file and line.
struct Fault {
  std::string file;
  int line = 0;  // 0: the file as a whole
  std::string message;
};

// Reads one record file; sessions are appended, faults noted, and the rest of
// a file is still read after a faulty line.
void ReadRecord(const std::string& path, std::vector<Session>& sessions,
                std::vector<Fault>& faults);
// The same from text already read, named as path in faults.
void ReadRecordText(const std::string& path, const std::string& text,
                    std::vector<Session>& sessions, std::vector<Fault>& faults);

// Figures per student.
struct StudentFigures {
  std::string name;
  int sessions = 0;
  std::vector<std::string> sets_completed;
  int problems = 0;       // problems met (worked examples included)
  int problems_done = 0;  // ended by going on, not skipped or left
  int requests = 0;       // requests answered at least once
  int right_first = 0;    // of them, right at the first answer
  int hints = 0;
  int skips = 0;
  double seconds = 0;
};

// Wrong answers (wrong, a notice, a calculator message) per category and step.
struct StepFigures {
  int answers = 0;
  int wrong = 0;
};

// One request of a lesson, over every student.
struct RequestFigures {
  std::string file;
  int problem = 0;
  int cell = 0;
  std::string step;
  std::string first_line;
  int answers = 0;
  int wrong = 0;
  std::vector<std::pair<std::string, int>> common;  // wrong answers, most often first
};

struct Figures {
  int files = 0;
  int sessions = 0;
  std::vector<StudentFigures> students;                                // by name
  std::vector<std::string> steps;                                      // in lesson order
  std::vector<std::string> categories;                                 // in curriculum order
  std::map<std::pair<std::string, std::string>, StepFigures> by_step;  // (category, step)
  std::vector<RequestFigures> requests;                                // most wrong answers first
};

Figures Compute(const std::vector<Session>& sessions, int files);

// The three forms of the report.
std::string TextReport(const Figures& f, const std::vector<Fault>& faults);
std::string HtmlReport(const Figures& f, const std::vector<Fault>& faults);
std::string CsvReport(const std::vector<Session>& sessions);

}  // namespace report

// Reading session records and computing the report's figures.
#include "tools/zot-report/records.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <tuple>

namespace report {

namespace {

// What each event carries after the time and the event's name; lines of the
// same version with fewer fields are faulty, more are left unread.
struct EventShape {
  const char* name;
  // Counted without the time and the event's name, so a line needs at least this number plus two.
  size_t fields;
};
// Line reads fields by index after checking against this table, so a count must cover the highest
// index its branch uses: answer has 6 and reads up to f[7]. Events such as solve have no branch
// there, but being listed keeps them from being reported as unknown; they still move the session's
// end time.
constexpr EventShape kEvents[] = {
    {"session", 6},  {"end", 0},    {"set", 2},     {"set-end", 1},     {"next-level", 1},
    {"complete", 1}, {"advice", 1}, {"problem", 3}, {"problem-end", 1}, {"answer", 6},
    {"hint", 1},     {"skip", 0},   {"calc", 2},    {"solve", 0},       {"solve-end", 0},
};

// Undoes the writer's escapes; false on a broken one.
bool Unescape(const std::string& in, std::string& out) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '\\') {
      out += in[i];
      continue;
    }
    // Steps on to the character after the backslash; a backslash at the very end has none and is
    // broken.
    if (++i >= in.size()) return false;
    switch (in[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 'x': {
        // Here i stands on the x, and two more characters must follow. For \x41 the digits give
        // 65, the letter A, and i then moves past them.
        if (i + 2 >= in.size()) return false;
        const std::string hex = in.substr(i + 1, 2);
        if (hex.size() != 2 || !std::isxdigit(uint8_t(hex[0])) || !std::isxdigit(uint8_t(hex[1])))
          return false;
        out += char(std::strtol(hex.c_str(), nullptr, 16));
        i += 2;
        break;
      }
      default:
        return false;
    }
  }
  return true;
}

bool ParseNumber(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  // The whole text must be used up, so 12.5s fails, and so does a negative number. The comparison
  // also turns away NaN.
  return end == text.c_str() + text.size() && value >= 0;
}

bool ParseInt(const std::string& text, int& value) {
  // Six digits at most keep the value within int, so atoi cannot overflow. Signs fail the digit
  // test below, which means that a parsed number is never negative; on failure value is left as it
  // was.
  if (text.empty() || text.size() > 6) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  value = std::atoi(text.c_str());
  return true;
}

// The reader's place in one file.
struct Reader {
  const std::string& path;
  std::vector<Session>& sessions;
  std::vector<Fault>& faults;
  // Points into the sessions list and is null until a session line has been accepted. It stays
  // good only while that list does not reallocate, which ReadRecordText sees to.
  Session* session = nullptr;
  bool skipping = false;  // inside a session this reader cannot read
  std::string category;
  int level = 0;
  // Points to the last element of the current session's problems, or is null between problems;
  // answers, hints and the outcome go through it.
  Problem* problem = nullptr;

  void Fail(int line, const std::string& message) { faults.push_back({path, line, message}); }

  // One line's fields, already unescaped.
  void Line(int number, const std::vector<std::string>& f) {
    double time = 0;
    // The first field can be read before the size is tested, because the splitting loop yields at
    // least one field even for a line without tabs.
    if (!ParseNumber(f[0], time) || f.size() < 2) {
      Fail(number, "not a record line");
      return;
    }
    const std::string& event = f[1];
    // Handled before the skipping test, since a new session line is what ends the skipping.
    if (event == "session") {
      StartSession(number, f, time);
      return;
    }
    // The lines of a refused session are passed over silently; its session line has already been
    // reported once.
    if (skipping) return;
    if (session == nullptr) {
      Fail(number, "a '" + event + "' line before any session line");
      return;
    }
    const EventShape* shape = nullptr;
    for (const EventShape& e : kEvents)
      if (event == e.name) shape = &e;
    if (shape == nullptr) {
      Fail(number, "an unknown event '" + event + "'");
      return;
    }
    if (f.size() < shape->fields + 2) {
      Fail(number, "a '" + event + "' line with " + std::to_string(f.size() - 2) + " of its " +
                       std::to_string(shape->fields) + " fields");
      return;
    }
    // The end follows the latest time seen, so a session that breaks off without an end line still
    // has a duration.
    session->end = std::max(session->end, time);
    if (event == "end") {
      session->ended = true;
      problem = nullptr;
    } else if (event == "set") {
      category = f[2];
      // A level that cannot be read counts as 0 and is not reported.
      if (!ParseInt(f[3], level)) level = 0;
      problem = nullptr;
    } else if (event == "set-end") {
      // The set's name comes from the last set line, as in "numb 1"; the set-end line itself
      // carries only how it ended.
      const std::string set = category + " " + std::to_string(level);
      (f[2] == "completed" ? session->sets_completed : session->sets_left).push_back(set);
      problem = nullptr;
    } else if (event == "complete") {
      session->categories_complete.push_back(f[2]);
    } else if (event == "advice") {
      ++session->advice;
    } else if (event == "problem") {
      Problem p;
      p.category = category;
      p.level = level;
      p.file = f[2];
      if (!ParseInt(f[3], p.number)) {
        Fail(number, "a problem number that is not a number");
        return;
      }
      p.first_line = f[4];
      session->problems.push_back(p);
      // Taken again after every push_back, because the list may have moved its elements.
      problem = &session->problems.back();
    } else if (event == "problem-end") {
      if (problem != nullptr) problem->outcome = f[2];
      problem = nullptr;
    } else if (event == "answer") {
      Answer a;
      a.step = f[2];
      a.typed = f[4];
      a.verdict = f[5];
      a.detail = f[6];
      if (!ParseInt(f[3], a.cell) || !ParseNumber(f[7], a.seconds)) {
        Fail(number, "an answer line whose cell or time is not a number");
        return;
      }
      // Unlike a hint, which is ignored outside a problem, an answer there is reported, since it
      // would be missing from the figures.
      if (problem == nullptr) {
        Fail(number, "an answer outside a problem");
        return;
      }
      problem->answers.push_back(a);
    } else if (event == "hint") {
      if (problem != nullptr) ++problem->hints;
    } else if (event == "skip") {
      ++session->skips;
    } else if (event == "calc") {
      ++session->calculations;
    }
  }

  void StartSession(int number, const std::vector<std::string>& f, double time) {
    // Everything is reset before the first check, so a refused session cannot leave its lines
    // attached to the one before.
    problem = nullptr;
    session = nullptr;
    category.clear();
    level = 0;
    int version = 0;
    if (f.size() < 3 || !ParseInt(f[2], version) || version < 1) {
      Fail(number, "a session line without a version");
      skipping = true;
      return;
    }
    // Tested before the number of fields, so that a newer format is reported as such and not as a
    // short line.
    if (version > kNewestVersion) {
      Fail(number, "a session recorded in format version " + std::to_string(version) +
                       ", newer than this zot-report reads (" + std::to_string(kNewestVersion) +
                       "): the session is left out");
      skipping = true;
      return;
    }
    if (f.size() < 8) {
      Fail(number, "a session line with " + std::to_string(f.size() - 2) + " of its 6 fields");
      skipping = true;
      return;
    }
    skipping = false;
    Session s;
    s.source = path + ":" + std::to_string(number);
    s.name = f[3];
    s.date = f[4];
    s.time = f[5];
    s.machine = f[6];
    s.program = f[7];
    // Both times start equal, so a session with no further lines counts as 0 seconds.
    s.start = s.end = time;
    sessions.push_back(s);
    session = &sessions.back();
  }
};

std::string Trimmed(const std::string& s) {
  // Only spaces are trimmed. For two blanks, 12 and one blank, a is 2 and the last character is at
  // 3, which gives a length of 2.
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

void ReadRecordText(const std::string& path, const std::string& text,
                    std::vector<Session>& sessions, std::vector<Fault>& faults) {
  // Sessions are kept by address while a file is read; room is made first.
  size_t lines = size_t(std::count(text.begin(), text.end(), '\n')) + 1;
  sessions.reserve(sessions.size() + lines);
  // The values are matched to Reader's members by position, so a change in their order must be
  // made here too.
  Reader r{path, sessions, faults, nullptr, false, "", 0, nullptr};
  size_t at = 0;
  int number = 0;
  while (at < text.size()) {
    ++number;
    const size_t nl = text.find('\n', at);
    // A last line without its end is dropped even if it looks whole, because a cut number such as
    // 12 for 125 would still parse.
    if (nl == std::string::npos) {
      r.Fail(number, "a line cut short (no end of line): left out");
      break;
    }
    std::string line = text.substr(at, nl - at);
    at = nl + 1;
    // Accepts files whose lines end in CR LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // Refuses a wrong kind of file with a single fault instead of one for every line.
    if (number == 1 && line.find("\tsession\t") == std::string::npos) {
      r.Fail(1, "not a session record (it does not start with a session line)");
      return;
    }
    std::vector<std::string> fields;
    bool good = true;
    size_t from = 0;
    // The line is split at real tabs first and unescaped afterwards, so an escaped tab stays
    // inside its field. Two tabs in a row give an empty field, which keeps later fields at their
    // index.
    for (;;) {
      const size_t tab = line.find('\t', from);
      std::string field;
      good =
          good && Unescape(line.substr(from, tab == std::string::npos ? tab : tab - from), field);
      fields.push_back(field);
      if (tab == std::string::npos) break;
      from = tab + 1;
    }
    if (!good) {
      r.Fail(number, "a broken escape (\\) in a field");
      continue;
    }
    r.Line(number, fields);
  }
}

void ReadRecord(const std::string& path, std::vector<Session>& sessions,
                std::vector<Fault>& faults) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    faults.push_back({path, 0, "cannot be read"});
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  ReadRecordText(path, text.str(), sessions, faults);
}

Figures Compute(const std::vector<Session>& sessions, int files) {
  Figures f;
  f.files = files;
  f.sessions = int(sessions.size());
  // These two lists set the order of the report. A step or category not named here is added at the
  // end when it first occurs, so its answers are still shown.
  static const char* kSteps[] = {"READ", "PLAN", "DATA", "PARTS", "WHOLE", "COMPUTE", "CHECK"};
  static const char* kCategories[] = {"intro", "numb", "age", "dist", "coin", "mixt"};
  for (const char* s : kSteps) f.steps.push_back(s);
  for (const char* c : kCategories) f.categories.push_back(c);
  // Sessions are joined by the student's name exactly as recorded, and the map hands the students
  // back sorted by it.
  std::map<std::string, StudentFigures> students;
  struct RequestKey {
    std::string file;
    int problem, cell;
    std::string step;
    bool operator<(const RequestKey& o) const {
      return std::tie(file, problem, cell, step) < std::tie(o.file, o.problem, o.cell, o.step);
    }
  };
  std::map<RequestKey, RequestFigures> requests;
  // Counts each wrong text per request, under the same key as requests.
  std::map<RequestKey, std::map<std::string, int>> wrong_texts;
  for (const Session& s : sessions) {
    StudentFigures& st = students[s.name];
    st.name = s.name;
    ++st.sessions;
    // A set finished in several sessions is listed once.
    for (const std::string& set : s.sets_completed)
      if (std::find(st.sets_completed.begin(), st.sets_completed.end(), set) ==
          st.sets_completed.end())
        st.sets_completed.push_back(set);
    st.skips += s.skips;
    st.seconds += s.end - s.start;
    for (const Problem& p : s.problems) {
      ++st.problems;
      if (p.outcome == "done") ++st.problems_done;
      st.hints += p.hints;
      if (std::find(f.categories.begin(), f.categories.end(), p.category) == f.categories.end())
        f.categories.push_back(p.category);
      int last_cell = -1;
      std::string last_step;
      for (const Answer& a : p.answers) {
        const bool right = a.verdict == "right";
        // A request's answers follow one another on one cell.
        if (a.cell != last_cell || a.step != last_step) {
          // For answers wrong at cell 3, right at cell 3 and right at cell 4, requests grows by 2
          // and right_first by 1.
          ++st.requests;
          if (right) ++st.right_first;
          last_cell = a.cell;
          last_step = a.step;
        }
        if (std::find(f.steps.begin(), f.steps.end(), a.step) == f.steps.end())
          f.steps.push_back(a.step);
        // The entry is created at zero on first use and counted at once, so no entry has 0
        // answers.
        StepFigures& sf = f.by_step[{p.category, a.step}];
        ++sf.answers;
        const RequestKey key{p.file, p.number, a.cell, a.step};
        RequestFigures& rf = requests[key];
        rf.file = p.file;
        rf.problem = p.number;
        rf.cell = a.cell;
        rf.step = a.step;
        rf.first_line = p.first_line;
        ++rf.answers;
        if (!right) {
          ++sf.wrong;
          ++rf.wrong;
          // Trimming lets answers that differ only in outer blanks count as one, and a blank
          // answer gets a marker that can be seen.
          const std::string typed = Trimmed(a.typed);
          ++wrong_texts[key][typed.empty() ? "(nothing)" : typed];
        }
      }
    }
  }
  for (auto& [name, st] : students) f.students.push_back(st);
  for (auto& [key, rf] : requests) {
    // Requests without a wrong answer are left out, so wrong is at least 1 in every request handed
    // on.
    if (rf.wrong == 0) continue;
    for (auto& [text, n] : wrong_texts[key]) rf.common.push_back({text, n});
    // The texts come out of the map in alphabetical order, and the stable sort keeps that order
    // among equal counts.
    std::stable_sort(rf.common.begin(), rf.common.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    f.requests.push_back(rf);
  }
  // Requests with equal counts keep the key's order: file, problem, cell, step. The same input
  // therefore gives the same report each time.
  std::stable_sort(
      f.requests.begin(), f.requests.end(),
      [](const RequestFigures& a, const RequestFigures& b) { return a.wrong > b.wrong; });
  return f;
}

}  // namespace report

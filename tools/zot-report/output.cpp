// The report as text, as one HTML page and as CSV.
#include <algorithm>
#include <cstdio>
#include <sstream>

#include "tools/zot-report/records.h"

namespace report {

namespace {

// Renders the report in three forms, each built in a string stream and returned whole; writing it
// anywhere is left to the caller. The text and HTML forms share the small formatting helpers and
// the lists of used steps and categories, so both show the same rows in the same order. They rely
// on Compute having sorted the requests and dropped those without wrong answers. The CSV form
// works from the sessions, because the figures no longer hold single answers.
constexpr size_t kCommonShown = 5;     // wrong answers listed for a request
// This limit holds for the text report alone; the HTML page lists every request in the figures.
constexpr size_t kRequestsShown = 20;  // requests listed

std::string Duration(double seconds) {
  // Adding a half before the cut rounds to the nearest second: 59.6 becomes 60 and prints as 1:00,
  // and 3725 prints as 1:02:05.
  const long s = long(seconds + 0.5);
  char text[32];
  if (s >= 3600)
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  else
    std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
  return text;
}

std::string Percent(int part, int whole) {
  // A share of nothing has no percentage, and the division below needs a whole that is not zero.
  if (whole == 0) return "-";
  // Half of the whole is added so that integer division rounds to the nearest: 2 of 3 gives (200 +
  // 1) / 3 = 67.
  return std::to_string((part * 100 + whole / 2) / whole) + "%";
}

std::string Fixed(double v, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  // The comma goes before an item, and only once something has been written, so none is left at
  // either end.
  for (const std::string& s : items) out += (out.empty() ? "" : ", ") + s;
  return out.empty() ? "none" : out;
}

// A typed text as the report shows it: quoted, control characters visible.
std::string Quoted(const std::string& text) {
  // Compute stores this marker for a blank answer; leaving it without quotes sets it apart from
  // typed text.
  if (text == "(nothing)") return text;
  std::string out = "\"";
  for (char c : text) {
    // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative there
    // and be taken for control characters. A tab shows as \x09.
    if (uint8_t(c) < 0x20) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", unsigned(uint8_t(c)));
      out += hex;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string Heading(const Figures& f) {
  return "Tallywise session records: " + Plural(f.files, "file", "files") + ", " +
         Plural(f.sessions, "session", "sessions") + ", " +
         Plural(int(f.students.size()), "student", "students");
}

// The steps and categories that have answers, in order.
std::vector<std::string> UsedSteps(const Figures& f) {
  std::vector<std::string> out;
  // The outer loop runs over the ordered list because the map is sorted by key and would put CHECK
  // before READ. The break keeps a step that occurs in several categories from being listed twice.
  for (const std::string& step : f.steps)
    for (const auto& [key, sf] : f.by_step)
      if (key.second == step) {
        out.push_back(step);
        break;
      }
  return out;
}
std::vector<std::string> UsedCategories(const Figures& f) {
  std::vector<std::string> out;
  // Same method as UsedSteps, on the other half of the key.
  for (const std::string& c : f.categories)
    for (const auto& [key, sf] : f.by_step)
      if (key.first == c) {
        out.push_back(c);
        break;
      }
  return out;
}

std::string RequestTitle(const RequestFigures& r) {
  return r.file + " problem " + std::to_string(r.problem) + ", cell " + std::to_string(r.cell) +
         ", " + (r.step.empty() ? "(no step)" : r.step);
}

// Escapes text for element content and for attributes in double quotes; a single quote passes
// unchanged, so attributes built with it must not be in single quotes. Apply it once, at the point
// of output: a second pass would turn &lt; into &amp;lt;.
std::string Html(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// A horizontal bar for a share from 0 to 1, with its label after it.
std::string Bar(double share, const std::string& label, const char* colour) {
  share = std::clamp(share, 0.0, 1.0);
  // The grey track is 160 wide and the drawing 60 wider, to leave room for the label. A share of
  // 0.25 fills 40.0 of the track.
  const int width = 160;
  std::ostringstream o;
  o << "<svg class=\"bar\" width=\"" << width + 60 << "\" height=\"14\" role=\"img\" aria-label=\""
    << Html(label) << "\"><rect x=\"0\" y=\"2\" width=\"" << width
    << "\" height=\"10\" fill=\"#eee\"/><rect x=\"0\" y=\"2\" width=\"" << Fixed(share * width, 1)
    << "\" height=\"10\" fill=\"" << colour << "\"/><text x=\"" << width + 4
    << "\" y=\"11\" font-size=\"10\">" << Html(label) << "</text></svg>";
  return o.str();
}

// A text field: a text a spreadsheet would take for a formula (typed by a
// student, it may start with = + - @) is kept as text by a leading quote.
std::string CsvField(const std::string& raw) {
  std::string text = raw;
  // This comes before the test for quoting, so that a field needing both gets both: =1,2 becomes
  // '=1,2 and then "'=1,2". A typed -5 gets the leading quote too.
  if (!text.empty() && std::string("=+-@").find(text[0]) != std::string::npos) text = "'" + text;
  if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
  std::string out = "\"";
  // Inside a quoted field a double quote is written twice, so say "hi" ends up as "say ""hi""".
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace

std::string TextReport(const Figures& f, const std::vector<Fault>& faults) {
  std::ostringstream o;
  o << Heading(f) << "\n";
  o << "\nStudents\n";
  for (const StudentFigures& s : f.students) {
    o << "  " << s.name << ": " << Plural(s.sessions, "session", "sessions") << ", "
      << Duration(s.seconds) << " spent\n";
    o << "    sets finished: " << Joined(s.sets_completed) << "\n";
    o << "    problems: " << s.problems << " met, " << s.problems_done << " done\n";
    o << "    right the first time: " << s.right_first << " of "
      << Plural(s.requests, "request", "requests") << " (" << Percent(s.right_first, s.requests)
      << ")\n";
    o << "    hints: " << s.hints << " ("
      << (s.problems ? Fixed(double(s.hints) / s.problems, 2) : std::string("-"))
      << " a problem), skips: " << s.skips << "\n";
  }
  const std::vector<std::string> steps = UsedSteps(f);
  o << "\nWrong answers by category and step (wrong / answers)\n";
  if (steps.empty()) o << "  no answers\n";
  if (!steps.empty()) {
    // Nine blanks stand above the category column, whose names are cut or padded to nine below.
    o << "  " << std::string(9, ' ');
    // Step names are set flush right in eight places. The min keeps the unsigned subtraction from
    // wrapping round for a longer name, which then just widens its column.
    for (const std::string& step : steps)
      o << " " << std::string(8 - std::min<size_t>(8, step.size()), ' ') << step;
    o << "\n";
    for (const std::string& c : UsedCategories(f)) {
      // The cut to nine characters also keeps the padding length on the next line from going below
      // zero.
      std::string name = c.substr(0, 9);
      o << "  " << name << std::string(9 - name.size(), ' ');
      for (const std::string& step : steps) {
        // A lookup with find leaves the figures unchanged. A dash means that no answer was given
        // at this step in this category, while 0/4 means four answers, all right.
        const auto it = f.by_step.find({c, step});
        std::string cell = it == f.by_step.end() ? "-"
                                                 : std::to_string(it->second.wrong) + "/" +
                                                       std::to_string(it->second.answers);
        o << " " << std::string(8 - std::min<size_t>(8, cell.size()), ' ') << cell;
      }
      o << "\n";
    }
  }
  o << "\nMost common wrong answers, by request\n";
  if (f.requests.empty()) o << "  none\n";
  // Requests arrive with the most wrong answers first, so the limit drops the ones with the
  // fewest.
  for (size_t i = 0; i < f.requests.size() && i < kRequestsShown; ++i) {
    const RequestFigures& r = f.requests[i];
    o << "  " << RequestTitle(r) << ": " << r.wrong << " wrong of " << r.answers << " ("
      << r.first_line << ")\n";
    for (size_t k = 0; k < r.common.size() && k < kCommonShown; ++k)
      o << "    " << r.common[k].second << " x " << Quoted(r.common[k].first) << "\n";
  }
  // With 23 requests the list stops after 20 and this line names the other 3.
  if (f.requests.size() > kRequestsShown)
    o << "  ... and " << f.requests.size() - kRequestsShown << " more (see --html or --csv)\n";
  if (!faults.empty()) {
    o << "\nLeft out of the report\n";
    for (const Fault& fault : faults)
      o << "  " << fault.file << (fault.line ? ":" + std::to_string(fault.line) : "") << ": "
        << fault.message << "\n";
  }
  return o.str();
}

std::string HtmlReport(const Figures& f, const std::vector<Fault>& faults) {
  std::ostringstream o;
  // Styles are written into the page and the bars are inline SVG, so the page needs no other file.
  // The print rules keep a table row or a request from being split between two sheets.
  o << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
       "<title>Tallywise: where the class struggles</title>\n<style>\n"
       "body{font-family:sans-serif;margin:2em;color:#222;max-width:60em}\n"
       "h1{font-size:1.4em}h2{font-size:1.15em;margin-top:1.6em;border-bottom:1px solid #aaa}\n"
       "table{border-collapse:collapse;margin:.5em 0}\n"
       "th,td{padding:.2em .6em;text-align:left;border-bottom:1px solid #ddd;vertical-align:top}\n"
       "th{background:#f0f0f0}td.n{text-align:right}\n"
       ".req{break-inside:avoid;margin:.8em 0}.req p{margin:.2em 0}.muted{color:#666}\n"
       "svg.bar{vertical-align:middle}\n"
       "@media print{body{margin:0;max-width:none}h2{break-after:avoid}"
       "tr,.req{break-inside:avoid}th{background:none}}\n"
       "</style></head><body>\n";
  o << "<h1>" << Html(Heading(f)) << "</h1>\n";
  o << "<h2>Students</h2>\n<table><tr><th>student</th><th>sessions</th><th>time</th>"
       "<th>sets finished</th><th>problems met / done</th><th>right the first time</th>"
       "<th>hints a problem</th><th>skips</th></tr>\n";
  for (const StudentFigures& s : f.students) {
    // Without any requests the bar stays empty, and Percent puts a dash in its label.
    const double share = s.requests ? double(s.right_first) / s.requests : 0;
    o << "<tr><td>" << Html(s.name) << "</td><td class=\"n\">" << s.sessions
      << "</td><td class=\"n\">" << Duration(s.seconds) << "</td><td>"
      << Html(Joined(s.sets_completed)) << "</td><td class=\"n\">" << s.problems << " / "
      << s.problems_done << "</td><td>"
      << Bar(share, Percent(s.right_first, s.requests) + " of " + std::to_string(s.requests),
             "#3a7")
      << "</td><td class=\"n\">"
      << (s.problems ? Fixed(double(s.hints) / s.problems, 2) : std::string("-"))
      << "</td><td class=\"n\">" << s.skips << "</td></tr>\n";
  }
  o << "</table>\n";
  const std::vector<std::string> steps = UsedSteps(f);
  o << "<h2>Wrong answers by category and step</h2>\n";
  if (steps.empty()) o << "<p class=\"muted\">No answers.</p>\n";
  for (const std::string& c : UsedCategories(f)) {
    o << "<table><tr><th>" << Html(c) << "</th><th>wrong of the answers</th></tr>\n";
    for (const std::string& step : steps) {
      const auto it = f.by_step.find({c, step});
      // Skipping absent pairs also guards the division below: Compute creates an entry only while
      // counting an answer, so a found one has at least 1 in answers.
      if (it == f.by_step.end()) continue;
      const StepFigures& sf = it->second;
      o << "<tr><td>" << Html(step) << "</td><td>"
        << Bar(double(sf.wrong) / sf.answers,
               std::to_string(sf.wrong) + " of " + std::to_string(sf.answers), "#d63")
        << "</td></tr>\n";
    }
    o << "</table>\n";
  }
  o << "<h2>Most common wrong answers, by request</h2>\n";
  if (f.requests.empty()) o << "<p class=\"muted\">None.</p>\n";
  for (const RequestFigures& r : f.requests) {
    o << "<div class=\"req\"><p><b>" << Html(RequestTitle(r)) << "</b>: " << r.wrong << " wrong of "
      << r.answers << " <span class=\"muted\">(" << Html(r.first_line) << ")</span></p>\n<table>";
    // The bar is a share of this request's wrong answers, not of all its answers: 3 of 4 wrong
    // fills 120 of 160. The divisor is at least 1 because Compute leaves out requests without a
    // wrong answer. Quoted runs before Html so that the quotes it adds are escaped as well.
    for (size_t k = 0; k < r.common.size() && k < kCommonShown; ++k)
      o << "<tr><td><code>" << Html(Quoted(r.common[k].first)) << "</code></td><td>"
        << Bar(double(r.common[k].second) / r.wrong, std::to_string(r.common[k].second) + " x",
               "#58c")
        << "</td></tr>";
    o << "</table></div>\n";
  }
  if (!faults.empty()) {
    o << "<h2>Left out of the report</h2>\n<ul>\n";
    for (const Fault& fault : faults)
      o << "<li><code>" << Html(fault.file) << (fault.line ? ":" + std::to_string(fault.line) : "")
        << "</code>: " << Html(fault.message) << "</li>\n";
    o << "</ul>\n";
  }
  o << "</body></html>\n";
  return o.str();
}

std::string CsvReport(const std::vector<Session>& sessions) {
  std::ostringstream o;
  // Rows end in CR LF, the usual line end for CSV. The columns here must stay in the order in
  // which the loop below writes them.
  o << "student,date,time,category,level,file,problem,step,cell,typed,verdict,detail,seconds,"
       "first answer\r\n";
  // One row is written for each answer, so a session or problem without answers leaves no trace in
  // the table.
  for (const Session& s : sessions) {
    for (const Problem& p : s.problems) {
      // No parsed cell can be -1, so the first answer of a problem always counts as a first
      // answer.
      int last_cell = -1;
      std::string last_step;
      for (const Answer& a : p.answers) {
        // An answer is the first of its request when the cell or step differs from the answer
        // before it: cells 3, 3, 4 at one step give yes, no, yes. Compute uses the same rule for
        // right_first, and the two must change together.
        const bool first = a.cell != last_cell || a.step != last_step;
        last_cell = a.cell;
        last_step = a.step;
        o << CsvField(s.name) << "," << s.date << "," << s.time << "," << CsvField(p.category)
          << "," << p.level << "," << CsvField(p.file) << "," << p.number << "," << CsvField(a.step)
          << "," << a.cell << "," << CsvField(a.typed) << "," << CsvField(a.verdict) << ","
          << CsvField(a.detail) << "," << Fixed(a.seconds, 2) << "," << (first ? "yes" : "no")
          << "\r\n";
      }
    }
  }
  return o.str();
}

}  // namespace report

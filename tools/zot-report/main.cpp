// zot-report: the teacher's report from the session records that
// `zot --record FILE` keeps, as text on standard output, and on request as
// one HTML page and as CSV.
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/zot-report/records.h"

namespace {

// Gathers options and file names from the command line, then makes one pass: every file is read
// into the same two lists of sessions and faults, figures are computed from the sessions, and the
// text report goes to standard output. The optional HTML page is built from the same figures,
// while the CSV comes straight from the sessions. Faults are told on standard error before the
// report and lower the exit status to 1.
constexpr char kUsage[] =
    "Usage: zot-report [--html OUT] [--csv OUT] FILE...\n"
    "\n"
    "Reads session records written by zot --record and prints, for the teacher:\n"
    "per student the sets finished, the problems, the requests answered right the\n"
    "first time, hints, skips and time; per category and step where the wrong\n"
    "answers are; per request the most common wrong answers.\n"
    "\n"
    "  --html OUT   also write the report as one self-contained HTML page\n"
    "  --csv OUT    also write every answer as a row of a CSV table\n"
    "\n"
    "Lines that cannot be read are named (FILE:LINE: why) on standard error and\n"
    "left out; the rest is still reported.\n"
    "Exit status: 0, 1 when some input was left out or an output could not be\n"
    "written, 2 for a usage error.\n";

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so the test below catches a write that failed late as well as a
  // file that would not open.
  out.close();
  if (!out) {
    std::cerr << "zot-report: cannot write " << path << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string html, csv;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--html" || arg == "--csv") {
      if (i + 1 >= argc) {
        std::cerr << "zot-report: " << arg << " needs a file name\n" << kUsage;
        return 2;
      }
      (arg == "--html" ? html : csv) = argv[++i];
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "--") {
      std::cerr << "zot-report: unknown option " << arg << "\n" << kUsage;
      return 2;
    } else if (arg != "--") {
      files.push_back(arg);
    }
  }
  if (files.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  std::vector<report::Session> sessions;
  std::vector<report::Fault> faults;
  // Every file appends to the same lists, so a student's sessions from several files are added up
  // together.
  for (const std::string& file : files) report::ReadRecord(file, sessions, faults);
  for (const report::Fault& f : faults)
    std::cerr << f.file << (f.line ? ":" + std::to_string(f.line) : "") << ": " << f.message
              << "\n";
  // The file count includes files that could not be read.
  const report::Figures figures = report::Compute(sessions, int(files.size()));
  std::cout << report::TextReport(figures, faults);
  bool written = true;
  // WriteFile stands left of &&, so the CSV is still attempted after the page failed.
  if (!html.empty()) written = WriteFile(html, report::HtmlReport(figures, faults)) && written;
  if (!csv.empty()) written = WriteFile(csv, report::CsvReport(sessions)) && written;
  return faults.empty() && written ? 0 : 1;
}

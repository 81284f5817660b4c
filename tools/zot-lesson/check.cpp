// The interpreter runs each set in its checking mode, in which answer
// requests, pauses and praise do not wait for keys and what a request asks
// is checked instead: the script's faults are noted in the interpreter's
// table as it goes, with the script and the byte where each was met.
#include "tools/zot-lesson/check.h"

#include <cstring>
#include <exception>
#include <set>
#include <tuple>
#include <vector>

#include "calc/parser.h"
#include "files/datadir.h"
#include "flow/program.h"
#include "flow/runstate.h"
#include "lessons/faults.h"
#include "lessons/lessonloop.h"
#include "lessons/lessonscreen.h"
#include "lessons/problem.h"
#include "lessons/script.h"
#include "machine/keys.h"
#include "pc/host.h"
#include "screen/pictures.h"
#include "screen/windows.h"
#include "tools/zot-lesson/lessondir.h"

namespace lessontool {
namespace {

// Keys given to a set that stops to wait for one (a disk prompt, a file
// error line) before it is taken for stuck.
constexpr int kMostKeys = 4;
// Pauses at "<more>" that a set may make in all.
constexpr int kMostPages = 10000;

struct Report {
  std::string path;
  Place place;
  std::string message;
  bool operator<(const Report& o) const {
    return std::tie(path, place.line, place.column, message) <
           std::tie(o.path, o.place.line, o.place.column, o.message);
  }
};

// The lesson window that waits at "<more>" now (it is on its last row and
// has shown a whole window of text since it last paged), or nullptr.
const char* PagingWindow() {
  const struct {
    int wn;
    const char* name;
  } windows[] = {
      {ProblemWindow, "problem window"}, {StepWindow, "step window"}, {GridWindow, "grid window"}};
  for (const auto& [wn, name] : windows) {
    const WindowRecord* w = OpenWindowRecord(wn);
    if (w != nullptr && (w->flags & kWinPagingActive) && w->paging_count == 0 &&
        w->cur_row == w->last_row)
      return name;
  }
  return nullptr;
}

// The last '@' or '&' before offset in a file: the command whose text was
// shown last.
uint32_t LastCommand(const std::string& path, uint32_t offset) {
  const std::string text = ReadWhole(path);
  const size_t at = offset > 0 ? text.find_last_of("@&", offset - 1) : std::string::npos;
  return at == std::string::npos ? 0 : uint32_t(at);
}

// A text that does not fit its window, at the command that showed it.
Report Overflow(const SetFiles& sets, const char* window) {
  const ScriptFile* file = FindScript(sets, ::ScriptName);
  const std::string path = file ? file->path : ::ScriptName;
  const uint32_t at = LastCommand(path, ScriptFileOffset(ScriptCursor));
  return {path, PlaceInFile(path, at),
          std::string("the text does not fit the ") + window +
              ": the student must press a key at \"<more>\" and its first lines scroll away"};
}

// Runs one set in the interpreter's checking mode (on the program's thread).
void RunSetChecked(SetId set) {
  ScreenSetup();
  std::strcpy(DataDir, kDataDirectory);
  MessageColour = 3;
  std::strcpy(StudentName, "Checker");
  std::strcpy(CategoryStem, kStems[set.first]);
  std::strcpy(LessonTitle, "Lesson check");
  CurrentLevel = int16_t(set.second);
  LessonCheckMode = 1;
  ClearScreen();
  OpenLessonScreen();
  RunLessonSet();
  CloseLessonWindows();
  ReleaseScript();
}

std::string FaultMessage(const ScriptFault& f) {
  std::string message = ScriptFaultText(f.code);
  if ((f.code == kFaultAnswerUnreadable || f.code == kFaultMistakeUnreadable) && f.detail != 0)
    message += ": \"" + Trim(eqmessage(f.detail)) + "\"";
  return message;
}

// Runs a set and adds what the interpreter noted.
void CheckSet(const std::string& dir, const SetFiles& sets, SetId set, std::set<Report>& reports) {
  const ScriptFile& first = sets.at(set).front();
  pc::power_on(MachineFor(dir));
  ResetProgram();
  pc::load([set] { RunSetChecked(set); });
  try {
    pc::run();
    int pages = 0, stops = 0;
    while (pc::program_running()) {
      // A text longer than its window pauses at "<more>": a key goes on.
      if (const char* window = PagingWindow(); window != nullptr && pages < kMostPages) {
        ++pages;
        reports.insert(Overflow(sets, window));  // one report a place: a set holds them
        pc::press_key(uint16_t(' '));
        pc::run();
        continue;
      }
      if (stops == 0) {
        std::string shown = ScreenRows(24, 24);
        if (shown.empty()) shown = ScreenRows(17, 19);
        const ScriptFile* file = FindScript(sets, ::ScriptName);
        reports.insert({file ? file->path : dir + "/" + ::ScriptName, Place{},
                        "the set stops to wait for a key: \"" + shown + "\""});
      }
      if (++stops > kMostKeys) {
        pc::kill_program();
        break;
      }
      pc::press_key(kKeyEnter);
      pc::run();
    }
  } catch (const std::exception& e) {
    reports.insert({first.path, Place{}, std::string("the interpreter failed: ") + e.what()});
  }
  const int listed = ScriptFaultCount < kMaxScriptFaults ? ScriptFaultCount : kMaxScriptFaults;
  for (int i = 0; i < listed; ++i) {
    const ScriptFault& f = ScriptFaults[i];
    const ScriptFile* file =
        FindScript(sets, std::string(f.script, strnlen(f.script, sizeof f.script)));
    const std::string path = file ? file->path : first.path;
    reports.insert({path, PlaceInFile(path, f.offset), FaultMessage(f)});
  }
  if (ScriptFaultCount > kMaxScriptFaults)
    reports.insert({first.path, Place{},
                    "the set has more than " + std::to_string(kMaxScriptFaults) +
                        " faults; the first are listed"});
  pc::shutdown();
}

// Files that the set never reaches: it runs its files from the first until
// one is missing, and the introduction runs only at level 1.
void CheckReach(SetId set, const std::vector<ScriptFile>& files, std::set<Report>& reports) {
  int next = 1;
  for (const ScriptFile& f : files) {
    std::string why;
    if (set.first == kIntroduction && set.second != 1)
      why = "the introduction runs only at level 1";
    else if (f.number != next)
      why = ScriptFileName(set, next) + " is missing";
    else
      ++next;
    if (!why.empty())
      reports.insert({f.path, Place{}, "the lesson set never reaches this file: " + why});
  }
}

// Commands after the '|' that ends a file are never read: a '|' written in
// a note or a text (not as "\|") cuts the file short without a fault.
void CheckTail(const std::vector<ScriptFile>& files, std::set<Report>& reports) {
  for (const ScriptFile& f : files) {
    const std::string text = ReadWhole(f.path);
    size_t end = text.find('|');
    while (end != std::string::npos && end > 0 && text[end - 1] == '\\')
      end = text.find('|', end + 1);
    if (end != std::string::npos && text.find('@', end) != std::string::npos)
      reports.insert({f.path, PlaceInFile(f.path, uint32_t(end)),
                      "the file ends at this '|': the commands after it are never read"});
  }
}

}  // namespace

int CheckLessons(const std::string& dir, std::ostream& out) {
  const SetFiles sets = ReadLessonDir(dir);
  std::set<Report> reports;
  size_t scripts = 0;
  for (const auto& [set, files] : sets) {
    scripts += files.size();
    CheckReach(set, files, reports);
    CheckTail(files, reports);
    const bool runs = files.front().number == 1 && (set.first != kIntroduction || set.second == 1);
    if (runs) CheckSet(dir, sets, set, reports);
  }
  for (const Report& r : reports) out << Finding(r.path, r.place, r.message) << "\n";
  out << "zot-lesson: " << scripts << (scripts == 1 ? " script" : " scripts") << " in "
      << sets.size() << (sets.size() == 1 ? " set" : " sets") << " checked: ";
  if (reports.empty())
    out << "no problems found\n";
  else
    out << reports.size() << (reports.size() == 1 ? " problem" : " problems") << " found\n";
  return int(reports.size());
}

}  // namespace lessontool

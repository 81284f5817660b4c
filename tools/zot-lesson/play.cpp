// The automatic student boots the whole program on a virtual PC whose data
// directory is the one given, goes through the title, the name entry and the
// menus to a lesson set, and then answers whatever the program waits for:
// an answer request gets its expected answer (the letter question the
// letter x; a solution the calculator's), any other wait the space bar. The
// answer request it sees through the lessons' own variables: AskingCell names
// the cell being edited, and the expected answer is the request's section
// text. Unless it trusts the judge, it first doubts it: wrong answers that
// must be refused, then the right answer in another form, which must be
// accepted.
#include "tools/zot-lesson/play.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "calc/parser.h"
#include "flow/program.h"
#include "flow/runstate.h"
#include "lessons/answerkind.h"
#include "lessons/grid.h"
#include "lessons/mistakes.h"
#include "lessons/markup.h"
#include "lessons/problem.h"
#include "lessons/script.h"
#include "lessons/sections.h"
#include "machine/entry.h"
#include "machine/keys.h"
#include "memory/partition.h"
#include "pc/host.h"
#include "tools/zot-lesson/doubts.h"

namespace lessontool {
namespace {

// The student presses one key for every tick of the PC's clock (18.2 a
// second), so the lessons' time passes as for a very quick student.
constexpr uint64_t kKeyInterval = 65536;
// Bounds of a set: keys in all, and keys in a row that move the script on
// neither by an answer nor by a step of its cursor.
constexpr long kMostKeys = 200000;
constexpr int kMostIdleKeys = 100;
constexpr char kStudent[] = "Robo";
// The step window's rows, the next-level window's, the error line.
constexpr int kStepFirstRow = 17, kStepLastRow = 19;
constexpr int kQuestionFirstRow = 5, kQuestionLastRow = 8;
constexpr int kErrorRow = 24;

std::string Squeezed(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

bool Contains(const std::string& s, const char* part) {
  return s.find(part) != std::string::npos;
}

// Whether a text is one of the calculator's error messages.
bool IsCalculatorMessage(const std::string& shown) {
  for (int code = 1; code <= kCalcErrorCount; ++code)
    if (Squeezed(shown) == Squeezed(eqmessage(code))) return true;
  return false;
}

// One set being played.
class Player {
 public:
  Player(const std::string& dir, const SetFiles& sets, SetId set, bool doubting, std::ostream& out)
      : dir_(dir), sets_(sets), set_(set), doubting_(doubting), out_(out) {}

  // Plays the set; true when it was completed.
  bool Play() {
    const auto wall_start = std::chrono::steady_clock::now();
    uint64_t virtual_start = 0;
    pc::power_on(MachineFor(dir_));
    ResetProgram();
    pc::load(StartProgram);
    try {
      pc::run();
      ToTheSet();
      virtual_start = pc::now();
      keys_ = 0;  // the set's own keys are counted
      Work();
    } catch (const std::exception& e) {
      Fail("", "the program failed: " + std::string(e.what()));
    }
    const double virtual_seconds = double(pc::now() - virtual_start) / double(pc::kTimerHz);
    pc::shutdown();
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wall_start;

    std::string outcome = "completed";
    if (!problems_.empty()) {
      outcome = "not completed (";
      for (size_t i = 0; i < problems_.size(); ++i) {
        const auto& [kind, count] = problems_[i];
        outcome += i ? ", " : "";
        outcome += count == 0 ? kind : std::to_string(count) + " " + kind + (count > 1 ? "s" : "");
      }
      outcome += ")";
    }
    char figures[160], doubts[40] = "";
    if (doubting_)
      std::snprintf(doubts, sizeof doubts, "%d wrong %s, ", doubts_,
                    doubts_ == 1 ? "answer" : "answers");
    std::snprintf(
        figures, sizeof figures,
        "%d %s (%d with the calculator), %s%ld keys, %.1f s virtual time, %.2f s wall time",
        answers_, answers_ == 1 ? "answer" : "answers", solved_, doubts, keys_, virtual_seconds,
        wall.count());
    out_ << SetLabel(set_) << ": " << outcome << ": " << figures << "\n";
    return problems_.empty();
  }

 private:
  void Press(uint16_t key) {
    pc::press_key(key);
    pc::run_for(kKeyInterval);
    ++keys_;
  }
  void Type(const std::string& text) {
    for (char c : text) Press(uint16_t(uint8_t(c)));
  }

  // The lessons run while ProgramState is the set's own state.
  int SetState() const {
    return set_.first == kIntroduction ? kStateIntroduction : kStateNumber + set_.first - 1;
  }

  // Title, name, main menu, category menu, level menu.
  void ToTheSet() {
    Press(' ');
    Type(kStudent);
    Press(kKeyEnter);
    if (set_.first == kIntroduction) {
      Press(kKeyEnter);  // the first choice of the main menu
      return;
    }
    Press(kKeyDown);  // Learn Word Problem Concepts
    Press(kKeyEnter);
    for (int i = 1; i < set_.first; ++i) Press(kKeyDown);
    Press(kKeyEnter);
    for (int i = 1; i < set_.second; ++i) Press(kKeyDown);
    Press(kKeyEnter);
  }

  // Where the script stands now, as a file and a byte of it.
  const ScriptFile* CurrentFile() const { return FindScript(sets_, ::ScriptName); }

  std::string PathOf(const ScriptFile* file) const {
    return file ? file->path : dir_ + "/" + ::ScriptName;
  }

  // Notes why the set is not completed, with a line that says where. A
  // problem of a kind that is counted ("notice") is added to its count.
  void Fail(const std::string& where, const std::string& problem, bool counted = false) {
    if (!where.empty()) out_ << where << "\n";
    for (auto& [kind, count] : problems_) {
      if (kind == problem && counted) {
        ++count;
        return;
      }
    }
    problems_.push_back({problem, counted ? 1 : 0});
  }

  // The beginning of a feedback text as the step window shows it, without
  // blanks: its printing escapes gone, at most what the window's rows hold.
  static std::string FeedbackStart(const std::string& text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
        ++i;
      } else if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'f') {
        i += 3;
      } else if (!std::isspace(uint8_t(text[i]))) {
        plain += text[i];
      }
    }
    return plain.substr(0, 40);
  }

  // Whether an expected answer is a solution, a letter equal to a number
  // ("x=8", "t=2.5", "n=-3/4").
  static bool IsSolution(const std::string& answer) {
    const std::string s = Squeezed(answer);
    if (s.size() < 3 || !std::isalpha(uint8_t(s[0])) || s[1] != '=') return false;
    bool digit = false;
    for (size_t i = 2; i < s.size(); ++i) {
      if (std::isdigit(uint8_t(s[i])))
        digit = true;
      else if (!std::strchr("-+./", s[i]))
        return false;
    }
    return digit;
  }

  // Whether the request's answer kind can refuse an answer: by value, or by
  // one symbol or more.
  static bool KindJudges() {
    const char kind = AnswerKind[0];
    if (kind == 'i' || kind == 'j') return true;
    if (kind != 'c' && kind != 'd') return false;
    for (const char* p = AnswerKind + 1; *p != '\0'; ++p)
      if (*p != '0') return std::isdigit(uint8_t(*p)) != 0;
    return false;
  }

  // What is typed at a new request, in order. A solution asked for in the
  // cell that holds its equation is found as a student finds it: the
  // calculator solves the cell's text (F3, Enter) and brings its result back
  // (Esc), and that is the answer, so the equation and the expected solution
  // must agree. Anything else: the expected answer typed. A doubting student
  // types wrong answers first and then, at a request it does not solve with
  // the calculator, the right answer in another form.
  void Plan() {
    const int cell = AskingCell;
    const std::string expected = SectionText(kExpectedAnswerCell);
    plan_.clear();
    next_ = 0;
    planned_ = true;
    if (expected == "&v") {
      plan_.push_back({"x", Want::kAnswer});
      return;
    }
    const std::string held = Trim(CellText(cell));  // as written, centred with blanks
    const bool solve = IsSolution(expected) && held.find('=') != std::string::npos &&
                       Squeezed(held) != Squeezed(expected);
    if (doubting_ && KindJudges()) {
      const char letter = UnknownLetterSet ? UnknownLetter : 'x';
      const Doubts doubts =
          DoubtsFor(expected, previous_, letter, CellPlace(cell).width, requests_);
      for (const std::string& w : doubts.wrong) plan_.push_back({w, Want::kRefused});
      PlanKnownWrongAnswers();
      if (!solve && Squeezed(doubts.right) != Squeezed(expected))
        plan_.push_back({doubts.right, Want::kAccepted});
      previous_ = expected;
    }
    if (!doubting_ || !KindJudges()) PlanKnownWrongAnswers();
    ++requests_;
    plan_.push_back({solve ? held : expected, solve ? Want::kSolved : Want::kAnswer});
  }

  // Every known wrong answer that the script lists must bring its feedback;
  // typed before any answer that would end the request.
  void PlanKnownWrongAnswers() {
    for (int k = 0; k < MistakeCount; ++k)
      plan_.push_back({SectionText(MistakeAnswerCell(k)), Want::kFeedback,
                       SectionText(MistakeTextCell(k))});
  }

  // Types the next answer of the plan.
  void Answer() {
    if (!planned_) Plan();
    const int cell = AskingCell;
    if (next_ >= plan_.size()) {  // everything was turned away without a word
      planned_ = false;
      Press(kKeyF5);
      return;
    }
    const Attempt& attempt = plan_[next_++];
    if (attempt.want == Want::kSolved) {
      Press(kKeyF3);
      Press(kKeyEnter);
      Press(kKeyEsc);
      request_ = {true,
                  "the calculator's solution of " + attempt.text + ", " + CellText(cell),
                  attempt.want,
                  "",
                  cell,
                  CurrentFile(),
                  ScriptFileOffset(ScriptCursor)};
      Press(kKeyEnter);
      ++answers_;
      ++solved_;
      return;
    }
    for (int i = 0; i < CellPlace(cell).width; ++i) Press(kKeyLeft);
    Press(kKeyEnd);
    Type(attempt.text);
    request_ = {true, attempt.text,     attempt.want, attempt.feedback,
                cell, CurrentFile(), ScriptFileOffset(ScriptCursor)};
    Press(kKeyEnter);
    if (attempt.want == Want::kRefused || attempt.want == Want::kFeedback)
      ++doubts_;
    else
      ++answers_;
  }

  // The wait just after an answer: a notice, the calculator's message or the
  // wrong-answer line mean that the answer was not accepted; a request that
  // is over means that it was.
  void JudgeWait() {
    request_.pending = false;
    const std::string path = PathOf(request_.file);
    auto where = [&] {
      const uint32_t at = request_.file ? CommandBefore(path, request_.offset, "@i") : 0;
      return request_.file ? PlaceInFile(path, at) : Place{};
    };
    const std::string in_cell = "\" in cell " + std::to_string(request_.cell);
    // Not taken, the request is still the same: its text held, the script
    // where it was.
    if (AskingCell != 0 || CellValue(kExpectedAnswerCell) == 0 || CurrentFile() != request_.file ||
        ScriptFileOffset(ScriptCursor) != request_.offset) {
      planned_ = false;
      if (request_.want == Want::kRefused || request_.want == Want::kFeedback)
        Fail(Finding(path, where(),
                     "the wrong answer \"" + request_.typed + in_cell + " is accepted"),
             "accepted wrong answer", true);
      return;
    }
    const std::string shown = ScreenRows(kStepFirstRow, kStepLastRow);
    if (request_.want == Want::kFeedback) {
      if (!Contains(Squeezed(shown), FeedbackStart(request_.feedback).c_str()))
        Fail(Finding(path, where(),
                     "the known wrong answer \"" + request_.typed + in_cell +
                         " does not bring its feedback: \"" + shown + "\""),
             "missing feedback", true);
      return;
    }
    std::string what;
    if (Contains(Squeezed(shown), ",tryagain."))
      what = "wrong answer";
    else if (shown.rfind("Please ", 0) == 0)
      what = "notice";
    else if (IsCalculatorMessage(shown))
      what = "calculator message";
    else
      return;
    if (request_.want == Want::kRefused) return;
    if (request_.want == Want::kAccepted) {
      Fail(Finding(path, where(),
                   "the right answer \"" + request_.typed + in_cell + " is refused (" + what +
                       "): \"" + shown + "\""),
           "refused right answer", true);
      return;
    }
    Fail(Finding(path, where(),
                 "the answer \"" + request_.typed + in_cell + " is not accepted (" + what +
                     "): \"" + shown + "\""),
         what, true);
    skip_request_ = true;  // the same answer would fare no better: F5
  }

  // Answers the program's waits until the set ends.
  void Work() {
    long idle = 0;
    std::string last_place;
    while (pc::program_running() && ProgramState == SetState()) {
      const std::string place =
          std::string(::ScriptName) + ":" + std::to_string(ScriptFileOffset(ScriptCursor));
      idle = place == last_place ? idle + 1 : 0;
      last_place = place;
      if (keys_ > kMostKeys || idle > kMostIdleKeys) {
        std::string shown = ScreenRows(kErrorRow, kErrorRow);
        if (shown.empty()) shown = ScreenRows(kStepFirstRow, kStepLastRow);
        Fail(Finding(PathOf(CurrentFile()), Place{},
                     "the set stalls; the screen shows \"" + shown + "\""),
             "stalled");
        return;
      }
      if (request_.pending) JudgeWait();
      if (AskingCell > 0) {
        idle = 0;
        if (skip_request_) {
          skip_request_ = false;
          planned_ = false;
          Press(kKeyF5);
        } else {
          Answer();
        }
        continue;
      }
      if (Contains(ScreenRows(kStepFirstRow, kStepLastRow), "sba ng"))
        Fail(Finding(PathOf(CurrentFile()), Place{}, "no memory for a text: \"sba ng\""), "notice",
             true);
      Press(' ');
    }
    if (!pc::program_running()) {
      Fail("", "the program ended");
      return;
    }
    Finish();
  }

  // The set has ended: the next-level question gets N, the end of the
  // category a key; the introduction is back at the main menu.
  void Finish() {
    if (set_.first == kIntroduction) {
      if (ProgramState != kStateMainMenu) Fail("", "the introduction did not return to the menu");
      return;
    }
    const std::string shown = ScreenRows(kQuestionFirstRow, kQuestionLastRow);
    if (Contains(shown, "Do you want to go to the next level? (Y or N)"))
      Press(uint16_t('n'));
    else if (Contains(shown, "Category Complete:"))
      Press(' ');
    else
      Fail("", "the set did not end at the next-level question");
  }

  // What an answer typed is meant to show: a wrong answer that must be
  // refused, the right answer in another form that must be accepted, the
  // expected answer, the calculator's solution.
  enum class Want { kRefused, kAccepted, kAnswer, kSolved, kFeedback };
  struct Attempt {
    std::string text;  // for kSolved, the equation held in the cell
    Want want;
    std::string feedback = "";  // for kFeedback, the text the answer must bring
  };

  struct Request {
    bool pending = false;  // answered; the next wait tells whether it was taken
    std::string typed;
    Want want = Want::kAnswer;
    std::string feedback;
    int cell = 0;
    const ScriptFile* file = nullptr;
    uint32_t offset = 0;
  };

  const std::string& dir_;
  const SetFiles& sets_;
  const SetId set_;
  const bool doubting_;
  std::ostream& out_;
  long keys_ = 0;
  int answers_ = 0;
  int solved_ = 0;  // answers found with the calculator
  int doubts_ = 0;  // wrong answers typed
  int requests_ = 0;
  std::string previous_;  // the previous request's expected answer
  std::vector<Attempt> plan_;
  size_t next_ = 0;
  bool planned_ = false;  // plan_ belongs to the request that waits
  Request request_;
  bool skip_request_ = false;
  std::vector<std::pair<std::string, int>> problems_;  // kind, count (0: not counted)
};

}  // namespace

int PlayLessons(const std::string& dir, SetId set, bool doubting, std::ostream& out) {
  const SetFiles sets = ReadLessonDir(dir);
  std::vector<SetId> chosen;
  if (set.first >= 0) {
    if (FindScript(sets, set, 1) == nullptr) {
      out << SetLabel(set) << ": nothing to play: " << ScriptFileName(set, 1) << " is missing\n";
      return 1;
    }
    chosen.push_back(set);
  } else {
    for (const auto& [id, files] : sets) {
      if (id.first == kIntroduction && id.second != 1) continue;
      if (files.front().number == 1)
        chosen.push_back(id);
      else
        out << SetLabel(id) << ": nothing to play: " << ScriptFileName(id, 1) << " is missing\n";
    }
  }
  int failed = 0;
  for (SetId id : chosen)
    if (!Player(dir, sets, id, doubting, out).Play()) ++failed;
  out << "zot-lesson: " << chosen.size() << (chosen.size() == 1 ? " set" : " sets") << " played, ";
  if (failed == 0)
    out << (chosen.size() == 1 ? "completed\n" : "all completed\n");
  else
    out << failed << " not completed\n";
  return failed;
}

}  // namespace lessontool

// The lesson checker's look at how texts are laid out in their windows.
#include "lessons/layoutcheck.h"

#include <cstring>

#include "lessons/faults.h"
#include "lessons/lessonscreen.h"
#include "lessons/markup.h"
#include "lessons/problem.h"
#include "lessons/script.h"
#include "lessons/sections.h"
#include "screen/windows.h"

namespace {

TextLayoutLog ProblemLayout;          // the problem text as it was drawn
TextLayoutLog PhraseLayout;           // a fact being redrawn
TextLayoutLog TextLayout;             // a step or a hint being drawn
char CheckedHints[2][kSectionBytes];  // the hints checked last

// Whether the phrase's drawing put every character where the whole text had it.
bool SameLayout(const TextLayoutLog& full, int from, const TextLayoutLog& part) {
  if (from < 0 || part.count > full.count - from) return false;
  for (int i = 0; i < part.count; ++i)
    if (part.at[i] != full.at[from + i]) return false;
  return true;
}

// Redraws the phrase with ShowPhrase, logged, and compares.
bool PhraseKeepsLayout(int wn, const char* text, int p, int m, int column,
                       const TextLayoutLog& full, int from) {
  PhraseLayout = TextLayoutLog{};
  LayoutLog = &PhraseLayout;
  ShowPhrase(wn, text, p, m, column, 1, 9);
  LayoutLog = nullptr;
  return SameLayout(full, from, PhraseLayout);
}

// Notes a text that scrolled its first lines away without "<more>".
void NoteScrolledText(const TextLayoutLog& log) {
  if (log.pauses == 0 && log.scrolls > 0) NoteScriptFault(kFaultTextScrolls, ScriptCursor);
}

// Redraws each marked fact of a text as the step display does and notes a
// fact that lands elsewhere than in the text's own drawing (full, from its
// entry `from` on; in the problem window, the problem's drawing).
void CheckFactLayout(int table, const char* text, const TextLayoutLog& full, int from, int column) {
  const SpanRecords& records = SpanTable[table];
  const char* problem = SectionText(kProblemTextCell);
  bool moved = false;
  for (int i = 0; i < records.count && i < 4; ++i) {
    const FactSpan& span = records.spans[i];
    if (!PhraseKeepsLayout(ProblemWindow, problem, span.problem_position, span.length, 0,
                           ProblemLayout, 0))
      moved = true;
    if (!records.quiet &&
        !PhraseKeepsLayout(StepWindow, text, span.text_position, span.length, column, full, from))
      moved = true;
  }
  if (moved) NoteScriptFault(kFaultFactLayout, ScriptCursor);
}

// The log that the step, or a hint, is drawn into: emptied.
TextLayoutLog& EmptyStepLog() {
  TextLayout = TextLayoutLog{};
  return TextLayout;
}

// ShowStep's observer: in the checking mode, the step is logged; then its
// lines and its facts are checked (the prompt's characters from entry
// prompt_from on, the prompt from column on).
TextLayoutLog* StepStarts() {
  return LessonCheckMode ? &EmptyStepLog() : nullptr;
}
void StepDrawn(int prompt_from, int column) {
  NoteScrolledText(TextLayout);
  CheckFactLayout(0, SectionText(kPromptTextCell), TextLayout, prompt_from, column);
}
constexpr StepObserver kStepCheck{StepStarts, StepDrawn};

}  // namespace

void DrawProblemChecked(const char* text) {
  ProblemLayout = TextLayoutLog{};
  std::memset(CheckedHints, 0, sizeof CheckedHints);
  LayoutLog = &ProblemLayout;
  ShowSection(ProblemWindow, text, 1);
  LayoutLog = nullptr;
  NoteScrolledText(ProblemLayout);
}

void CheckHintLayout() {
  for (int table = 1; table <= HintsRead && table <= 2; ++table) {
    const char* hint = SectionText(table == 1 ? kHintTextCell1 : kHintTextCell2);
    char* checked = CheckedHints[table - 1];
    if (std::strcmp(checked, hint) == 0) continue;
    std::strncpy(checked, hint, kSectionBytes - 1);
    HideStep();
    LayoutLog = &EmptyStepLog();
    ShowSection(StepWindow, hint, 2);  // as ShowHint shows it
    LayoutLog = nullptr;
    NoteScrolledText(TextLayout);
    CheckFactLayout(table, hint, TextLayout, 0, 0);
    ClearHome(StepWindow);
  }
}

void CheckFeedbackLayout(int table, const char* text, int colour) {
  HideStep();
  LayoutLog = &EmptyStepLog();
  ShowSection(StepWindow, text, colour);
  LayoutLog = nullptr;
  NoteScrolledText(TextLayout);
  CheckFactLayout(table, text, TextLayout, 0, 0);
  ClearHome(StepWindow);
}

void ResetLayoutCheck() {
  StepWatch = &kStepCheck;
  ProblemLayout = TextLayoutLog{};
  PhraseLayout = TextLayoutLog{};
  TextLayout = TextLayoutLog{};
  std::memset(CheckedHints, 0, sizeof CheckedHints);
}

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

// Redraws the phrase as ShowPhrase does, logged, and compares.
bool PhraseKeepsLayout(int wn, const char* text, int p, int m, int column,
                       const TextLayoutLog& full, int from) {
  const int length = int(std::strlen(text));
  if (p < 0 || p > length) return true;
  if (m > length - p) m = length - p;
  PhraseLayout = TextLayoutLog{};
  txsetcur(wn, 0, column);
  DrawLogged(wn, text, p, 1, PhraseLayout);
  txcont(wn);
  DrawLogged(wn, text + p, m, 9, PhraseLayout);
  return SameLayout(full, from, PhraseLayout);
}

// Notes a text that scrolled its first lines away.
void NoteScrolledText(int silent_scrolls) {
  if (silent_scrolls > 0) NoteScriptFault(kFaultTextScrolls, ScriptCursor);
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

}  // namespace

int DrawLogged(int wn, const char* text, int length, int colour, TextLayoutLog& log) {
  TextLayoutLog* const saved = LayoutLog;
  LayoutLog = &log;
  ShowSectionPart(wn, text, length, colour);
  LayoutLog = saved;
  return log.pauses == 0 ? log.scrolls : 0;
}

void DrawProblemChecked(const char* text) {
  ProblemLayout = TextLayoutLog{};
  std::memset(CheckedHints, 0, sizeof CheckedHints);
  NoteScrolledText(DrawLogged(ProblemWindow, text, int(std::strlen(text)), 1, ProblemLayout));
}

void CheckStepLayout() {
  const char* label = SectionText(kStepLabelCell);
  const char* prompt = SectionText(kPromptTextCell);
  TextLayout = TextLayoutLog{};
  ClearHome(StepWindow);
  int column = 0;
  if (label[0] != '\0') {
    TextLayoutLog* const saved = LayoutLog;
    LayoutLog = &TextLayout;
    txputsc(StepWindow, label, 2);
    txputsc(StepWindow, ": ", 2);
    LayoutLog = saved;
    column = int(std::strlen(label)) + 2;
  }
  const int from = TextLayout.count;
  NoteScrolledText(DrawLogged(StepWindow, prompt, int(std::strlen(prompt)), 1, TextLayout));
  CheckFactLayout(0, prompt, TextLayout, from, column);
  ClearHome(StepWindow);
}

void CheckHintLayout() {
  for (int table = 1; table <= HintsRead && table <= 2; ++table) {
    const char* hint = SectionText(table == 1 ? kHintTextCell1 : kHintTextCell2);
    char* checked = CheckedHints[table - 1];
    if (std::strcmp(checked, hint) == 0) continue;
    std::strncpy(checked, hint, kSectionBytes - 1);
    HideStep();
    TextLayout = TextLayoutLog{};
    NoteScrolledText(DrawLogged(StepWindow, hint, int(std::strlen(hint)), 2, TextLayout));
    CheckFactLayout(table, hint, TextLayout, 0, 0);
    ClearHome(StepWindow);
  }
}

void ResetLayoutCheck() {
  ProblemLayout = TextLayoutLog{};
  PhraseLayout = TextLayoutLog{};
  TextLayout = TextLayoutLog{};
  std::memset(CheckedHints, 0, sizeof CheckedHints);
}

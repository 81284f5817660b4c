// Section texts: read from the script, kept in blocks of their own.
#include "lessons/sections.h"

#include <cstring>

#include "lessons/lessonscreen.h"
#include "lessons/markup.h"
#include "lessons/mistakes.h"
#include "lessons/problem.h"
#include "lessons/script.h"
#include "memory/partition.h"
#include "screen/windows.h"

namespace {

// Keeps each section text as a NUL-terminated string in its own block, reached through a handle
// cell. ReadSectionText replaces one text, SectionText looks it up, and FreeSectionTexts drops
// them all along with the known wrong answers, fact spans and pointer cells.
constexpr uint16_t kSectionCells[] = {kProblemTextCell,   kPromptTextCell, kStepLabelCell,
                                      kHintTextCell1,     kHintTextCell2,  kCellTextBufferCell,
                                      kExpectedAnswerCell};

}  // namespace

int ReadSectionText(uint16_t cell, char terminator) {
  char text[kSectionBytes];
  // Reading into a local buffer first gives the exact size, so "add" takes 4 bytes.
  ReadSection(text, sizeof text, terminator);
  // The old text goes before the new block is requested, so a failed allocation does not bring it
  // back.
  FreeHeld(cell);
  const uint16_t size = uint16_t(std::strlen(text) + 1);
  if (r_salloc(cell, size) == 0) {
    HideStep();
    txputs(StepWindow, "sba ng", 2);
    ShowStatus(kSpacebarLine);
    PauseKey();
    return 0;
  }
  std::memcpy(BlockText(cell), text, size);
  return 1;
}

const char* SectionText(uint16_t cell) {
  const char* text = BlockText(cell);
  return text != nullptr ? text : "";
}

void FreeSectionTexts() {
  for (uint16_t cell : kSectionCells) FreeHeld(cell);
  FreeMistakes();
  // The facts and pointer cells of the texts go with them.
  for (SpanRecords& table : SpanTable) table.count = table.quiet = 0;
  for (int16_t& cell : PointerCell) cell = 0;
}

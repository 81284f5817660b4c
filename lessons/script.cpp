// Loading the files of a lesson set and reading them character by
// character through a buffer that refills from the open file.
#include "lessons/script.h"

#include <cstring>

#include "files/dsfile.h"
#include "files/loadfile.h"
#include "flow/runstate.h"
#include "memory/partition.h"
#include "pc/pc.h"

int ScriptFile;
uint16_t ScriptEnd;
uint16_t ScriptCursor;
uint16_t KeepFrom;
uint16_t ProblemStart;
uint16_t LoopMark;
int16_t LoopActive;
int16_t TroubleCount;
int16_t PreviousTroubleCount;
int16_t SkipIntoNextFile;
int16_t ParenDepth;
int16_t FileNumber;
char ScriptName[9];

namespace {

// Where the buffer stood when the positions were last valid: compaction may
// move the block, and then every position moves with it.
uint16_t ScriptBase;
// The end of the valid text in the buffer, and whether the file has nothing
// more to give.
uint16_t ScriptLimit;
bool ScriptExhausted;

constexpr uint16_t kSectionCells[] = {kProblemTextCell,   kPromptTextCell, kStepLabelCell,
                                      kHintTextCell1,     kHintTextCell2,  kCellTextBufferCell,
                                      kExpectedAnswerCell};

void FollowScriptBuffer() {
  const uint16_t base = CellValue(kScriptBufferCell);
  if (base == ScriptBase || ScriptBase == 0 || base == 0) return;
  const uint16_t delta = uint16_t(base - ScriptBase);
  for (uint16_t* p : {&ScriptEnd, &ScriptLimit, &ScriptCursor, &KeepFrom, &ProblemStart})
    *p = uint16_t(*p + delta);
  if (LoopMark != 0) LoopMark = uint16_t(LoopMark + delta);
  ScriptBase = base;
}

// Reads the next piece of a long script over the buffer from KeepFrom + 2,
// keeping the two characters before the end as a look-behind.
void Refill() {
  if (ScriptEnd - KeepFrom < 3) KeepFrom = ScriptBase;  // nothing could be kept
  const uint16_t seg = pc::data_segment();
  pc::pokeb(seg, KeepFrom, pc::peekb(seg, uint16_t(ScriptEnd - 2)));
  pc::pokeb(seg, uint16_t(KeepFrom + 1), pc::peekb(seg, uint16_t(ScriptEnd - 1)));
  const uint16_t count = uint16_t(ScriptEnd - KeepFrom - 2);
  const int got = dsread(ScriptFile, uint16_t(KeepFrom + 2), count);
  const uint16_t read = got > 0 ? uint16_t(got) : 0;
  ScriptLimit = uint16_t(KeepFrom + 2 + read);
  // A short read is the end of the file.
  if (read < count) ScriptExhausted = true;
}

}  // namespace

void FreeSectionTexts() {
  for (uint16_t cell : kSectionCells) FreeHeld(cell);
}

void ReleaseScript() {
  FreeSectionTexts();
  FreeHeld(kScriptBufferCell);
  if (ScriptFile != 0) dsclose(ScriptFile);
  ScriptFile = 0;
  ScriptBase = 0;
  ScriptEnd = ScriptLimit = ScriptCursor = KeepFrom = ProblemStart = 0;
  ScriptExhausted = true;
}

int LoadScript(const char* name) {
  ReleaseScript();
  uint16_t end = 0;
  int loaded = LoadWholeFileKeepOpen(name, &ScriptFile, kScriptBufferCell, &end);
  if (!loaded && ScriptFile != 0) {
    dsclose(ScriptFile);
    ScriptFile = 0;
  }
  const uint16_t start = CellValue(kScriptBufferCell);
  ScriptBase = start;
  ScriptEnd = ScriptLimit = loaded ? end : start;
  // A file shorter than the buffer came whole, with a NUL after it.
  ScriptExhausted = !loaded || uint16_t(end - start) < kWholeFileCap;
  TroubleCount = PreviousTroubleCount = 0;
  ParenDepth = 0;
  LoopMark = 0;
  LoopActive = 0;
  KeepFrom = ProblemStart = ScriptCursor = start;
  return loaded;
}

int LoadNextScript() {
  if (FileNumber > kMaxScriptFiles) return 0;
  int n = 0;
  while (n < 5 && CategoryStem[n] != '\0') {
    ScriptName[n] = CategoryStem[n];
    ++n;
  }
  ScriptName[n++] = char('0' + FileNumber);
  ScriptName[n++] = 'l';
  ScriptName[n++] = char('0' + CurrentLevel);
  ScriptName[n] = '\0';
  ++FileNumber;
  return LoadScript(ScriptName);
}

char NextScriptChar(uint16_t* cursor) {
  FollowScriptBuffer();
  if (ScriptBase == 0 || *cursor < ScriptBase || *cursor >= ScriptLimit) return '|';
  const char c = char(pc::peekb(pc::data_segment(), *cursor));
  ++*cursor;
  if (*cursor >= ScriptEnd && !ScriptExhausted) {
    Refill();
    *cursor = uint16_t(KeepFrom + 2);
  }
  return c;
}

void RunLessonSet() {
  FileNumber = 1;
  if (!LoadNextScript()) return;
  for (;;) {
    const char c = NextScriptChar(&ScriptCursor);
    if (c == '|') {
      if (!LoadNextScript()) return;  // the set ends; the texts stay until the next load
    }
    // The lesson commands ('@' and '&') are read here once the lessons can
    // run them; until then every other character is passed over.
    if (ExitRequested == 1) {
      ReleaseScript();
      return;
    }
  }
}

void ResetScript() {
  ScriptFile = 0;
  ScriptBase = 0;
  ScriptEnd = ScriptLimit = ScriptCursor = KeepFrom = ProblemStart = LoopMark = 0;
  ScriptExhausted = true;
  LoopActive = TroubleCount = PreviousTroubleCount = SkipIntoNextFile = ParenDepth = 0;
  FileNumber = 0;
  std::memset(ScriptName, 0, sizeof ScriptName);
}

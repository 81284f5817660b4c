// Loading the files of a lesson set and reading them character by character
// through a buffer that refills from the open file.
//
// The buffer holds at most 22016 bytes of a script. When a cursor passes its
// end, the next piece of the file is read in behind two look-behind bytes
// (the last two of the old piece), so that a cursor may always step back one
// character. A repeated problem must run again from its '@q', so while one is
// current its text, from ProblemStart to KeepFrom, is kept: it slides to the
// start of the buffer and the new piece follows it. While the look-ahead
// scans a problem for its '@f', everything from ProblemStart is kept.
#include "lessons/script.h"

#include <cstring>

#include "files/datadir.h"
#include "files/dsfile.h"
#include "files/loadfile.h"
#include "files/volt.h"
#include "flow/runstate.h"
#include "lessons/faults.h"
#include "lessons/sections.h"
#include "machine/strings.h"
#include "memory/partition.h"
#include "pc/pc.h"

int ScriptFile;
uint16_t ScriptEnd;
uint16_t ScriptCursor;
uint16_t KeepFrom;
uint16_t ProblemStart;
uint16_t LoopMark;
int16_t LoopActive;
uint16_t SlotResume;
int16_t LookingAhead;
int16_t LookAheadCut;
uint32_t LookAheadCutOffset;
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
// Where each byte of the buffer came from in the file: the kept text
// [ScriptBase, KeptEnd) from KeptOrigin on, everything after it from
// StreamOrigin at StreamStart on (the look-behind bytes just before).
uint16_t KeptEnd;
uint32_t KeptOrigin;
uint16_t StreamStart;
uint32_t StreamOrigin;
// Whether the missing end mark has been noted for this file.
bool EndNoted;

// The positions that a refill or a compaction must carry along.
uint16_t* const kPositions[] = {&ScriptCursor, &KeepFrom, &ProblemStart, &LoopMark, &SlotResume};

void FollowScriptBuffer() {
  const uint16_t base = CellValue(kScriptBufferCell);
  if (base == ScriptBase || ScriptBase == 0 || base == 0) return;
  const uint16_t delta = uint16_t(base - ScriptBase);
  for (uint16_t* p : {&ScriptEnd, &ScriptLimit, &KeptEnd, &StreamStart}) *p = uint16_t(*p + delta);
  for (uint16_t* p : kPositions)
    if (*p != 0) *p = uint16_t(*p + delta);
  ScriptBase = base;
}

// Reads the next piece of the file into the buffer, keeping the text of the
// current problem when it may be needed again; *cursor moves to the first
// new byte. False when the kept text leaves no room: the buffer is unchanged.
bool Refill(uint16_t* cursor) {
  uint16_t keep_from = ScriptBase, keep_to = ScriptBase;
  if (LookingAhead) {
    keep_from = ProblemStart;
    keep_to = ScriptEnd;
  } else if (ProblemRepeated()) {
    keep_from = ProblemStart;
    keep_to = KeepFrom;
  }
  const uint16_t kept = uint16_t(keep_to - keep_from);
  // Text kept up to the buffer's end goes on into the new piece directly;
  // any other needs the two look-behind bytes between.
  const uint16_t behind_count = keep_to == ScriptEnd ? 0 : 2;
  if (kept + behind_count + 1 > ScriptEnd - ScriptBase) return false;
  const uint16_t seg = pc::data_segment();
  const uint32_t resume_origin = ScriptFileOffset(ScriptEnd);
  const uint8_t behind[2] = {pc::peekb(seg, uint16_t(ScriptEnd - 2)),
                             pc::peekb(seg, uint16_t(ScriptEnd - 1))};
  if (kept != 0) {
    KeptOrigin = ScriptFileOffset(keep_from);
    if (uint8_t* text = DataPointer(ScriptBase, uint16_t(ScriptEnd - ScriptBase)))
      std::memmove(text, text + (keep_from - ScriptBase), kept);
  }
  const uint16_t shift = uint16_t(keep_from - ScriptBase);
  for (uint16_t* p : kPositions) {
    if (*p >= keep_from && *p < keep_to)
      *p = uint16_t(*p - shift);
    else if (*p == keep_to && kept != 0)
      *p = uint16_t(*p - shift);  // just after the kept text
  }
  KeptEnd = uint16_t(ScriptBase + kept);
  if (behind_count != 0) {
    pc::pokeb(seg, KeptEnd, behind[0]);
    pc::pokeb(seg, uint16_t(KeptEnd + 1), behind[1]);
  }
  StreamStart = uint16_t(KeptEnd + behind_count);
  StreamOrigin = resume_origin;
  const uint16_t count = uint16_t(ScriptEnd - StreamStart);
  const int got = dsread(ScriptFile, StreamStart, count);
  const uint16_t read = got > 0 ? uint16_t(got) : 0;
  ScriptLimit = uint16_t(StreamStart + read);
  // A short read is the end of the file.
  if (read < count) ScriptExhausted = true;
  *cursor = StreamStart;
  return true;
}

// Searches the directory file for the script's name and returns the disk
// that holds it ('A' to 'Z'), or 0.
char DiskOfScript(const char* name) {
  int file = 0;
  uint16_t end = 0;
  if (!LoadWholeFile("dir", &file, kDirectoryCell, &end)) return 0;
  const char* dir = BlockText(kDirectoryCell);
  const size_t length = size_t(end - CellValue(kDirectoryCell));
  const size_t name_length = std::strlen(name);
  char disk = 0;
  for (size_t at = 2; at + name_length <= length && disk == 0; ++at) {
    size_t i = 0;
    while (i < name_length && upcase(dir[at + i]) == upcase(name[i])) ++i;
    if (i < name_length) continue;
    const char id = upcase(dir[at - 2]);
    disk = id >= 'A' && id <= 'Z' ? id : char(-1);
  }
  FreeHeld(kDirectoryCell);
  return disk == char(-1) ? 0 : disk;
}

// The length of an open file; its position is kept.
uint32_t FileLength(int file) {
  uint32_t here = 0, length = 0;
  const uint32_t zero = 0;
  if (dslocate(file, &here) != 0 || dslseek(file, &zero, 2) != 0 || dslocate(file, &length) != 0)
    return 0;
  dslseek(file, &here, 0);
  return length;
}

int OpenScript(const char* name) {
  uint16_t end = 0;
  const int loaded = LoadWholeFileKeepOpen(name, &ScriptFile, kScriptBufferCell, &end);
  if (!loaded && ScriptFile != 0) {
    dsclose(ScriptFile);
    ScriptFile = 0;
  }
  const uint16_t start = CellValue(kScriptBufferCell);
  ScriptBase = start;
  // A file shorter than the buffer came whole, with a NUL after it.
  const bool whole = loaded && FileLength(ScriptFile) < kWholeFileCap;
  ScriptEnd = loaded ? end : start;
  ScriptLimit = whole ? uint16_t(end - 1) : ScriptEnd;
  ScriptExhausted = !loaded || whole;
  return loaded;
}

}  // namespace

bool ProblemRepeated() {
  return LoopMark != 0 && KeepFrom > ProblemStart;
}

uint32_t ScriptFileOffset(uint16_t position) {
  if (position < KeptEnd) return KeptOrigin + uint32_t(position - ScriptBase);
  return uint32_t(int64_t(StreamOrigin) + int64_t(position) - int64_t(StreamStart));
}

void ReleaseScript() {
  FreeSectionTexts();
  FreeHeld(kScriptBufferCell);
  if (ScriptFile != 0) dsclose(ScriptFile);
  ScriptFile = 0;
  ScriptBase = 0;
  ScriptEnd = ScriptLimit = KeptEnd = StreamStart = 0;
  for (uint16_t* p : kPositions) *p = 0;
  ScriptExhausted = true;
  LookingAhead = 0;
}

int LoadScript(const char* name) {
  ReleaseScript();
  int loaded = OpenScript(name);
  if (!loaded) {
    if (const char disk = DiskOfScript(name)) {
      const char volume[2] = {disk, '\0'};
      int found;
      while ((found = volt(volume)) == -1) {
      }
      if (found == 1) loaded = OpenScript(name);
      // Given up: the set counts as missing, and the student goes back to
      // where the lesson was started from.
      if (found == 0) ExitRequested = 1;
    }
  }
  const uint16_t start = ScriptBase;
  KeptEnd = StreamStart = start;
  KeptOrigin = StreamOrigin = 0;
  EndNoted = false;
  TroubleCount = PreviousTroubleCount = 0;
  ParenDepth = 0;
  LoopMark = 0;
  LoopActive = 0;
  SlotResume = 0;
  LookingAhead = 0;
  LookAheadCut = 0;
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

char PeekScriptChar(uint16_t cursor) {
  FollowScriptBuffer();
  if (ScriptBase == 0 || cursor < ScriptBase || cursor >= ScriptLimit) return '|';
  return char(pc::peekb(pc::data_segment(), cursor));
}

char NextScriptChar(uint16_t* cursor) {
  FollowScriptBuffer();
  if (ScriptBase == 0 || *cursor < ScriptBase || *cursor >= ScriptLimit) {
    // The text ran out before its end mark.
    if (ScriptBase != 0 && ScriptExhausted && !EndNoted && *cursor >= ScriptLimit) {
      EndNoted = true;
      NoteScriptFault(kFaultNoEndMark, ScriptLimit);
    }
    return '|';
  }
  const char c = char(pc::peekb(pc::data_segment(), *cursor));
  if (uint16_t(*cursor + 1) >= ScriptEnd && !ScriptExhausted) {
    // A kept text that fills the buffer leaves no room: the cursor goes past
    // the text, and its reader sees the end of the file.
    uint16_t next = uint16_t(*cursor + 1);
    if (!Refill(&next)) {
      // A look-ahead cannot tell yet whether the problem is a repeated one.
      if (!LookingAhead) {
        NoteScriptFault(kFaultProblemTooLong, ProblemStart);
      } else if (LookAheadCut == 0) {
        LookAheadCut = 1;
        LookAheadCutOffset = ScriptFileOffset(ProblemStart);
      }
      *cursor = ScriptEnd;
      return '|';
    }
    *cursor = next;
    return c;
  }
  ++*cursor;
  return c;
}

char PeekSecondChar(uint16_t* cursor) {
  uint16_t next = *cursor;
  if (PeekScriptChar(next) == '|' && (next < ScriptBase || next >= ScriptLimit)) return '|';
  NextScriptChar(&next);
  *cursor = uint16_t(next - 1);  // the look-behind bytes keep it readable
  return PeekScriptChar(next);
}

void ResetScript() {
  ScriptFile = 0;
  ScriptBase = 0;
  ScriptEnd = ScriptLimit = KeptEnd = StreamStart = 0;
  KeptOrigin = StreamOrigin = 0;
  for (uint16_t* p : kPositions) *p = 0;
  ScriptExhausted = true;
  EndNoted = false;
  LookingAhead = 0;
  LookAheadCut = 0;
  LookAheadCutOffset = 0;
  LoopActive = TroubleCount = PreviousTroubleCount = SkipIntoNextFile = ParenDepth = 0;
  FileNumber = 0;
  std::memset(ScriptName, 0, sizeof ScriptName);
}

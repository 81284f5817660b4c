// Lesson scripts: finding and loading the numbered files of a lesson set, and
// reading them character by character through a buffer that refills from the
// open file.
#pragma once

#include <cstdint>

#include "machine/dataseg.h"

// Handle cells of the lessons: the script buffer, the section texts, and the
// directory file while it is searched.
constexpr uint16_t kScriptBufferCell = kLessonCellsOffset;
constexpr uint16_t kProblemTextCell = kLessonCellsOffset + 2;
constexpr uint16_t kPromptTextCell = kLessonCellsOffset + 4;
constexpr uint16_t kStepLabelCell = kLessonCellsOffset + 6;
constexpr uint16_t kHintTextCell1 = kLessonCellsOffset + 8;
constexpr uint16_t kHintTextCell2 = kLessonCellsOffset + 10;
constexpr uint16_t kCellTextBufferCell = kLessonCellsOffset + 12;
constexpr uint16_t kExpectedAnswerCell = kLessonCellsOffset + 14;
constexpr uint16_t kDirectoryCell = kLessonCellsOffset + 16;
// The known wrong answers of the current request and their feedback: a pair
// of cells for each ("@m").
constexpr int kMistakesMax = 4;
constexpr uint16_t kMistakeAnswerCell0 = kLessonCellsOffset + 18;
constexpr uint16_t kMistakeTextCell0 = kLessonCellsOffset + 18 + 2 * kMistakesMax;
constexpr uint16_t MistakeAnswerCell(int k) {
  return uint16_t(kMistakeAnswerCell0 + 2 * k);
}
constexpr uint16_t MistakeTextCell(int k) {
  return uint16_t(kMistakeTextCell0 + 2 * k);
}

// The most files a set has: numbered 1 to 9.
constexpr int kMaxScriptFiles = 9;

// The script's open file (0 when none) and positions in the script buffer,
// as data-segment addresses.
extern int ScriptFile;
extern uint16_t ScriptEnd;     // the buffer's start plus the loaded count
extern uint16_t ScriptCursor;  // the next character to interpret
extern uint16_t KeepFrom;      // a repeated problem's text lies before KeepFrom
extern uint16_t ProblemStart;  // the '@' of the current problem
extern uint16_t LoopMark;      // the next value of a repeated problem; 0 when none
extern int16_t LoopActive;     // 1 while a repeated problem has values left
extern uint16_t SlotResume;    // where the text goes on after a slot's value; 0 outside
extern int16_t LookingAhead;   // 1 while LoopMark scans a problem for its '@f'
// Set when the look-ahead ran out of room in the buffer before it found the
// problem's end: 1 until an '@f' shows that a repeated problem was too long
// to keep (the fault is noted then, at LookAheadCutOffset), 2 after.
extern int16_t LookAheadCut;
extern uint32_t LookAheadCutOffset;
extern int16_t TroubleCount;
extern int16_t PreviousTroubleCount;
extern int16_t SkipIntoNextFile;
extern int16_t ParenDepth;
// The number of the next file of the set.
extern int16_t FileNumber;
// The name of the script loaded last: stem, file number, "l", level.
extern char ScriptName[9];

// Loads the named script into the buffer (the file stays open for refills).
// A script that cannot be opened is looked up in the directory file "dir",
// and the student is asked for its disk. 1 on success, 0 when it cannot be
// loaded.
int LoadScript(const char* name);
// Forms the name of file FileNumber of the set (CategoryStem, CurrentLevel),
// loads it and counts FileNumber on; 0 when there is none.
int LoadNextScript();
// The character at *cursor; moves the cursor on, refilling the buffer from
// the file when it passes its end. Past the end of the script's text every
// character reads as '|', the end of a file.
char NextScriptChar(uint16_t* cursor);
// The character at cursor without moving ('|' past the text).
char PeekScriptChar(uint16_t cursor);
// The character after the one at *cursor, without moving past either. A
// refill may move the text; *cursor follows it.
char PeekSecondChar(uint16_t* cursor);
// Whether the current problem is a repeated one whose text is being kept.
bool ProblemRepeated();
// The offset in the script file of the byte at a buffer position.
uint32_t ScriptFileOffset(uint16_t position);
// Frees the buffer and the section texts and closes the script file.
void ReleaseScript();

void ResetScript();

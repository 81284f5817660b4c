// Lesson scripts: finding, loading and reading the numbered files of a
// lesson set, and running the set from its first file to its last.
#pragma once

#include <cstdint>

#include "machine/dataseg.h"

// Handle cells of the lessons: the script buffer and the section texts.
constexpr uint16_t kScriptBufferCell = kLessonCellsOffset;
constexpr uint16_t kProblemTextCell = kLessonCellsOffset + 2;
constexpr uint16_t kPromptTextCell = kLessonCellsOffset + 4;
constexpr uint16_t kStepLabelCell = kLessonCellsOffset + 6;
constexpr uint16_t kHintTextCell1 = kLessonCellsOffset + 8;
constexpr uint16_t kHintTextCell2 = kLessonCellsOffset + 10;
constexpr uint16_t kCellTextBufferCell = kLessonCellsOffset + 12;
constexpr uint16_t kExpectedAnswerCell = kLessonCellsOffset + 14;

// The most files a set has: numbered 1 to 9.
constexpr int kMaxScriptFiles = 9;

// The script's open file (0 when none) and positions in the script buffer,
// as data-segment addresses.
extern int ScriptFile;
extern uint16_t ScriptEnd;     // the buffer's start plus the loaded count
extern uint16_t ScriptCursor;  // the next character to interpret
extern uint16_t KeepFrom;      // refills keep the bytes before KeepFrom + 2
extern uint16_t ProblemStart;
extern uint16_t LoopMark;
extern int16_t LoopActive;
extern int16_t TroubleCount;
extern int16_t PreviousTroubleCount;
extern int16_t SkipIntoNextFile;
extern int16_t ParenDepth;
// The number of the next file of the set.
extern int16_t FileNumber;
// The name of the script loaded last: stem, file number, "l", level.
extern char ScriptName[9];

// Frees every section text.
void FreeSectionTexts();
// Loads the named script into the buffer (the file stays open for refills);
// 1 on success, 0 when it cannot be loaded.
int LoadScript(const char* name);
// Forms the name of file FileNumber of the set (CategoryStem, CurrentLevel),
// loads it and counts FileNumber on; 0 when there is none.
int LoadNextScript();
// The character at *cursor; moves the cursor on, refilling the buffer from
// the file when it passes its end. Past the end of the script's text every
// character reads as '|', the end of a file.
char NextScriptChar(uint16_t* cursor);
// Runs the set of CategoryStem at CurrentLevel from its first file until a
// file is missing or the student presses Esc.
void RunLessonSet();
// Frees the buffer and the section texts and closes the script file.
void ReleaseScript();

void ResetScript();

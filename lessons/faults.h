// Script data that breaks the format. The interpreter reacts to each case in
// a fixed, bounded way and goes on; it also notes the case here, with the
// script and the place, so that the lesson checker can name it to authors.
#pragma once

#include <cstdint>

enum ScriptFaultCode : int16_t {
  kFaultNoEndMark = 1,       // the file ends without '|'
  kFaultLoopWithoutProblem,  // '@f' that closes no '@q'
  kFaultProblemTooLong,      // a repeated problem does not fit one buffer load
  kFaultSlotWithoutValue,    // a slot with no value ahead
  kFaultValueWithoutEnd,     // a value not ended by NUL before '@' or '|'
  kFaultValuesUnused,        // a pass took fewer values than its group holds
  kFaultStrayNul,            // a NUL outside a slot
  kFaultSectionTooLong,      // a section over 202 characters
  kFaultPhraseTooLong,       // a marked phrase over 20 characters
  kFaultArgumentTooLong,     // a cell number over 4 digits, a kind over 7 characters
  kFaultFactNotFound,        // a marked phrase that the problem text lacks
  kFaultCellOutsideLayout,   // a cell number beyond the grid's layout
  kFaultGridName,            // a grid name that selects no layout (above g11)
  kFaultCellTooWide,         // an '&c' or '&d' text wider than its cell
  kFaultCellPoolFull,        // cell texts that would overflow the pool
  kFaultPictureMissing,      // '@d' names a picture with no file
  kFaultAnswerUnreadable,    // an expected answer of kind 'i' the calculator cannot parse
  kFaultAnswerTooWide,       // an expected answer longer than its cell
  kFaultHintsMissing,        // an answer request with fewer than two hints of its own
  kFaultTextScrolls,         // a text that scrolls its first lines away without "<more>"
  kFaultFactLayout,          // a marked fact redrawn with other line breaks than its text
  kFaultResultTooWide,       // no exact form of the expected value fits its cell, so F3 cannot fill it
  kFaultMistakeFormat,       // '@m' not followed by '(' and a wrong answer
  kFaultTooManyMistakes,     // more '@m' after one request than are kept
  kFaultMistakeUnreadable,   // a known wrong answer that the calculator cannot read
  kFaultMistakeAccepted,     // a known wrong answer that the request would accept
  kFaultMistakeShadowed,     // a known wrong answer that an earlier one of the request already is
  kFaultMistakeAlone,        // '@m' that does not follow an '@i' request
  kFaultFaultCodeEnd,
};

struct ScriptFault {
  int16_t code;
  int16_t detail;   // the calculator's error code, or 0
  char script[9];   // the script's name
  uint32_t offset;  // the byte of the script file where it was found
};

constexpr int kMaxScriptFaults = 64;
extern ScriptFault ScriptFaults[kMaxScriptFaults];
extern int16_t ScriptFaultCount;  // counts on past the table's end

// Notes a fault at a buffer position of the current script.
void NoteScriptFault(int code, uint16_t position, int detail = 0);
// Notes a fault at an offset of the current script's file.
void NoteScriptFaultAt(int code, uint32_t offset, int detail = 0);
// The plain words for a fault code.
const char* ScriptFaultText(int code);

void ResetScriptFaults();

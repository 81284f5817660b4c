// The table of script faults met while lessons ran.
#include "lessons/faults.h"

#include <cstring>

#include "lessons/script.h"

// Holds the first 64 faults; ScriptFaultCount may be larger, so a reader of the table must stop at
// the smaller of the count and kMaxScriptFaults.
ScriptFault ScriptFaults[kMaxScriptFaults];
int16_t ScriptFaultCount;

// Turns the buffer position into a file offset at once, so the entry does not depend on what the
// buffer holds later, and leaves the storing to NoteScriptFaultAt.
void NoteScriptFault(int code, uint16_t position, int detail) {
  NoteScriptFaultAt(code, ScriptFileOffset(position), detail);
}

void NoteScriptFaultAt(int code, uint32_t offset, int detail) {
  if (ScriptFaultCount < kMaxScriptFaults) {
    ScriptFault& f = ScriptFaults[ScriptFaultCount];
    f.code = int16_t(code);
    f.detail = int16_t(detail);
    // Copied, not pointed to, so the entry keeps its name when ScriptName changes; nine bytes are
    // read whatever the name's length.
    std::memcpy(f.script, ScriptName, sizeof f.script);
    f.offset = offset;
  }
  // The count stops at 32767: a wrap to a negative number would pass the table test above and
  // index before the first entry.
  if (ScriptFaultCount < INT16_MAX) ++ScriptFaultCount;
}

// Takes an int, so codes without a case, such as 0 or kFaultFaultCodeEnd, reach the default; a new
// code needs its own case here. The strings are literals and must not be freed.
const char* ScriptFaultText(int code) {
  switch (code) {
    case kFaultNoEndMark:
      return "the file does not end with '|'";
    case kFaultLoopWithoutProblem:
      return "'@f' does not close a '@q' problem";
    case kFaultProblemTooLong:
      return "a repeated problem is longer than one buffer load (22016 bytes) from its '@q' to its "
             "'@f'";
    case kFaultSlotWithoutValue:
      return "a slot '{}' has no value left to fill it";
    case kFaultValueWithoutEnd:
      return "a value is not ended by a NUL byte";
    case kFaultValuesUnused:
      return "a pass of a repeated problem used fewer values than its group holds";
    case kFaultStrayNul:
      return "a NUL byte outside a slot's value";
    case kFaultSectionTooLong:
      return "a text is longer than 202 characters; the rest is cut off";
    case kFaultPhraseTooLong:
      return "a marked fact is longer than 20 characters";
    // One code serves both arguments; AskAnswer notes it when the kind is longer than the 7
    // characters AnswerKind holds beside its NUL.
    case kFaultArgumentTooLong:
      return "a cell number over 4 digits or an answer kind over 7 characters";
    case kFaultFactNotFound:
      return "a fact marked with &h or &q is not in the problem text";
    case kFaultCellOutsideLayout:
      return "the cell number is not in the grid's layout";
    case kFaultGridName:
      return "the grid name selects no layout (g01 to g11)";
    case kFaultCellTooWide:
      return "the cell text is wider than its cell; it is cut";
    // The 210 repeats kCellPoolBytes by hand and must follow it if the pool changes size.
    case kFaultCellPoolFull:
      return "the grid's cell texts overflow their 210-byte pool";
    case kFaultPictureMissing:
      return "the picture has no file in the data directory";
    // The request check stores eqparse's error code as the entry's detail; this text does not show
    // it.
    case kFaultAnswerUnreadable:
      return "the expected answer cannot be read by the calculator";
    case kFaultAnswerTooWide:
      return "the expected answer is longer than its cell, so it cannot be typed";
    case kFaultHintsMissing:
      return "the answer request has fewer than two hints ('@h') of its own";
    case kFaultTextScrolls:
      return "the text needs more lines than its window, so its first line scrolls away "
             "(a line break before the next command counts as a line)";
    case kFaultFactLayout:
      return "a marked fact is redrawn with other line breaks than its text (a word cut at the "
             "fact's end wraps differently): end the line before it with \\n, or reword";
    case kFaultMistakeFormat:
      return "'@m' must be followed by the wrong answer in parentheses, then its feedback";
    case kFaultTooManyMistakes:
      return "more than four '@m' after one request; the rest are not used";
    case kFaultMistakeUnreadable:
      return "the wrong answer of '@m' cannot be read by the calculator";
    case kFaultMistakeAccepted:
      return "the wrong answer of '@m' is not wrong: the request would accept it or send it "
             "back with a notice";
    case kFaultMistakeShadowed:
      return "the wrong answer of '@m' is the same as an earlier one of the request, so its "
             "feedback never shows";
    case kFaultMistakeAlone:
      return "'@m' does not follow an answer request ('@i' with a cell), so it is never used: "
             "write it right after the '@i', before '@s'";
    // Noted when neither the exact nor the improper form fits, with two characters added for "x="
    // when an equation is solved: 7/3 then needs a width of 5.
    case kFaultResultTooWide:
      return "the calculator's result for the expected answer (a decimal when exact, else a "
             "fraction) is longer than its cell, so F3 cannot write it there";
    default:
      return "unknown fault";
  }
}

void ResetScriptFaults() {
  std::memset(ScriptFaults, 0, sizeof ScriptFaults);
  ScriptFaultCount = 0;
}

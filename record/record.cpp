// The session record: events as tab-separated lines, each appended to the
// record file through DOS the moment it happens.
#include "record/record.h"

#include <cstring>

#include "flow/runstate.h"
#include "lessons/answer.h"
#include "lessons/problem.h"
#include "lessons/script.h"
#include "lessons/sections.h"
#include "machine/dataseg.h"
#include "machine/detect.h"
#include "machine/dos.h"
#include "machine/hooks.h"
#include "machine/runtime.h"
#include "pc/pc.h"

namespace {

constexpr char kRecordPath[] = "E:\\SESSION.REC";
constexpr int kRecordDrive = 4;  // E:
constexpr int kFirstLineMax = 60;
constexpr char kNotKept[] = "The session record could not be kept.\r\n";

enum RecordMode : int16_t { kModeUnknown, kModeOff, kModeOn, kModeFailed };

// What a refused answer was told.
enum NoteKind : int16_t { kNoteNone, kNoteNotice, kNoteMessage, kNoteFeedback };

int16_t Mode;
int16_t SessionOpen;
int16_t ProblemOpen;
int16_t ProblemNumber;
char ProblemFile[9];
uint32_t RequestShownAt;
int16_t Note;
char NoteText[80];

char Line[kRecordLineBytes];
int LineLength;

// Whether the launcher gave the program the record's drive: E: can be
// selected only then.
bool RecordDrivePresent() {
  const int was = dos_current_drive();
  dos_select_drive(kRecordDrive);
  const bool present = dos_current_drive() == kRecordDrive;
  dos_select_drive(was);
  return present;
}

bool Recording() {
  if (Mode == kModeUnknown) Mode = RecordDrivePresent() ? kModeOn : kModeOff;
  return Mode == kModeOn;
}

void Put(char c) {
  // Room is kept for the closing new line.
  if (LineLength < int(sizeof Line) - 1) Line[LineLength++] = c;
}

void PutRaw(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) Put(*p);
}

void PutNumber(uint32_t n, int min_digits = 1) {
  char digits[12];
  int count = 0;
  do {
    digits[count++] = char('0' + n % 10);
    n /= 10;
  } while (n != 0 || count < min_digits);
  while (count > 0) Put(digits[--count]);
}

// Seconds with two decimals from sixtieths.
void PutSeconds(uint32_t sixtieths) {
  PutNumber(sixtieths / 60);
  Put('.');
  PutNumber(sixtieths % 60 * 100 / 60, 2);
}

// A field: a tab, then the text with backslash, tab, new line and carriage
// return escaped, and any other control or non-ASCII byte as \xHH. Up to
// limit characters of the text (0: all); a text too long for the line ends
// before the first character that does not fit whole.
void PutField(const char* text, int limit = 0) {
  static const char kHex[] = "0123456789ABCDEF";
  Put('\t');
  int n = 0;
  for (const char* p = text; *p != '\0' && (limit == 0 || n < limit); ++p, ++n) {
    const uint8_t c = uint8_t(*p);
    char escaped[4] = {'\\', 0, 0, 0};
    int length = 2;
    if (c == '\\' || c == '\t' || c == '\n' || c == '\r') {
      escaped[1] = c == '\\' ? '\\' : c == '\t' ? 't' : c == '\n' ? 'n' : 'r';
    } else if (c < 0x20 || c >= 0x7F) {
      escaped[1] = 'x';
      escaped[2] = kHex[c >> 4];
      escaped[3] = kHex[c & 15];
      length = 4;
    } else {
      escaped[0] = char(c);
      length = 1;
    }
    if (LineLength + length > int(sizeof Line) - 1) return;
    for (int i = 0; i < length; ++i) Put(escaped[i]);
  }
}

void PutNumberField(uint32_t n) {
  Put('\t');
  PutNumber(n);
}

// Starts a line: the time since start-up and the event.
void Begin(const char* event) {
  LineLength = 0;
  PutSeconds(Clock60Count);
  Put('\t');
  PutRaw(event);
}

// Appends the line to the record: one write, so that a line is whole or
// absent whatever happens to the program. A failure stops the record.
void Finish() {
  Line[LineLength++] = '\n';
  std::memcpy(pc::ram(pc::data_segment(), kRecordLineOffset, size_t(LineLength)), Line,
              size_t(LineLength));
  int error = 0;
  const int handle = dos_open(kRecordPath, 1, &error);
  bool written = false;
  if (handle >= 0) {
    written = dos_seek_end(handle) == 0 &&
              dos_write_data(handle, kRecordLineOffset, uint16_t(LineLength)) == LineLength;
    dos_close(handle);
  }
  if (!written) Mode = kModeFailed;
}

// Two fields: the date (YYYY-MM-DD) and the time of day (HH:MM:SS).
void PutDateAndTime() {
  int year, month, day, hour, minute, second;
  dos_get_date(&year, &month, &day);
  dos_get_time(&hour, &minute, &second);
  Put('\t');
  PutNumber(uint32_t(year), 4);
  Put('-');
  PutNumber(uint32_t(month), 2);
  Put('-');
  PutNumber(uint32_t(day), 2);
  Put('\t');
  PutNumber(uint32_t(hour), 2);
  Put(':');
  PutNumber(uint32_t(minute), 2);
  Put(':');
  PutNumber(uint32_t(second), 2);
}

// The previous problem ends.
void EndProblem(const char* outcome) {
  if (!ProblemOpen) return;
  ProblemOpen = 0;
  Begin("problem-end");
  PutField(outcome);
  Finish();
}

// Said once as the program ends, when the record could not be kept.
void SayNotKept() {
  dos_write(1, kNotKept, int(std::strlen(kNotKept)));
}

void AtExit() {
  RecordSessionEnd();
  if (Mode == kModeFailed) SayNotKept();
}

}  // namespace

void RecordSessionStart() {
  if (!Recording()) return;
  if (SessionOpen) RecordSessionEnd();
  if (Mode != kModeOn) return;
  AtProgramExit = AtExit;
  Begin("session");
  PutNumberField(kRecordVersion);
  PutField(StudentName);
  PutDateAndTime();
  Put('\t');
  Put(MachineType[0]);
  Put(MachineType[1]);
  PutField(kProgramVersion);
  Finish();
  SessionOpen = 1;
}

void RecordSessionEnd() {
  if (!SessionOpen || Mode != kModeOn) return;
  EndProblem("left");
  SessionOpen = 0;
  Begin("end");
  PutDateAndTime();
  Finish();
}

void RecordSetStart() {
  if (!SessionOpen || Mode != kModeOn) return;
  ProblemFile[0] = '\0';
  Begin("set");
  PutField(CategoryStem);
  PutNumberField(uint32_t(CurrentLevel));
  Finish();
}

void RecordSetEnd() {
  if (!SessionOpen || Mode != kModeOn) return;
  EndProblem(ExitRequested ? "left" : "done");
  Begin("set-end");
  PutField(ExitRequested ? "left" : "completed");
  Finish();
}

void RecordLevelChoice(bool next) {
  if (!SessionOpen || Mode != kModeOn) return;
  Begin("next-level");
  PutField(next ? "yes" : "no");
  Finish();
}

void RecordCategoryComplete() {
  if (!SessionOpen || Mode != kModeOn) return;
  Begin("complete");
  PutField(CategoryStem);
  Finish();
}

void RecordAdvice(const char* text) {
  if (!SessionOpen || Mode != kModeOn) return;
  Begin("advice");
  PutField(text);
  Finish();
}

void RecordProblemStart() {
  if (!SessionOpen || Mode != kModeOn) return;
  EndProblem("done");
  if (std::strcmp(ProblemFile, ScriptName) != 0) {
    std::strcpy(ProblemFile, ScriptName);
    ProblemNumber = 0;
  }
  ++ProblemNumber;
  ProblemOpen = 1;
  // The first words of the text, cut at a blank.
  const char* text = SectionText(kProblemTextCell);
  int length = int(std::strlen(text));
  // A line of its own ends at the script's "\n".
  if (const char* end = std::strstr(text, "\\n")) length = int(end - text);
  if (length > kFirstLineMax) {
    length = kFirstLineMax;
    while (length > kFirstLineMax / 2 && text[length] != ' ') --length;
  }
  Begin("problem");
  PutField(ScriptName);
  PutNumberField(uint32_t(ProblemNumber));
  PutField(text, length);
  Finish();
}

void RecordRequestShown() {
  RequestShownAt = Clock60Count;
}

int CheckAndRecord(int cell) {
  if (!SessionOpen || Mode != kModeOn) return CheckAnswer();
  char typed[kEditBufferBytes];
  std::strcpy(typed, EditBuffer);
  Note = kNoteNone;
  const int right = CheckAnswer();
  Begin("answer");
  PutField(SectionText(kStepLabelCell));
  PutNumberField(uint32_t(cell));
  PutField(typed);
  PutField(right                  ? "right"
           : Note == kNoteNotice  ? "notice"
           : Note == kNoteMessage ? "message"
                                  : "wrong");
  PutField(!right && Note != kNoteNone ? NoteText : "");
  Put('\t');
  PutSeconds(Clock60Count - RequestShownAt);
  Finish();
  Note = kNoteNone;
  return right;
}

void RecordNotice(const char* text) {
  Note = kNoteNotice;
  std::strncpy(NoteText, text, sizeof NoteText - 1);
  NoteText[sizeof NoteText - 1] = '\0';
}

void RecordFeedback(const char* text) {
  Note = kNoteFeedback;
  std::strncpy(NoteText, text, sizeof NoteText - 1);
  NoteText[sizeof NoteText - 1] = '\0';
}

void RecordCalcMessage(const char* text) {
  Note = kNoteMessage;
  // The calculator's messages are padded to their window.
  while (*text == ' ') ++text;
  std::strncpy(NoteText, text, sizeof NoteText - 1);
  NoteText[sizeof NoteText - 1] = '\0';
}

void RecordHint(int which) {
  if (!SessionOpen || Mode != kModeOn) return;
  Begin("hint");
  PutNumberField(uint32_t(which));
  Finish();
}

void RecordSkip() {
  if (!SessionOpen || Mode != kModeOn) return;
  Begin("skip");
  Finish();
  EndProblem("skipped");
}

void RecordCalculation(const char* equation, const char* result) {
  if (!SessionOpen || Mode != kModeOn) return;
  while (*result == ' ') ++result;
  Begin("calc");
  PutField(equation);
  PutField(result);
  Finish();
}

void RecordSolveOwn(bool entering) {
  if (!SessionOpen || Mode != kModeOn) return;
  Begin(entering ? "solve" : "solve-end");
  Finish();
}

bool RecordActive() {
  return SessionOpen && Mode == kModeOn;
}

void ResetRecord() {
  Mode = kModeUnknown;
  SessionOpen = 0;
  ProblemOpen = 0;
  ProblemNumber = 0;
  std::memset(ProblemFile, 0, sizeof ProblemFile);
  RequestShownAt = 0;
  Note = kNoteNone;
  std::memset(NoteText, 0, sizeof NoteText);
  std::memset(Line, 0, sizeof Line);
  LineLength = 0;
}

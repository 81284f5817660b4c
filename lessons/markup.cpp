// Reading a section of a lesson script, and showing lesson texts.
#include "lessons/markup.h"

#include <cstring>

#include "lessons/faults.h"
#include "lessons/script.h"
#include "lessons/sections.h"
#include "machine/strings.h"
#include "screen/windows.h"

SpanRecords SpanTable[kSpanTables];
int16_t TextIndex;
char UnknownLetter;
int16_t UnknownLetterSet;

namespace {

// The state of one reading: what has been written, and the fact span open.
struct Reading {
  char* dest;
  int size;     // room including the NUL
  int written;  // characters written (also counted past the room)
  bool quiet;   // inside "&q": collected for the lookup, not written
  bool span_open;
  int span_length;
  char phrase[kPhraseBytes + 1];
  bool in_slot;
};

SpanRecords& CurrentTable() {
  return SpanTable[TextIndex >= 0 && TextIndex < kSpanTables ? TextIndex : 0];
}

void Copy(Reading& r, char c) {
  if (!r.quiet) {
    if (r.written < r.size - 1) r.dest[r.written] = c;
    ++r.written;
  }
  if (r.span_open) {
    if (r.span_length < kPhraseBytes) r.phrase[r.span_length] = c;
    ++r.span_length;
  }
}

// "&h" or "&q": opens a span, or closes the open one and looks its phrase up
// in the problem text.
void MarkFact(Reading& r) {
  SpanRecords& table = CurrentTable();
  const int slot = table.count < kMaxSpans ? table.count : kMaxSpans;
  FactSpan& span = table.spans[slot];
  if (!r.span_open) {
    r.span_open = true;
    r.span_length = 0;
    span.text_position = int16_t(r.written < r.size - 1 ? r.written : r.size - 1);
    return;
  }
  r.span_open = false;
  r.quiet = false;
  const int kept = r.span_length < kPhraseBytes ? r.span_length : kPhraseBytes;
  r.phrase[kept] = '\0';
  if (r.span_length > kPhraseBytes) NoteScriptFault(kFaultPhraseTooLong, ScriptCursor);
  span.length = int16_t(r.span_length);
  int where = 0;
  if (!FindPhrase(SectionText(kProblemTextCell), r.phrase, &where)) {
    NoteScriptFault(kFaultFactNotFound, ScriptCursor);
    return;
  }
  span.problem_position = int16_t(where);
  if (table.count < kMaxSpans) ++table.count;
}

// The '{' of a slot: the text goes on with the next value, read at LoopMark.
// False when no value lies ahead; the '{' is then an ordinary character.
bool OpenSlot(Reading& r) {
  if (r.in_slot || LoopActive != 1 || LoopMark == 0 || ScriptCursor >= LoopMark) {
    if (!r.in_slot) NoteScriptFault(kFaultSlotWithoutValue, ScriptCursor);
    return false;
  }
  NextScriptChar(&ScriptCursor);
  if (PeekScriptChar(ScriptCursor) == '}') NextScriptChar(&ScriptCursor);
  SlotResume = ScriptCursor;
  ScriptCursor = LoopMark;
  if (PeekScriptChar(ScriptCursor) == '@') {  // the "@f" between two groups
    NextScriptChar(&ScriptCursor);
    NextScriptChar(&ScriptCursor);
  }
  r.in_slot = true;
  return true;
}

// The end of a value: LoopMark moves past it, the values are used up when
// the next problem or the end of the file follows, and the text goes on
// after the slot.
void CloseSlot(Reading& r) {
  LoopMark = ScriptCursor;
  const char next = PeekScriptChar(LoopMark);
  if (next == '|' || (next == '@' && PeekSecondChar(&LoopMark) != 'f')) LoopActive = 0;
  ScriptCursor = SlotResume;
  SlotResume = 0;
  r.in_slot = false;
}

}  // namespace

int ReadSection(char* dest, int size, char terminator) {
  Reading r{};
  r.dest = dest;
  r.size = size;
  for (;;) {
    const char c = PeekScriptChar(ScriptCursor);
    if (c == '|' || c == '@') {
      if (!r.in_slot) break;
      // A value that runs into a command: the values end here.
      NoteScriptFault(kFaultValueWithoutEnd, ScriptCursor);
      CloseSlot(r);
      LoopActive = 0;
      continue;
    }
    if (c == '\0') {
      NextScriptChar(&ScriptCursor);
      if (r.in_slot) {
        CloseSlot(r);
        continue;
      }
      NoteScriptFault(kFaultStrayNul, ScriptCursor);
      break;
    }
    if (c == '&') {
      NextScriptChar(&ScriptCursor);
      const char x = PeekScriptChar(ScriptCursor);
      if (x == 'c' || x == 'd' || x == 'w') {
        --ScriptCursor;  // the command is the dispatcher's
        break;
      }
      if (x == 'q' || x == 'h') {
        if (x == 'q' && !r.span_open) {
          CurrentTable().quiet = 1;
          r.quiet = true;
        }
        NextScriptChar(&ScriptCursor);
        MarkFact(r);
      } else if (x == 'v') {
        if (UnknownLetterSet) {
          NextScriptChar(&ScriptCursor);
          Copy(r, UnknownLetter);
        } else {
          Copy(r, '&');
        }
      }
      continue;
    }
    if (c == '{') {
      if (OpenSlot(r)) continue;
      NextScriptChar(&ScriptCursor);
      Copy(r, c);
      continue;
    }
    NextScriptChar(&ScriptCursor);
    if (c == '\\') {
      const char x = PeekScriptChar(ScriptCursor);
      if (x == 'n' || x == 'f') {
        Copy(r, c);
      } else {
        NextScriptChar(&ScriptCursor);
        Copy(r, x);
      }
    } else if (c == '(') {
      ++ParenDepth;
      Copy(r, c);
    } else if (c == ')') {
      if (--ParenDepth < 0) {
        ParenDepth = 0;
      } else if ((terminator == ')' || terminator == ',') && ParenDepth == 0) {
        --ScriptCursor;  // the ')' that closes the command stays unread
        break;
      } else {
        Copy(r, c);
      }
    } else if (c == terminator) {
      break;
    } else {
      Copy(r, c);
    }
  }
  const int end = r.written < size - 1 ? r.written : size - 1;
  dest[end] = '\0';
  if (r.written > size - 1 && size == kSectionBytes)
    NoteScriptFault(kFaultSectionTooLong, ScriptCursor);
  return r.written;
}

int FindPhrase(const char* text, const char* phrase, int* where) {
  const size_t length = std::strlen(text);
  const size_t phrase_length = std::strlen(phrase);
  for (size_t at = 0; at < length; ++at) {
    size_t i = 0;
    while (i < phrase_length && at + i < length && upcase(text[at + i]) == upcase(phrase[i])) ++i;
    if (i == phrase_length) {
      *where = int(at);
      return 1;
    }
  }
  return 0;
}

void ShowSectionPart(int wn, const char* text, int length, int colour) {
  char piece[kSectionBytes];
  int total = 0;
  while (total < length && text[total] != '\0') ++total;
  int at = 0;
  for (;;) {
    int stop = at;
    while (stop < total && text[stop] != '\\') ++stop;
    const int count = stop - at < kSectionBytes - 1 ? stop - at : kSectionBytes - 1;
    std::memcpy(piece, text + at, size_t(count));
    piece[count] = '\0';
    if (stop >= total) {
      txputs(wn, piece, colour);
      return;
    }
    txputsc(wn, piece, colour);
    if (stop + 1 >= total) return;  // a backslash at the very end
    if (text[stop + 1] == 'n') {
      txputs(wn, "\n", colour);
      at = stop + 2;
      continue;
    }
    // "\f" and a two-digit column; missing digits end the text.
    if (stop + 3 >= total) return;
    const int column = (text[stop + 2] - '0') * 10 + (text[stop + 3] - '0');
    int row = 0, ignored = 0;
    txgetcur(wn, &row, &ignored);
    const WindowRecord* w = OpenWindowRecord(wn);
    const int last = w != nullptr ? w->last_col : 0;
    txsetcur(wn, row, column < 0 ? 0 : column > last ? last : column);
    at = stop + 4;
  }
}

void ShowSection(int wn, const char* text, int colour) {
  ShowSectionPart(wn, text, int(std::strlen(text)), colour);
}

void ResetMarkup() {
  std::memset(SpanTable, 0, sizeof SpanTable);
  TextIndex = 0;
  UnknownLetter = 0;
  UnknownLetterSet = 0;
}

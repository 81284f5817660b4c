// The markup inside lesson texts: reading a section out of the script (slots
// filled from value groups, marked facts, the student's letter, escapes),
// finding a phrase, and showing a text with its printing escapes.
#pragma once

#include <cstdint>

// A section holds at most 202 characters; its work buffer has room for them
// and the NUL.
constexpr int kSectionBytes = 203;
// A marked phrase is looked up by its first 20 characters.
constexpr int kPhraseBytes = 20;

// One marked fact: where it stands in its own text and in the problem text,
// and its length.
struct FactSpan {
  int16_t text_position;
  int16_t problem_position;
  int16_t length;
};
// The marked facts of one text: at most four count, the fifth record is
// scratch room for the span being read.
struct SpanRecords {
  int16_t count;
  int16_t quiet;  // set when a fact was marked with "&q": shown in the problem only
  FactSpan spans[5];
};
// The prompt, the first hint, the second hint, then the feedback of each
// known wrong answer of the request.
constexpr int kMistakeSpanTable0 = 3;
constexpr int kMistakeSpanTables = 4;  // as many as a request's known wrong answers
constexpr int kScratchSpanTable = kMistakeSpanTable0 + kMistakeSpanTables;  // texts read to be dropped
constexpr int kSpanTables = kScratchSpanTable + 1;
constexpr int kMaxSpans = 4;
extern SpanRecords SpanTable[kSpanTables];
// The table that the spans of the section being read go into: 0 the prompt,
// 1 the first hint, 2 the second hint, 3 on a wrong answer's feedback (the
// text that '&w' applies to).
extern int16_t TextIndex;

// The letter the student chose for the unknown, and whether one is chosen.
extern char UnknownLetter;
extern int16_t UnknownLetterSet;

// Reads from ScriptCursor into dest (room for size - 1 characters and the
// NUL) up to the end of the section: terminator is '@' for whole sections,
// ',' or ')' for command arguments. Returns the section's length before any
// cut.
int ReadSection(char* dest, int size, char terminator);
// Finds phrase in text, letters compared without regard to case: 1 and the
// offset of the first match in *where, or 0.
int FindPhrase(const char* text, const char* phrase, int* where);
// Shows a text in a window: "\n" breaks the line, "\f" and two digits move
// the cursor to that column of the current line.
void ShowSection(int wn, const char* text, int colour);
// Shows the first length characters of text in the same way.
void ShowSectionPart(int wn, const char* text, int length, int colour);

void ResetMarkup();

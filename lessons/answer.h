// Judging a typed answer against the expected one, the notices, the
// wrong-answer line and the praise.
#pragma once

#include <cstdint>

// 1 when the answer in EditBuffer is accepted for ExpectedAnswer and
// AnswerKind; 0 after a notice or the wrong-answer line.
int CheckAnswer();
// 1 right, 0 wrong, by the answer kind.
int JudgeAnswer();
// 1 when answer is judged right, by the request's answer kind, against the
// text of a section cell (the expected answer, or a known wrong answer).
int JudgeAgainst(const char* answer, uint16_t cell);
// Copies text into out (room for size bytes) ended before its first run of
// two letters.
void CutAtWord(const char* text, char* out, int size);
// Copies only digits, letters (upper case) and + - * / = of text into out.
void KeepSymbols(const char* text, char* out, int size);
// 1 when the first n characters of a and b agree, letters without regard to
// case (1 for n = 0).
int SamePrefix(const char* a, const char* b, int n);
// "@s": praise by name.
void Praise();
// The wrong-answer line: the answer, a wording, the name, ", try again.".
void TryAgain();

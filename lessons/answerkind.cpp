/*
 * Keeps the current answer kind and clears all its bytes at once.
 */
#include "lessons/answerkind.h"

#include <cstring>

char AnswerKind[8];

void ResetAnswerKind() {
  std::memset(AnswerKind, 0, sizeof AnswerKind);
}

// The answer kind of the current answer request; the field editor reads and
// may rewrite its first character. It is not reset between screens.
#pragma once

extern char AnswerKind[8];

void ResetAnswerKind();

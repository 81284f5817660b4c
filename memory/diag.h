// Diagnostic lines in the message window, used by the memory manager and the
// disk prompts, and the fatal end of the memory manager.
#pragma once

#include <cstdint>

// Starts a new line with text.
void DiagLine(const char* text);
// Continues the current line with text.
void DiagText(const char* text);
// Continues the current line with a blank and four upper-case hex digits.
void DiagHex(uint16_t value);
// Shows text on a new line, waits for a key and ends the program (status 0).
[[noreturn]] void r_pfatal(const char* text);

void ResetDiag();

// The section texts of a lesson: each a separately allocated string, named
// by its handle cell and replaced whenever its command comes again.
#pragma once

#include <cstdint>

// Reads a section from the script up to terminator and stores it, in a block
// of exactly the needed size, as the text of the handle cell (its old text is
// freed). 0 when there was no room for it (the student is told).
int ReadSectionText(uint16_t cell, char terminator);
// The text of a section, "" when it has none.
const char* SectionText(uint16_t cell);
// Frees every section text.
void FreeSectionTexts();

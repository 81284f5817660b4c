// The tune notation and its compiler into the two music files.
//
//   # a comment to the end of the line
//   tempo 120            quarter notes a minute (may change between notes)
//   voice 1              the melody: the speaker plays it, and the chip's
//                        first channel; voices 2 and 3 play on the chip only
//   C5/4 D5/8 E5/8 r/4   notes: a letter, # or b, an octave (C4 is middle C);
//   G4/4. A4/2+8 B3      r is a rest; /1 /2 /4 /8 /16 /32 the length, a dot
//                        adds half, +8 ties another length on; without a
//                        length the last one counts; bar lines | are ignored
//
// Every note is followed by a short silence (two ticks) so that repeated
// notes are heard apart. The files play at one timer tick a step, so
// lengths are exact to a sixtieth of a second, counted from the start of
// the voice so that voices stay together.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tune {

struct Files {
  std::vector<uint8_t> speaker;  // NAME.ib
  std::vector<uint8_t> chip;     // NAME.jr
};

// Compiles the text; on failure error holds "file:line: what is wrong".
bool compile(const std::string& text, const std::string& file_name, Files& out, std::string& error);

}  // namespace tune

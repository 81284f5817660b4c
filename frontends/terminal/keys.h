// The bytes a terminal sends for keys, decoded into the BIOS key codes the
// program reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace frontend {

// What decoding gives for Ctrl-C: the request to stop the program (no key
// has the code 0).
constexpr uint16_t kBreakRequest = 0;
// What decoding gives for F12 and for Ctrl-N (for terminals that keep F12
// to themselves): the request to put drive A's next disk in.
constexpr uint16_t kNextDiskRequest = 0xFFFF;

// The longest escape sequence kept while its end is awaited; a longer one
// is dropped as noise.
constexpr size_t kMaxSequence = 32;

// Bytes of an unfinished escape sequence, kept until the next read.
struct KeyDecoder {
  char pending[kMaxSequence];
  size_t size = 0;
  bool after_cr = false;  // a line feed right after a carriage return is the same Enter
  bool skipping = false;  // the rest of an overlong sequence is being read past
};

// Decodes what the terminal sent, appending a key code (scan code << 8 |
// character) for each key, or kBreakRequest for Ctrl-C. Keys that the
// program has no code for, other escape sequences and stray bytes are
// skipped; an unfinished sequence at the end waits in the decoder.
void decode_keys(KeyDecoder& decoder, std::string_view bytes, std::vector<uint16_t>& keys);

// True while an unfinished sequence waits for more bytes.
bool keys_pending(const KeyDecoder& decoder);

// No more bytes came after an unfinished sequence: a lone Esc byte is the
// Esc key; anything longer is dropped.
void flush_keys(KeyDecoder& decoder, std::vector<uint16_t>& keys);

}  // namespace frontend

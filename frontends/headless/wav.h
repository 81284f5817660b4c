// WAV files of the virtual PC's sound: 16-bit mono PCM at pc::kSoundRate,
// written as the samples arrive; the sizes in the header are filled in when
// the file is closed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace frontend {

struct WavFile {
  std::FILE* file = nullptr;
  uint32_t samples = 0;
  bool failed = false;
};

// Creates the file with a header for no samples yet; false when it cannot.
bool wav_open(WavFile& wav, const std::string& path);
void wav_write(WavFile& wav, const int16_t* samples, size_t count);
// Fills in the sizes and closes; false when anything could not be written.
bool wav_close(WavFile& wav);

// Reads a file that wav_open and wav_close wrote (16-bit mono PCM); false
// for anything else.
bool wav_read(const std::string& path, std::vector<int16_t>& samples, uint32_t& rate);

}  // namespace frontend

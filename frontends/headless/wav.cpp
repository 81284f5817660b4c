// Writing and reading the sound recordings of headless runs.
#include "frontends/headless/wav.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "pc/host.h"

namespace frontend {
namespace {

// The sample data starts at this offset: 12 bytes of RIFF and WAVE tags, 24 of format chunk and 8
// of data chunk heading.
constexpr size_t kHeaderBytes = 44;

void put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
void put16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
uint32_t get32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t get16(const uint8_t* p) {
  return uint16_t(p[0] | p[1] << 8);
}

// The canonical 44-byte header for a mono 16-bit file of n samples.
void header(uint8_t* h, uint32_t n) {
  const uint32_t data = n * 2;
  std::memcpy(h, "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36: for 1000 samples data is
  // 2000 and this field 2036.
  put32(h + 4, 36 + data);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  put32(h + 16, 16);
  put16(h + 20, 1);  // PCM
  put16(h + 22, 1);  // mono
  put32(h + 24, pc::kSoundRate);
  put32(h + 28, pc::kSoundRate * 2);
  put16(h + 32, 2);
  put16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  put32(h + 40, data);
}

}  // namespace

bool wav_open(WavFile& wav, const std::string& path) {
  wav = WavFile{};
  wav.file = std::fopen(path.c_str(), "wb");
  if (!wav.file) return false;
  uint8_t h[kHeaderBytes];
  header(h, 0);
  // A short write is only remembered here; the file stays open, and wav_close reports the failure.
  wav.failed = std::fwrite(h, 1, kHeaderBytes, wav.file) != kHeaderBytes;
  return true;
}

void wav_write(WavFile& wav, const int16_t* samples, size_t count) {
  if (!wav.file || count == 0) return;
  // A WAV file holds at most 4 GiB; a longer recording stops there.
  const size_t room = (0x7FFFFFF0u - kHeaderBytes) / 2 - wav.samples;
  // room counts the samples left before header and data reach 0x7FFFFFF0 bytes. Once it is 0,
  // further samples are dropped without setting failed, so wav_close can still succeed.
  if (count > room) count = room;
  std::vector<uint8_t> bytes(count * 2);
  for (size_t i = 0; i < count; ++i) put16(&bytes[2 * i], uint16_t(samples[i]));
  if (std::fwrite(bytes.data(), 1, bytes.size(), wav.file) != bytes.size()) wav.failed = true;
  wav.samples += uint32_t(count);
}

bool wav_close(WavFile& wav) {
  if (!wav.file) return false;
  uint8_t h[kHeaderBytes];
  header(h, wav.samples);
  // After a failed write the header is left alone and still says no samples.
  bool ok = !wav.failed && std::fseek(wav.file, 0, SEEK_SET) == 0 &&
            std::fwrite(h, 1, kHeaderBytes, wav.file) == kHeaderBytes;
  // fclose stands first so that the file is closed even when ok is already false.
  ok = std::fclose(wav.file) == 0 && ok;
  wav.file = nullptr;
  return ok;
}

bool wav_read(const std::string& path, std::vector<int16_t>& samples, uint32_t& rate) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The size test must come first: it keeps the fixed offsets below in range, and the subtraction
  // from b.size() from wrapping. A file that cannot be opened gives no bytes and fails here too.
  if (b.size() < kHeaderBytes || std::memcmp(b.data(), "RIFF", 4) != 0 ||
      std::memcmp(b.data() + 8, "WAVEfmt ", 8) != 0 || get16(&b[20]) != 1 || get16(&b[22]) != 1 ||
      get16(&b[34]) != 16 || std::memcmp(b.data() + 36, "data", 4) != 0)
    return false;
  const uint32_t data = get32(&b[40]);
  if (data > b.size() - kHeaderBytes) return false;
  rate = get32(&b[24]);
  samples.resize(data / 2);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(get16(&b[kHeaderBytes + 2 * i]));
  return true;
}

}  // namespace frontend

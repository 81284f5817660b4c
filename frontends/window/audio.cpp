// Sound through SDL's queued audio. The emulation runs in step with the
// wall clock in slices of a few milliseconds and queues what each slice
// rendered; the queue is kept short: filled with a little silence when it
// runs dry, trimmed when it grows past its bound.
#include "frontends/window/audio.h"

#include <vector>

#include "frontends/window/sdl.h"
#include "pc/host.h"

namespace frontend {
namespace {

// About 8 ms queued ahead when sound starts or after the queue ran dry,
// and never more than about 20 ms (the device's own buffer of 128 samples,
// 3 ms, comes on top).
constexpr uint32_t kPrefillSamples = pc::kSoundRate * 8 / 1000;
constexpr uint32_t kMostQueuedSamples = pc::kSoundRate * 20 / 1000;

SDL_AudioDeviceID device = 0;

void queue(const int16_t* samples, size_t count) {
  uint32_t queued = SDL_GetQueuedAudioSize(device) / 2;
  if (queued == 0) {
    // Ran dry (or just started): a short cushion of silence first.
    static const std::vector<int16_t> silence(kPrefillSamples, 0);
    SDL_QueueAudio(device, silence.data(), uint32_t(silence.size() * 2));
    queued = kPrefillSamples;
  }
  if (queued + count > kMostQueuedSamples) {
    // The device fell behind the clock: what would be late is dropped.
    const size_t drop = std::min(count, size_t(queued + count - kMostQueuedSamples));
    samples += drop;
    count -= drop;
  }
  if (count > 0) SDL_QueueAudio(device, samples, uint32_t(count * 2));
}

}  // namespace

bool open_audio(std::ostream& errors) {
  if (!load_sdl(errors)) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    errors << "zot: no sound: " << SDL_GetError() << "\n";
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = int(pc::kSoundRate);
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 128;
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    errors << "zot: no sound: " << SDL_GetError() << "\n";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  pc::set_sound_sink(queue);
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void close_audio() {
  if (device == 0) return;
  pc::set_sound_sink(nullptr);
  SDL_CloseAudioDevice(device);
  device = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace frontend

// zot-tune: compiles the tune notation into the program's two music files,
// and plays a tune through the program's own music player on the virtual PC.
//
//   zot-tune compile IN OUTNAME          writes OUTNAME.ib and OUTNAME.jr
//   zot-tune play IN [--chip] [--wav FILE]
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "files/datadir.h"
#include "flow/program.h"
#include "frontends/headless/wav.h"
#include "machine/detect.h"
#include "machine/hooks.h"
#include "machine/music.h"
#include "pc/host.h"
#include "tools/zot-tune/tunec.h"
#ifdef ZOT_HAVE_WINDOW
#include <SDL2/SDL.h>
#endif

namespace {

namespace fs = std::filesystem;

const char kUsage[] =
    "usage: zot-tune compile IN OUTNAME     the tune IN into OUTNAME.ib (speaker) and\n"
    "                                       OUTNAME.jr (sound chip)\n"
    "       zot-tune play IN [--chip] [--wav FILE]\n"
    "                                       plays IN on the speaker (--chip: the sound\n"
    "                                       chip of a PCjr), or records it to FILE\n";

// Reads in binary mode so line endings reach the parser unchanged. Only a failed open returns
// false: an empty file gives empty text, which tune::compile then rejects for having no voice 1.
bool read_text(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

// The stream is closed before it is tested, because buffered bytes may reach the disk only then. A
// full disk or a path that cannot be opened therefore both return false.
bool write_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  out.close();
  return bool(out);
}

// Prints the reason for a failure itself, so both commands just return 1.
bool compile_file(const std::string& in, tune::Files& files) {
  std::string text, error;
  if (!read_text(in, text)) {
    std::cerr << "zot-tune: cannot read " << in << "\n";
    return false;
  }
  if (!tune::compile(text, in, files, error)) {
    std::cerr << "zot-tune: " << error << "\n";
    return false;
  }
  return true;
}

int compile_command(const std::string& in, const std::string& outname) {
  tune::Files files;
  if (!compile_file(in, files)) return 1;
  // The pairs hold pointers, so neither byte vector is copied. If the .jr file fails, the .ib file
  // already written stays.
  for (const auto& [ext, bytes] :
       {std::pair{".ib", &files.speaker}, std::pair{".jr", &files.chip}}) {
    if (!write_bytes(outname + ext, *bytes)) {
      std::cerr << "zot-tune: cannot write " << outname << ext << "\n";
      return 1;
    }
  }
  return 0;
}

// The tune played as the program plays it: machine detection, the hooks,
// PlayTune, and a wait until it has ended.
void player_program() {
  ResetProgram();
  std::strcpy(DataDir, "A:\\ZOT");
  machdetect();
  InstallHooks();
  PlayTune("tune");
  // HLT sleeps until the next interrupt, so the wait lets machine time pass instead of spinning.
  // One halt comes before MusicSlot is first tested.
  pc::hlt();
  while (MusicSlot > 0) pc::hlt();
}

int play_command(const std::string& in, bool chip, const std::string& wav_path) {
  tune::Files files;
  if (!compile_file(in, files)) return 1;
  std::error_code ec;
  // The process id in the name keeps two players running at once out of each other's files.
  const fs::path dir = fs::temp_directory_path(ec) / ("zot-tune-" + std::to_string(getpid()));
  fs::create_directories(dir, ec);
  if (ec || !write_bytes((dir / "tune.ib").string(), files.speaker) ||
      !write_bytes((dir / "tune.jr").string(), files.chip)) {
    std::cerr << "zot-tune: cannot write a temporary folder\n";
    return 1;
  }
  pc::Config config;
  config.model = chip ? pc::Model::PCjr : pc::Model::AT;
  config.mounts.push_back({kDataDirectory, dir.string()});
  int status = 0;
  if (!wav_path.empty()) {
    frontend::WavFile wav;
    if (!frontend::wav_open(wav, wav_path)) {
      std::cerr << "zot-tune: cannot write " << wav_path << "\n";
      status = 1;
    } else {
      // The sink holds a reference to the local wav, so it must be cleared before wav is closed
      // and goes out of scope.
      pc::set_sound_sink([&wav](const int16_t* s, size_t n) { frontend::wav_write(wav, s, n); });
      pc::power_on(config);
      pc::load(player_program);
      while (pc::program_running()) pc::run_seconds(1);
      pc::set_sound_sink(nullptr);
      if (!frontend::wav_close(wav)) status = 1;
    }
  } else {
#ifdef ZOT_HAVE_WINDOW
    // SDL never returns 0 for an opened device, so a failed SDL_Init and a failed open both end in
    // the test below.
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec want{}, have{};
    want.freq = int(pc::kSoundRate);
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    // With no changes allowed, SDL converts to the hardware's format itself, and the sink can
    // queue its mono 16-bit samples as they are.
    if (SDL_Init(SDL_INIT_AUDIO) == 0) device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
      std::cerr << "zot-tune: no sound device (" << SDL_GetError() << "); try --wav FILE\n";
      status = 1;
    } else {
      // SDL counts bytes, and each sample has two.
      pc::set_sound_sink(
          [device](const int16_t* s, size_t n) { SDL_QueueAudio(device, s, uint32_t(n * 2)); });
      // SDL opens devices paused, so without this the queue would never drain.
      SDL_PauseAudioDevice(device, 0);
      pc::power_on(config);
      pc::load(player_program);
      while (pc::program_running()) {
        // Each pass makes 50 ms of sound and then waits 50 ms, which keeps the machine near
        // playback speed instead of queuing the whole tune at once.
        pc::run_seconds(0.05);
        SDL_Delay(50);
      }
      while (SDL_GetQueuedAudioSize(device) > 0) SDL_Delay(20);
      // Reached only when SDL's queue is empty, since closing the device drops what is still
      // queued.
      pc::set_sound_sink(nullptr);
      SDL_CloseAudioDevice(device);
      SDL_Quit();
    }
#else
    std::cerr << "zot-tune: this build has no sound output; use --wav FILE\n";
    status = 1;
#endif
  }
  // Also reached when no output could be opened and power_on was never called. A failed removal
  // leaves the exit status alone.
  pc::shutdown();
  fs::remove_all(dir, ec);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (args.size() == 3 && args[0] == "compile") return compile_command(args[1], args[2]);
  if (args.size() >= 2 && args[0] == "play") {
    bool chip = false;
    std::string wav;
    // A --wav without a file name falls through to the usage text; if repeated, the last one
    // counts.
    for (size_t i = 2; i < args.size(); ++i) {
      if (args[i] == "--chip") {
        chip = true;
      } else if (args[i] == "--wav" && i + 1 < args.size()) {
        wav = args[++i];
      } else {
        std::cerr << kUsage;
        return 2;
      }
    }
    return play_command(args[1], chip, wav);
  }
  std::cerr << kUsage;
  // Exit status 2 means a wrong command line and 1 a failed command; asking for help gives 0.
  return args.size() == 1 && (args[0] == "--help" || args[0] == "-h") ? 0 : 2;
}

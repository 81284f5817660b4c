// The program as the web page sees it: C calls that page.js makes. Calls that
// run the program (zw_start, zw_run) return nothing, since the hand-over
// between the page and the program unwinds the call; what they leave is read
// by the other calls, which never run it.
#include "frontends/web/api.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/launcher/options.h"
#include "frontends/web/keymap.h"
#include "frontends/web/pack.h"
#include "machine/entry.h"
#include "pc/host.h"
#include "pc/memory_files.h"

namespace {

// The page keeps its files in the virtual PC's memory store: where the data
// directory is (the files the module carries, then the lesson pack), and the
// file behind the printer.
constexpr const char* kEmbeddedData = "/disk/ZOT";
constexpr const char* kPrinterFile = "/printer.txt";
// The session record, when the page asks for one (--record), and the text the
// page kept of it from earlier visits.
constexpr const char* kRecordFile = "/record.rec";
// Drive C: (the one the program may write to), in the page's memory.
constexpr const char* kDriveC = "/c";
// Sound kept for the page at most (one second); older samples are dropped.
constexpr size_t kMostSound = pc::kSoundRate;

std::string error_text;
std::string text_out;  // what the last text call returned
std::vector<int16_t> sound;
bool sound_on = false;
uint8_t rgba[200][320][4];
pc::Frame shown, latest;  // the screen as zw_frame() last gave it, and as read since
bool shown_once = false;

// Runs the program, turning a failure into the error text.
void run_guarded(uint64_t clocks) {
  try {
    pc::run_for(clocks);
  } catch (const std::exception& e) {
    error_text = std::string("The program failed: ") + e.what();
  } catch (...) {
    error_text = "The program failed.";
  }
}

// Reads a file of the page's into text_out ("" when none).
void read_whole(const char* path) {
  if (!pc::memory_files_get(path, text_out)) text_out.clear();
}

// Adds the files of a pack to the data directory; how many, or -1. (Kept a
// call of its own: parks.js knows that its indirect calls never park.)
[[gnu::noinline]] int add_pack(std::string_view bytes) {
  const int added = frontend::unpack(bytes, [](const std::string& name, std::string_view data) {
    return pc::memory_files_put(std::string(kEmbeddedData) + "/" + name, data);
  });
  pc::files_changed();
  return added;
}

}  // namespace

extern "C" {

// Powers the PC on with the launcher's options (one a line: "--machine",
// "pcjr", ...) and starts the program; zw_error() tells whether it started.
void zw_start(const char* args) {
  error_text.clear();
  std::vector<std::string> words;
  std::string word;
  for (const char* c = args != nullptr ? args : ""; *c != '\0'; ++c) {
    if (*c != '\n') {
      word += *c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  // The files the module carries, on the first start.
  if (!pc::memory_files_is_folder(kEmbeddedData)) {
    pc::memory_files_make_folder(kEmbeddedData);
    const std::string_view carried(reinterpret_cast<const char*>(frontend::kEmbeddedPack),
                                   frontend::kEmbeddedPackSize);
    if (add_pack(carried) < 0) {
      error_text = "The program's own files are damaged.";
      return;
    }
  }
  frontend::Options options;
  std::string error;
  if (frontend::parse_options(words, options, error, true) != frontend::ParseOutcome::Run) {
    error_text = error.empty() ? "Unknown settings." : error;
    return;
  }
  if (options.data_dir.empty() && options.disks[0].empty()) options.data_dir = kEmbeddedData;
  if (options.printer.empty()) options.printer = kPrinterFile;
  if (options.drive_c.empty()) {
    pc::memory_files_make_folder(kDriveC);  // there already on a second start
    options.drive_c = kDriveC;
  }
  pc::Config config = frontend::make_config(options, "/");
  pc::power_on(config);
  pc::load(StartProgram);
  run_guarded(0);
}

// Adds the files of a lesson pack (frontends/web/pack.h) to the data
// directory. Returns how many were added, or -1 when the pack is malformed
// or a file cannot be written.
int zw_add_files(const uint8_t* pack, uint32_t size) {
  return add_pack(std::string_view(reinterpret_cast<const char*>(pack), size));
}

// The reason the program could not start or failed ("" when all is well).
const char* zw_error() {
  return error_text.c_str();
}

// Lets the program run while emulated time moves on by clocks.
void zw_run(uint32_t clocks) {
  if (pc::program_running()) run_guarded(clocks);
}

int zw_running() {
  return pc::program_running() ? 1 : 0;
}

// Presses the key of a key event (KeyboardEvent.code and .key) with these
// modifiers (frontend::kWeb*); 1 when it is a key of the PC's, else 0.
int zw_key(const char* code, const char* key, int modifiers) {
  const uint16_t bios = frontend::web_bios_key(code, key, modifiers);
  if (bios == 0 || !pc::program_running()) return 0;
  pc::press_key(bios);
  return 1;
}

// Ctrl-Break.
void zw_break() {
  if (pc::program_running()) pc::press_break();
}

// Whether the screen differs from what zw_frame() last gave: a page at rest
// need not draw it again.
int zw_frame_new() {
  pc::read_frame(latest);
  return !shown_once || std::memcmp(&latest, &shown, sizeof latest) != 0 ? 1 : 0;
}

// The screen as 320 x 200 RGBA pixels.
const uint8_t* zw_frame() {
  pc::Frame& frame = shown;
  pc::read_frame(frame);
  shown_once = true;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const uint32_t c = frame.rgb[frame.pixel[y][x] & 3];
      rgba[y][x][0] = uint8_t(c >> 16);
      rgba[y][x][1] = uint8_t(c >> 8);
      rgba[y][x][2] = uint8_t(c);
      rgba[y][x][3] = 255;
    }
  }
  return &rgba[0][0][0];
}

// Sound: on from now (rendered from the next run on), or off.
void zw_sound(int on) {
  sound.clear();
  sound_on = on != 0;
  if (!sound_on) {
    pc::set_sound_sink(nullptr);
    return;
  }
  pc::set_sound_sink([](const int16_t* samples, size_t count) {
    sound.insert(sound.end(), samples, samples + count);
    if (sound.size() > kMostSound)
      sound.erase(sound.begin(), sound.begin() + std::ptrdiff_t(sound.size() - kMostSound));
  });
}

// The samples rendered since the last zw_sound_take(), 16-bit mono at
// zw_rate() Hz.
const int16_t* zw_sound_data() {
  return sound.data();
}
uint32_t zw_sound_count() {
  return uint32_t(sound.size());
}
void zw_sound_take() {
  sound.clear();
}
uint32_t zw_rate() {
  return pc::kSoundRate;
}
uint32_t zw_timer_hz() {
  return uint32_t(pc::kTimerHz);
}

// The screen as text, one line a row.
const char* zw_screen_text() {
  text_out = pc::screen_text();
  return text_out.c_str();
}

// What the program wrote to the console (taken, so each piece comes once).
const char* zw_console() {
  text_out = pc::take_console_output();
  return text_out.c_str();
}

// Drive A's disks: the next one goes in, after the last the first again.
void zw_next_disk() {
  if (pc::disk_count('A') == 0) return;
  if (!pc::insert_disk('A', pc::inserted_disk('A') + 1)) pc::insert_disk('A', 1);
}
// The disk in drive A (from 1; 0 = none) times 256 plus how many it has.
uint32_t zw_disk_state() {
  return uint32_t(pc::inserted_disk('A')) * 256 + uint32_t(pc::disk_count('A'));
}

// The printer's paper: zw_printer_size() reads it, zw_printer_data() gives it.
uint32_t zw_printer_size() {
  read_whole(kPrinterFile);
  return uint32_t(text_out.size());
}
const char* zw_printer_data() {
  return text_out.data();
}

// The session record: zw_record_keep() puts back what the page kept before
// the program starts; zw_record_size() reads it, zw_record_data() gives it.
void zw_record_keep(const char* text) {
  pc::memory_files_put(kRecordFile, text != nullptr ? text : "");
}
uint32_t zw_record_size() {
  read_whole(kRecordFile);
  return uint32_t(text_out.size());
}
const char* zw_record_data() {
  return text_out.data();
}

}  // extern "C"

// The window front-end: SDL2 video, keyboard and frame pacing.
#include "frontends/window/window.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "frontends/window/audio.h"
#include "frontends/window/keymap.h"
#include "frontends/window/sdl.h"
#include "pc/host.h"
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace frontend {
namespace {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr uint32_t kFrameMs = 1000 / 60;
// With sound the machine runs in shorter slices, so that little sound needs
// to wait in the queue; the screen is still shown once a frame.
constexpr uint32_t kSoundSliceMs = 4;
// Frames that a closed window waits for the program to end after Ctrl-Break,
// and then after the power switch, before giving up on it.
constexpr int kBreakFrames = 3;
constexpr int kKillFrames = 30;

// The SDL objects of an open window.
struct Video {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* screen = nullptr;  // 320 x 200, nearest-neighbour
  SDL_Texture* scaled = nullptr;  // an integer multiple of it, linear
  int scale = 0;
};

Video video;
bool closing = false;
bool redraw = true;  // the window needs drawing even if the screen is unchanged
int closing_frames = 0;

#if defined(__SANITIZE_ADDRESS__)
// SDL and the graphics drivers keep some of what they allocate while the
// window opens, draws and closes, and a driver unloaded by SDL_Quit() cannot
// even be named in a leak report, so no suppression can match it: in a
// sanitizer build what this thread allocates in those calls is not counted
// as leaks.
using LibraryAllocations = __lsan::ScopedDisabler;
#else
struct LibraryAllocations {};
#endif

// Releases whatever the window holds and shuts SDL down.
void close_video() {
  [[maybe_unused]] LibraryAllocations library;
  if (video.scaled) SDL_DestroyTexture(video.scaled);
  if (video.screen) SDL_DestroyTexture(video.screen);
  if (video.renderer) SDL_DestroyRenderer(video.renderer);
  if (video.window) SDL_DestroyWindow(video.window);
  video = Video{};
  SDL_Quit();
}

// Opens the window, its renderer and the screen texture; false on failure.
bool open_video(std::ostream& errors) {
  [[maybe_unused]] LibraryAllocations library;
  if (!load_sdl(errors)) return false;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    errors << "zot: cannot open a window: " << SDL_GetError() << "\n";
    return false;
  }
  // Without a display SDL falls back to drivers that show nothing; a window
  // nobody sees could never be closed, so refuse unless asked for by name.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    errors << "zot: no display to open a window on; use --headless\n";
    SDL_Quit();
    return false;
  }
  video.window = SDL_CreateWindow("Tallywise", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960,
                                  720, SDL_WINDOW_RESIZABLE);
  if (video.window) video.renderer = SDL_CreateRenderer(video.window, -1, 0);
  if (video.renderer) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    video.screen = SDL_CreateTexture(video.renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
  }
  if (!video.screen) {
    errors << "zot: cannot open a window: " << SDL_GetError() << "\n";
    close_video();
    return false;
  }
  SDL_SetWindowMinimumSize(video.window, kScreenWidth, kScreenHeight * 6 / 5);
  // Typed characters as text, in whatever layout the keyboard has.
  SDL_StartTextInput();
  return true;
}

// The largest 4:3 rectangle centred in a w x h output.
SDL_Rect monitor_rect(int w, int h) {
  SDL_Rect r;
  if (int64_t(w) * 3 > int64_t(h) * 4) {
    r.h = h;
    r.w = h * 4 / 3;
  } else {
    r.w = w;
    r.h = w * 3 / 4;
  }
  r.x = (w - r.w) / 2;
  r.y = (h - r.h) / 2;
  return r;
}

// Makes the integer-scaled render target at least as tall as the monitor
// rectangle; false when the renderer has no render targets.
bool fit_scaled(int height) {
  int scale = std::clamp((height + kScreenHeight - 1) / kScreenHeight, 1, 8);
  if (scale == video.scale && video.scaled) return true;
  if (video.scaled) SDL_DestroyTexture(video.scaled);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  video.scaled =
      SDL_CreateTexture(video.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                        kScreenWidth * scale, kScreenHeight * scale);
  video.scale = video.scaled ? scale : 0;
  return video.scaled != nullptr;
}

// Draws the current screen: crisp integer scaling, then a smooth stretch
// to the 4:3 rectangle, black around it.
void present(const pc::Frame& frame) {
  [[maybe_unused]] LibraryAllocations library;
  static uint32_t argb[kScreenHeight][kScreenWidth];
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x)
      argb[y][x] = 0xFF000000 | frame.rgb[frame.pixel[y][x] & 3];
  }
  SDL_UpdateTexture(video.screen, nullptr, argb, kScreenWidth * 4);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(video.renderer, &w, &h);
  SDL_Rect rect = monitor_rect(w, h);
  SDL_Texture* source = video.screen;
  if (fit_scaled(rect.h) && SDL_SetRenderTarget(video.renderer, video.scaled) == 0) {
    SDL_RenderCopy(video.renderer, video.screen, nullptr, nullptr);
    SDL_SetRenderTarget(video.renderer, nullptr);
    source = video.scaled;
  }
  SDL_SetRenderDrawColor(video.renderer, 0, 0, 0, 255);
  SDL_RenderClear(video.renderer);
  SDL_RenderCopy(video.renderer, source, nullptr, &rect);
  SDL_RenderPresent(video.renderer);
}

// Switches between a window and the full screen.
void toggle_full_screen() {
  bool full = SDL_GetWindowFlags(video.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(video.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Starts ending the program as the window closes: Ctrl-Break first, so that
// it leaves through its normal exit path.
void start_closing() {
  if (closing) return;
  closing = true;
  closing_frames = 0;
  pc::press_break();
}

// The window's title names the disk in drive A and the key that changes it,
// when drive A has disks to change.
void show_disk_in_title() {
  if (pc::disk_count('A') == 0) return;
  const int disk = pc::inserted_disk('A');
  const std::string title =
      disk == 0 ? "Tallywise (drive A: empty; F12 puts a disk in)"
                : "Tallywise (disk " + std::to_string(disk) + " in drive A:; F12: next disk)";
  SDL_SetWindowTitle(video.window, title.c_str());
}

// F12: the next of drive A's disks goes in, after the last the first again.
void next_disk() {
  if (pc::disk_count('A') == 0) return;
  if (!pc::insert_disk('A', pc::inserted_disk('A') + 1)) pc::insert_disk('A', 1);
  show_disk_in_title();
}

// Handles the events waiting: keys to the keyboard, closing, full screen.
void handle_events() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT ||
        (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
      start_closing();
    } else if (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET ||
               e.type == SDL_RENDER_DEVICE_RESET) {
      redraw = true;
    } else if (e.type == SDL_KEYDOWN && !closing) {
      SDL_Scancode sc = e.key.keysym.scancode;
      uint16_t mod = e.key.keysym.mod;
      bool enter = sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER;
      if (enter && (mod & KMOD_ALT)) {
        if (!e.key.repeat) toggle_full_screen();
      } else if (sc == SDL_SCANCODE_F12) {
        if (!e.key.repeat) next_disk();
      } else if (uint16_t code = bios_key(sc)) {
        pc::press_key(code);
      }
    } else if (e.type == SDL_TEXTINPUT && !closing) {
      // Characters come as the keyboard's layout types them, one by one.
      const char* text = e.text.text;
      for (size_t i = 0; text[i] != '\0'; ++i) {
        const char one[2] = {text[i], '\0'};
        if (uint16_t code = bios_text_key(one)) pc::press_key(code);
      }
    }
  }
}

}  // namespace

int run_window(std::ostream& console, std::ostream& errors, bool mute) {
  closing = false;
  closing_frames = 0;
  redraw = true;
  if (!open_video(errors)) return 2;
  show_disk_in_title();
  const bool sound = !mute && open_audio(errors);
  const uint32_t slice_ms = sound ? kSoundSliceMs : kFrameMs;
  uint32_t last_shown = 0;
  auto frame = std::make_unique<pc::Frame>();
  auto shown = std::make_unique<pc::Frame>();
  const uint64_t freq = SDL_GetPerformanceFrequency();
  uint64_t last = SDL_GetPerformanceCounter();
  uint64_t remainder = 0;
  while (pc::program_running()) {
    uint32_t frame_start = SDL_GetTicks();
    handle_events();
    uint64_t counter = SDL_GetPerformanceCounter();
    uint64_t elapsed = std::min(counter - last, freq / 10);
    last = counter;
    uint64_t scaled = elapsed * pc::kTimerHz + remainder;
    remainder = scaled % freq;
    pc::run_for(scaled / freq);
    console << pc::take_console_output() << std::flush;
    if (closing) {
      // Counted in frames whatever the slice.
      const int before = int(uint32_t(closing_frames) * slice_ms / kFrameMs);
      ++closing_frames;
      const int frames = int(uint32_t(closing_frames) * slice_ms / kFrameMs);
      if (before < kBreakFrames && frames >= kBreakFrames && pc::program_running())
        pc::kill_program();
      if (frames > kBreakFrames + kKillFrames) break;
    }
    if (!pc::program_running()) break;
    if (frame_start - last_shown >= kFrameMs || slice_ms == kFrameMs) {
      last_shown = frame_start;
      pc::read_frame(*frame);
      if (redraw || std::memcmp(frame.get(), shown.get(), sizeof(pc::Frame)) != 0) {
        present(*frame);
        std::memcpy(shown.get(), frame.get(), sizeof(pc::Frame));
        redraw = false;
      }
    }
    uint32_t spent = SDL_GetTicks() - frame_start;
    if (spent < slice_ms) SDL_Delay(slice_ms - spent);
  }
  close_audio();
  close_video();
  if (pc::program_running()) {
    errors << "zot: the program did not end\n";
    return 1;
  }
  return pc::exit_status();
}

}  // namespace frontend

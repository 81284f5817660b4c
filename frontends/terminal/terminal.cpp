// The terminal front-end's loop, and the terminal's modes taken and given
// back in a way that also works from a signal handler.
#include "frontends/terminal/terminal.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "frontends/terminal/keys.h"
#include "frontends/terminal/render.h"
#include "pc/host.h"

namespace frontend {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kFrame = std::chrono::milliseconds(1000 / 60);
constexpr auto kSoundSlice = std::chrono::milliseconds(4);
// How long a lone Esc byte waits for the rest of a sequence.
constexpr auto kEscapeWait = std::chrono::milliseconds(40);
// Frames that closing waits for the program to end after Ctrl-Break, and
// then after the power switch, before giving up on it (as the window does).
constexpr int kBreakFrames = 3;
constexpr int kKillFrames = 30;

// The alternate screen, no cursor, no line wrap, and the default colours
// on a cleared screen; and the way back.
constexpr char kEnter[] = "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[0m\x1b[2J";
constexpr char kLeave[] = "\x18\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";

// What a signal handler may touch.
termios saved_modes;
volatile sig_atomic_t taken = 0;  // the terminal is in our modes
volatile sig_atomic_t interrupted = 0;
volatile sig_atomic_t terminated = 0;
volatile sig_atomic_t resized = 0;

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction previous_crash[std::size(kCrashSignals)];
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGWINCH};
struct sigaction previous_stop[std::size(kStopSignals)];

// Writes all of a buffer, carrying on after interruptions; false when the
// terminal is gone. Safe in a signal handler.
bool write_all(const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(STDOUT_FILENO, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= size_t(n);
  }
  return true;
}

// Gives the terminal its screen, cursor and modes back; only async-signal-
// safe calls, and only once.
void give_back() {
  if (!taken) return;
  taken = 0;
  int saved_errno = errno;
  write_all(kLeave, sizeof kLeave - 1);
  tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes);
  errno = saved_errno;
}

void on_crash(int sig) {
  give_back();
  // The handler that was there before (the default, or a sanitizer's)
  // deals with the fault when the signal comes again.
  for (size_t i = 0; i < std::size(kCrashSignals); ++i)
    if (kCrashSignals[i] == sig) sigaction(sig, &previous_crash[i], nullptr);
  raise(sig);
}

void on_stop(int sig) {
  if (sig == SIGWINCH)
    resized = 1;
  else if (sig == SIGINT)
    interrupted = 1;
  else
    terminated = 1;
}

void give_back_at_exit() {
  give_back();
}

// Puts the terminal in raw mode on the alternate screen, with handlers that
// give it back; false when it is no terminal.
bool take_terminal() {
  if (tcgetattr(STDIN_FILENO, &saved_modes) != 0) return false;
  termios raw = saved_modes;
  raw.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~tcflag_t(OPOST);
  // No signals from keys: Ctrl-C is read as a byte and ends the program
  // the gentle way; Ctrl-Z would stop us with the terminal taken.
  raw.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag = (raw.c_cflag & ~tcflag_t(CSIZE | PARENB)) | CS8;
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  interrupted = 0;
  terminated = 0;
  resized = 1;
  static bool at_exit = false;
  if (!at_exit) at_exit = std::atexit(give_back_at_exit) == 0;
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = on_crash;
  sa.sa_flags = SA_ONSTACK;
  for (size_t i = 0; i < std::size(kCrashSignals); ++i)
    sigaction(kCrashSignals[i], &sa, &previous_crash[i]);
  sa.sa_handler = on_stop;
  sa.sa_flags = SA_RESTART;
  for (size_t i = 0; i < std::size(kStopSignals); ++i)
    sigaction(kStopSignals[i], &sa, &previous_stop[i]);
  taken = 1;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0 || !write_all(kEnter, sizeof kEnter - 1)) {
    give_back();
    return false;
  }
  return true;
}

// Gives the terminal back and puts the signal handlers back as they were.
void release_terminal() {
  give_back();
  for (size_t i = 0; i < std::size(kStopSignals); ++i)
    sigaction(kStopSignals[i], &previous_stop[i], nullptr);
  for (size_t i = 0; i < std::size(kCrashSignals); ++i)
    sigaction(kCrashSignals[i], &previous_crash[i], nullptr);
}

// The terminal's size now.
TermLayout current_layout() {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0)
    return fit_layout(80, 25);
  return fit_layout(ws.ws_col, ws.ws_row);
}

// Reads what the terminal has sent so far; false at its end.
bool read_input(std::string& bytes) {
  char buffer[256];
  for (;;) {
    ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n > 0) {
      bytes.append(buffer, size_t(n));
      if (size_t(n) < sizeof buffer) return true;
      continue;
    }
    if (n == 0) return true;  // nothing waiting (no minimum in raw mode)
    if (errno == EINTR) continue;
    return errno == EAGAIN;
  }
}

// Where the program's cursor is, in terminal coordinates (for screen
// readers that follow the cursor).
void append_cursor(const TermLayout& l, std::string& out) {
  pc::HardwareState hw = pc::hardware();
  int row = std::min<int>(hw.cursor_row, 24), column = std::min<int>(hw.cursor_column, 39);
  int y = l.top + row * l.scale_y + l.scale_y / 2, x = l.left + column * l.scale_x;
  if (y >= l.rows || x >= l.columns) return;
  out += "\x1b[" + std::to_string(y + 1) + ";" + std::to_string(x + 1) + "H";
}

// The smallest terminal the screen is shown in: all 40 columns, and 24
// rows (the screen's last row, where disk errors appear, then takes the
// place of the one above it while it shows something).
constexpr int kLeastColumns = 40;
constexpr int kLeastRows = 24;

bool too_small(const TermLayout& l) {
  return l.columns < kLeastColumns || l.rows < kLeastRows;
}

// In place of the screen in a terminal too small for it: what size it needs,
// centred, each line cut to the terminal's width.
void emit_size_notice(const TermLayout& l, std::string& out) {
  const std::string lines[] = {
      "Tallywise needs a terminal",
      "of at least " + std::to_string(kLeastColumns) + " x " + std::to_string(kLeastRows) +
          " characters;",
      "this one is " + std::to_string(l.columns) + " x " + std::to_string(l.rows) + ".",
  };
  out += "\x1b[0m\x1b[2J";
  const int top = std::max(0, (l.rows - int(std::size(lines))) / 2);
  for (int i = 0; i < int(std::size(lines)) && top + i < l.rows; ++i) {
    const std::string text = lines[i].substr(0, size_t(l.columns));
    const int left = std::max(0, (l.columns - int(text.size())) / 2);
    out += "\x1b[" + std::to_string(top + i + 1) + ";" + std::to_string(left + 1) + "H" + text;
  }
}

// When the terminal shows fewer than the screen's 25 rows and the last row
// (the disk error line) shows something, it is drawn over the last row that
// the terminal shows.
void keep_error_row(const pc::Cell (&cells)[25][40], const TermLayout& l, TermPicture& p) {
  const int sy = std::max(l.scale_y, 1);
  const int shown_rows = (l.rows - l.top) / sy;
  if (shown_rows >= 25 || shown_rows < 1) return;
  bool text = false;
  for (const pc::Cell& c : cells[24]) text = text || (c.code != ' ' && c.code != 0);
  if (!text) return;
  for (int y = 0; y < sy; ++y)
    for (int x = 0; x < p.width; ++x)
      p.cells[size_t((shown_rows - 1) * sy + y) * size_t(p.width) + size_t(x)] =
          p.at(x, 24 * sy + y);
}

// Whether the screen shows the program's prompt for a disk.
bool asks_for_disk(const pc::Cell (&cells)[25][40]) {
  static constexpr char kPrompt[] = "Please insert disk";
  for (const auto& row : cells) {
    std::string text;
    for (const pc::Cell& c : row) text += c.code != 0 ? char(c.code) : ' ';
    if (text.find(kPrompt) != std::string::npos) return true;
  }
  return false;
}

// With no row to spare below the screen, the disk status (and so the keys
// that change the disk) is drawn over the terminal's last row while the
// program asks for a disk.
void overlay_disk_status(const std::string& status, const pc::Cell (&cells)[25][40],
                         const TermLayout& l, TermPicture& p) {
  if (status.empty() || l.rows > l.top + 25 * std::max(l.scale_y, 1)) return;
  if (!asks_for_disk(cells)) return;
  const int y = std::min(p.height, l.rows - l.top) - 1;
  const int width = std::min(p.width, l.columns - l.left);
  if (y < 0 || width <= 0) return;
  for (int x = 0; x < p.width; ++x)
    p.cells[size_t(y) * size_t(p.width) + size_t(x)] = TermCell{U' ', 0xFFFFFF, 0x000000};
  const std::string text = status.substr(0, size_t(width));
  const int left = std::max(0, (width - int(text.size())) / 2);
  for (size_t i = 0; i < text.size(); ++i)
    p.cells[size_t(y) * size_t(p.width) + size_t(left) + i].ch = char32_t(uint8_t(text[i]));
}

// Drive A's disk and the keys that change it, when drive A has disks to
// change; "" otherwise.
std::string disk_status() {
  if (pc::disk_count('A') == 0) return "";
  const int disk = pc::inserted_disk('A');
  if (disk == 0) return "Drive A: empty. F12 or Ctrl-N puts a disk in";
  return "Disk " + std::to_string(disk) + " of " + std::to_string(pc::disk_count('A')) +
         " in drive A:. F12 or Ctrl-N: next disk";
}

// Shows the disk status in the terminal's title and, when there is a row
// to spare below the screen, on the terminal's last row.
void emit_disk_status(const std::string& status, const TermLayout& l, std::string& out) {
  if (status.empty()) return;
  out += "\x1b]2;Tallywise (" + status + ")\x07";
  if (too_small(l) || l.rows <= l.top + 25 * std::max(l.scale_y, 1)) return;
  const std::string text = status.substr(0, size_t(l.columns));
  out += "\x1b[0m\x1b[" + std::to_string(l.rows) + ";1H\x1b[2K\x1b[" +
         std::to_string(std::max(0, (l.columns - int(text.size())) / 2) + 1) + "G" + text;
}

// The next of drive A's disks goes in, after the last the first again.
void next_disk() {
  if (pc::disk_count('A') == 0) return;
  if (!pc::insert_disk('A', pc::inserted_disk('A') + 1)) pc::insert_disk('A', 1);
}

}  // namespace

bool terminal_available() {
  return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
}

bool display_named() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

int run_terminal(std::ostream& console, std::ostream& errors, bool sound) {
  if (!terminal_available() || !take_terminal()) {
    errors << "zot: --terminal needs a terminal on standard input and output\n";
    return 2;
  }
  auto frame = std::make_unique<pc::Frame>();
  auto shown_frame = std::make_unique<pc::Frame>();
  struct Cells {
    pc::Cell at[25][40];
  };
  auto cells = std::make_unique<Cells>();
  TermPicture picture, shown;
  TermLayout layout;
  KeyDecoder decoder;
  std::vector<uint16_t> keys;
  std::string input, output, console_text;
  bool closing = false, redraw = true, gone = false;
  int closing_frames = 0;
  auto escape_since = Clock::now();
  auto last = Clock::now();
  // With sound the machine runs in short slices, so that little sound waits
  // in the queue; the screen is still looked at once a frame.
  const auto slice = sound ? kSoundSlice : kFrame;
  auto last_shown = Clock::now() - kFrame;
  auto closing_since = Clock::now();
  std::string status, shown_status;
  uint64_t remainder = 0;  // timer clocks times nanoseconds not yet run
  constexpr uint64_t kNanos = 1000000000;
  while (pc::program_running()) {
    auto frame_start = Clock::now();
    // Keys.
    input.clear();
    if (!gone && !read_input(input)) gone = true;
    keys.clear();
    if (!input.empty()) {
      decode_keys(decoder, input, keys);
      escape_since = frame_start;
    } else if (keys_pending(decoder) && frame_start - escape_since >= kEscapeWait) {
      flush_keys(decoder, keys);
    }
    for (uint16_t code : keys) {
      if (code == kBreakRequest)
        interrupted = 1;
      else if (code == kNextDiskRequest)
        next_disk();
      else if (!closing)
        pc::press_key(code);
    }
    if ((interrupted || terminated || gone) && !closing) {
      closing = true;
      closing_since = frame_start;
      pc::press_break();
    }
    if (resized) {
      resized = 0;
      layout = current_layout();
      output += "\x1b[0m\x1b[2J";
      shown = TermPicture{};
      shown_status.clear();
      redraw = true;
    }
    // Time.
    auto now = Clock::now();
    uint64_t elapsed =
        uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(
                     std::min<Clock::duration>(now - last, std::chrono::milliseconds(100)))
                     .count());
    last = now;
    uint64_t scaled = elapsed * pc::kTimerHz + remainder;
    remainder = scaled % kNanos;
    pc::run_for(scaled / kNanos);
    console_text += pc::take_console_output();
    if (closing) {
      // Counted in frames whatever the slice.
      const int before = closing_frames;
      closing_frames = int((now - closing_since) / kFrame) + 1;
      if (before < kBreakFrames && closing_frames >= kBreakFrames && pc::program_running())
        pc::kill_program();
      if (closing_frames > kBreakFrames + kKillFrames) break;
    }
    if (!pc::program_running()) break;
    // Screen, once a frame.
    if (redraw || frame_start - last_shown >= kFrame) {
      last_shown = frame_start;
      pc::read_frame(*frame);
      if (too_small(layout)) {
        if (redraw) emit_size_notice(layout, output);
        redraw = false;
      } else if (redraw || disk_status() != shown_status ||
                 std::memcmp(frame.get(), shown_frame.get(), sizeof(pc::Frame)) != 0) {
        pc::read_cells(cells->at);
        render_screen(*frame, cells->at, layout.scale_x, layout.scale_y, picture);
        keep_error_row(cells->at, layout, picture);
        overlay_disk_status(disk_status(), cells->at, layout, picture);
        emit_changes(picture, shown, layout, output);
        append_cursor(layout, output);
        std::swap(picture, shown);
        std::memcpy(shown_frame.get(), frame.get(), sizeof(pc::Frame));
        redraw = false;
      }
      status = disk_status();
      if (status != shown_status) {
        emit_disk_status(status, layout, output);
        if (!too_small(layout)) append_cursor(layout, output);
        shown_status = status;
      }
    }
    if (!output.empty()) {
      if (!gone && !write_all(output.data(), output.size())) gone = true;
      output.clear();
    }
    // Wait for a key or the next frame.
    auto deadline = frame_start + slice;
    if (keys_pending(decoder)) deadline = std::min(deadline, escape_since + kEscapeWait);
    auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    if (wait.count() > 0 && poll(&fd, gone ? 0 : 1, int(wait.count())) > 0 &&
        (fd.revents & (POLLHUP | POLLERR | POLLNVAL)))
      gone = true;
  }
  release_terminal();
  console << console_text << pc::take_console_output() << std::flush;
  if (pc::program_running()) {
    errors << "zot: the program did not end\n";
    return 1;
  }
  return pc::exit_status();
}

}  // namespace frontend

// The virtual PC as the front-ends and tests see it: power it on, load and
// run a program in lockstep with emulated time, press keys, and read back the
// screen and the state of the hardware.
//
// The program runs on a thread of its own, but never at the same time as the
// host: run_for() hands it the CPU and returns when the program waits with
// nothing left to do (or has ended). All other calls here are made while the
// program is parked, so nothing is shared racily.
#pragma once

#ifdef ZOT_PROGRAM_CODE
#error "pc/host.h is for front-ends and tests: the program reaches the machine through pc/pc.h"
#endif

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "pc/pc.h"

namespace pc {

enum class Model { PC, XT, AT, PCjr, Tandy, Compaq };

// Longest command tail a program segment prefix holds, in characters: the
// blank put before the words counts, the closing carriage return does not.
constexpr size_t kMaxCommandTail = 126;

// Monday 14 September 1987, 08:30:00.
constexpr int64_t kFixedClockStart = 558606600;

struct Config {
  Model model = Model::AT;
  int floppies = 1;          // 1 to 4
  std::string command_tail;  // the words after the program's name (cut to
                             // kMaxCommandTail with the blank before them)
  // Host folders behind A:, B: and C: ("" = no disk). A: and B: are floppy
  // disks that stay in their drives; C: is the hard disk, the one drive the
  // program may write to.
  std::string drive_dir[3];
  // Floppy drives A: to D: that hold one of several disks (host folders);
  // the first is in the drive at power-on. A list here takes the drive over
  // from drive_dir.
  std::vector<std::string> floppy_disks[4];
  // Host folders shown at a DOS path, e.g. {"A:\\ZOT", "/usr/share/zot"}: the
  // path's drive is then ready even when drive_dir leaves it empty.
  std::vector<std::pair<std::string, std::string>> mounts;
  char current_drive = 'C';  // the drive the program is started from
  uint8_t dos_major = 3, dos_minor = 30;
  // Host file that the printer on the first parallel port appends to; with
  // none, the printer is off line.
  std::string printer_file;
  // Host file that the program's session record is appended to, shown to
  // the program as E:\SESSION.REC, the one file of drive E:; with none,
  // drive E: is not there.
  std::string record_file;
  // Whether the folders and files named above are in the memory store
  // (pc/memory_files.h) instead of on the host's file system.
  bool memory_files = false;
  // The local date and time at power-on, in seconds since 1970-01-01 00:00
  // of the same clock; DOS's date and time count on from it with emulated
  // time. The default is a fixed moment, so that runs on virtual time repeat.
  int64_t clock_start = kFixedClockStart;
  // Wall-clock time the program may run without waiting for an interrupt
  // before the machine names the stall and aborts; 0 = no limit.
  int stall_limit_ms = 10000;
};

// Timer input clock of the PC, in Hz.
constexpr uint64_t kTimerHz = 1193182;

// Every call here is the host's: made from the program's thread, it throws
// std::logic_error. With no program loaded the host may also call program
// routines itself ("direct mode", as tests do); a wait for an interrupt then
// lets time run freely to the next timer interrupt.
//
// Resets every device, the BIOS data area, ROM bytes, vectors and DOS to the
// state just after boot (video mode 3, timer at 18.2 Hz). Ends a program that
// is still loaded.
void power_on(const Config& config);

// Loads a program: builds its program segment prefix (with the command tail)
// and makes it ready to start at the next run_for(). entry receives DS = ES =
// the PSP segment.
using ProgramEntry = void (*)(Regs&);
void load(ProgramEntry entry);

// Runs any piece of code as the loaded program (for tests of routines that
// wait for keys or time). It ends like a program that returns to DOS.
void load(std::function<void()> body);

// Ends a loaded program and joins its thread. Call it before the process
// exits; nothing does it at exit.
void shutdown();

// Lets the program run while emulated time moves forward by `clocks` timer
// clocks; returns when the time is used up and the program is halted, or the
// program has ended. run_for(0) only lets it act on keys already pressed.
// An exception that escapes the program ends it and is rethrown here.
void run_for(uint64_t clocks);
inline void run() {
  run_for(0);
}
inline void run_seconds(double s) {
  run_for(uint64_t(s * double(kTimerHz) + 0.5));
}

// True from load() until the program has ended (and the command interpreter
// has made its first call after it).
bool program_running();
bool program_waiting();  // parked in hlt() with time used up
int exit_status();       // the status of the last program that ended

// Emulated time since power-on, in timer clocks.
uint64_t now();

// The host has created or removed files in a folder that a disk or mount
// serves: the virtual DOS reads its listings afresh. (Natively a change is
// also seen by its time, two seconds on; under WebAssembly only thus.)
void files_changed();

// Floppy disks: puts disk n (from 1) of a drive's list in (false when the
// drive has no such disk), or takes the disk out.
bool insert_disk(char drive, int n);
void eject_disk(char drive);
int inserted_disk(char drive);  // from 1; 0 when the drive is empty
int disk_count(char drive);     // how many disks the drive's list holds

// Keyboard: a BIOS key code (scan code << 8 | character). Returns false when
// the 16-key buffer is full and the key was dropped.
bool press_key(uint16_t code);
// Ctrl-Break: the next key read gets code 0 and DOS ends the program.
void press_break();
// Ends a loaded program, as a power switch would: it ends at its next wait
// for an interrupt, and DOS and the command interpreter still run their
// end-of-program work.
void kill_program();

// The screen: 320 x 200 pixels of colour indices 0..3 (mode 4), or blank in
// other modes, and the RGB values the adapter shows for them.
struct Frame {
  uint8_t pixel[200][320];  // colour numbers 0..3
  uint32_t rgb[4];          // 0xRRGGBB for colour numbers 0..3
};
void read_frame(Frame& f);
// 0xRRGGBB of the 16 colours of the colour graphics adapter.
extern const uint32_t kCgaRgb[16];

// The 40 x 25 character cells as text, one line per row (UTF-8; box-drawing
// glyphs as their Unicode forms), read back from display memory by
// recognising the font's glyphs in any colour.
std::string screen_text();
// The character code that a cell shows, or ' ' when it holds no glyph.
uint8_t cell_char(int row, int column);

// A character cell as read_cells() sees it. A cell that shows a glyph has
// its code (as cell_char gives it) with the colour numbers of the glyph's
// pixels (ink) and of the others (paper); a cell of one colour has code ' '
// and that colour as both; any other cell (a piece of a picture) has code 0.
struct Cell {
  uint8_t code;
  uint8_t ink;
  uint8_t paper;
};
// All the cells of the 40 x 25 screen at once; in modes other than the
// four-colour one every cell is a blank of colour 0.
void read_cells(Cell (&cells)[25][40]);

// What the hardware holds now, for front-ends and tests.
struct HardwareState {
  uint8_t video_mode;
  uint8_t text_columns;
  uint8_t background;       // colour select register: background colour 0..15
  uint8_t palette;          // 0 or 1
  uint32_t timer0_divisor;  // 1..65536
  uint32_t timer2_divisor;
  uint8_t port61;
  uint8_t sn_attenuation[4];  // 0 = loudest, 15 = silent
  uint16_t sn_tone[3];
  FarPtr vector[256];
  uint16_t cursor_row, cursor_column;
};
HardwareState hardware();

// Sound: the speaker (timer channel 2 gated by port 0x61) and, on a PCjr or
// Tandy 1000 while port 0x61 routes it, the SN76489 chip, rendered against
// emulated time as 16-bit mono samples at kSoundRate: sample n covers the
// timer clocks from n * kTimerHz / kSoundRate on. Nothing is rendered while
// no sink is set; with one, every run_for() ends by handing it the samples
// up to the new now(), in order, on the host's thread.
constexpr uint32_t kSoundRate = 44100;
using SoundSink = std::function<void(const int16_t* samples, size_t count)>;
// Sets the sink (rendering starts at now()), or clears it with nullptr. The
// sink stays through power_on().
void set_sound_sink(SoundSink sink);

// Output the program wrote to the DOS console (handles 1 and 2 when they are
// not redirected); front-ends pass it on to the host's streams.
std::string take_console_output();

}  // namespace pc

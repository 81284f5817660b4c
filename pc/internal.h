// Shared state of the virtual PC's devices. Only pc/ includes this.
#pragma once

#ifdef ZOT_PROGRAM_CODE
#error "pc/internal.h is the virtual PC's own: the program reaches the machine through pc/pc.h"
#endif

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/host.h"
#include "pc/pc.h"

namespace pc::detail {

// The address space: 1 MiB plus the 64 KiB that FFFF:xxxx reaches.
constexpr uint32_t kMemorySize = 0x110000;
extern uint8_t memory[kMemorySize];

// Segments the machine lays out at power-on.
constexpr uint16_t kBiosDataSeg = 0x0040;
constexpr uint16_t kDosSeg = 0x0070;        // DOS's own routines (fake code addresses)
constexpr uint16_t kCommandSeg = 0x0500;    // the command interpreter's code and PSP
constexpr uint16_t kProgramPsp = 0x0800;    // where load() puts the program
constexpr uint16_t kProgramCode = 0x0810;   // PSP + 0x10
constexpr uint16_t kProgramData = 0x2000;   // the program's data segment (64 KiB)
constexpr uint16_t kMemoryTopSeg = 0xA000;  // end of conventional memory (640 KiB)
constexpr uint16_t kMonoSeg = 0xB000;       // monochrome display memory: absent
constexpr uint16_t kColourSeg = 0xB800;     // colour display memory: 16 KiB, mirrored once
constexpr uint16_t kBiosSeg = 0xF000;       // BIOS ROM

// Whether a linear address is RAM that programs may write.
bool is_ram(uint32_t linear);

// Routines that live in ROM or in DOS: registered under a far address so that
// vectors can point at them. register_routine(seg, h) gives each new routine
// the next free offset in seg; the same routine keeps its address.
FarPtr register_routine(uint16_t seg, Handler h);
Handler routine_at(FarPtr p);  // nullptr when nothing lives there

// Writes a byte anywhere, ROM included; the machine's set-up only.
void rom_poke(uint32_t linear, uint8_t value);
// RAM cleared, absent memory and ROM 0xFF, interrupt flag set.
void memory_power_on();

// The interrupt vector table at 0000:0000.
FarPtr get_vector(uint8_t n);
void set_vector(uint8_t n, FarPtr p);

// Raised through the program's stack when DOS ends it; caught at the base of
// the program's thread. Only the machine throws or catches it.
struct ProgramEnded {};
// Called by DOS (terminate services, Ctrl-Break) with the exit status.
[[noreturn]] void end_program(int status);

// Devices, each reset by power_on().
void video_power_on();                    // video.cpp: mode 3, vector 10h, palette
void keyboard_power_on();                 // keyboard.cpp: BDA buffer, vector 16h
void timer_power_on();                    // timer.cpp: PIT, PIC, vectors 08h and 1Ch
void dos_power_on(const Config& config);  // dos.cpp: vectors 20h-24h, 21h, files

// Video state that ports and host.h read (video.cpp).
struct VideoState {
  uint8_t mode;
  uint8_t columns;
  uint8_t background;  // 0..15
  uint8_t palette;     // 0 or 1
  uint8_t intensity;   // 0 or 1: the bright set of the four-colour palettes
};
VideoState video_state();

// The BIOS's character shapes for the codes 0 to 127: 8 pixel rows each, top
// row first, bit 7 the leftmost pixel (generated from a console font).
extern const uint8_t kRomFont[128][8];

// Keyboard (keyboard.cpp): whether a key is waiting in the BIOS buffer.
bool key_waiting();

// Sound hardware state that ports write (sound_chip.cpp).
struct SoundState {
  uint32_t timer2_divisor;
  uint8_t port61;
  uint8_t sn_attenuation[4];
  uint16_t sn_tone[3];
};
SoundState sound_state();
uint32_t timer0_divisor();

// Timer (timer.cpp): the one step of the interrupt controller: delivers IRQ0
// if one is due by limit and not blocked (true), else lets blocked periods
// pass up to limit (false).
bool timer_step(uint64_t limit);
// Lets every tick due by limit pass at once through the program's
// quiet-tick routine (true), or nothing when one must be delivered (false).
bool timer_skip_quiet(uint64_t limit);
// What the ports of the timer and the interrupt controller do (ports.cpp).
void timer_control(uint8_t value);             // 0x43
void timer_count(int channel, uint8_t value);  // 0x40 and 0x42
void pic_command(uint8_t value);               // 0x20
void pic_set_mask(uint8_t value);              // 0x21
uint8_t pic_mask();
void sound_chip_write(uint8_t value);  // 0xC0 (sound_chip.cpp)
void port61_write(uint8_t value);      // 0x61 (speaker.cpp)

struct SquareWave;
struct Gain;
// Sound (sound_out.cpp, speaker.cpp, sound_chip.cpp). Every write that
// changes what is heard first renders the sound up to the emulated now.
void sound_catch_up();
void sound_power_on();
// The integral of a square wave over d timer clocks; the wave moves on by d.
double square_integral(SquareWave& w, double d);
// Moves a gain one sample's way toward its target.
void gain_step(Gain& g);
// Hands the samples rendered up to now to the host's sink, if it has one.
void sound_deliver();
// After a count or control word reaches timer channel 2.
void speaker_timer_changed(bool control_word);
// Adds the speaker's and the chip's output over d timer clocks to *sum, as
// the integral of their signal; they move on by d.
void speaker_render(double d, double* sum);
void sound_chip_render(double d, double* sum);
// Moves each source's gain one sample's way toward its target.
void speaker_gain_step();
void sound_chip_gain_step();
uint64_t next_irq0_time();  // when the next IRQ0 is or was due

// BIOS (bios_rom.cpp): ROM bytes, equipment word, default vectors, printer.
void bios_power_on(const Config& config);

// Keyboard (keyboard.cpp): appends a key to the BIOS buffer; false when full.
bool keyboard_put(uint16_t code);

// CPU (cpu.cpp): whether the caller runs as the loaded program; the
// lockstep's part of power-on and shut-down; and an empty key-status poll,
// which after a run of them waits for the next interrupt as time would pass.
bool on_program_thread();
// The part of pc::hlt_for_key() before the wait: ticks that only count
// pass in one step while the program waits for a key.
void skip_quiet_ticks();
void lockstep_power_on(const Config& config);
void lockstep_shutdown();
void idle_poll();

// DOS (dos.cpp, dos_files.cpp).
constexpr int kDriveCount = 5;   // A to E
void dos_build_psp();            // the program's PSP and fresh handles
void dos_interpreter_resumes();  // the command interpreter's first call after a program
int dos_exit_status();
// Asks int 24h about a drive that is not ready; true to retry.
bool critical_error(int drive, bool writing);
void console_write(const uint8_t* data, size_t n);
void files_power_on(const Config& config);
void files_reset_handles();  // handles 0-4 only: con, con, con, aux, prn
void files_close_program();
void files_select_drive(uint8_t drive);
int files_current_drive();
bool files_service(Regs& r);  // 3Bh-46h; false for other functions

// Everything the devices hold between calls, in one place, so that power-on
// is one assignment. The address space itself is the memory array above.
struct TimerChannel {
  uint32_t divisor = 65536;  // 1..65536
  uint8_t low = 0;
  bool want_high = false;
};

struct TimerState {
  TimerChannel ch0, ch2;
  uint64_t next_irq0 = 65536;   // when channel 0 next raises IRQ0
  bool irq0_requested = false;  // latched in the controller, not yet delivered
  uint64_t requested_at = 0;
  bool in_service = false;
  uint8_t mask = 0;            // the interrupt controller's mask register
  QuietTicks quiet = nullptr;  // the program's ticks that only count
  FarPtr quiet_vector;         // vector 08h when quiet was set
};

// A square wave between +1 and -1: its period in timer clocks (0 = none)
// and how far into the period it stands; the first half is high.
struct SquareWave {
  double period = 0;
  double phase = 0;
};

// How loud a sound source is on the output: the level moves toward the
// target a little at every sample, so that notes start and stop without
// clicks.
struct Gain {
  double level = 0;
  double target = 0;
};

struct SoundChipState {
  uint8_t attenuation[4] = {15, 15, 15, 15};
  uint16_t tone[3] = {0, 0, 0};
  uint8_t noise_control = 0;  // bit 2 white noise, bits 0-1 the rate
  uint8_t latch = 0;          // the last latch byte
  uint16_t lfsr = 0x4000;     // the noise shift register
  SquareWave wave[3];
  double noise_phase = 0;  // timer clocks into the current shift
  Gain gain[4];
};

// The speaker behind timer channel 2 and port 0x61.
struct SpeakerState {
  bool counting = false;  // a count is loaded and the gate is open
  SquareWave wave;
  Gain gain;
};

// Where sound rendering stands: the emulated time rendered so far, in units
// of 1/kSoundRate timer clocks, the part of the current sample summed so
// far, and the samples not yet handed to the host.
struct SoundOutState {
  bool on = false;
  uint64_t rendered = 0;
  double partial = 0;
  std::vector<int16_t> samples;
};

// The colour adapter's registers as the BIOS last set them.
struct Adapter {
  uint8_t mode = 0;           // 0..7
  uint8_t columns = 0;        // text columns of the mode
  uint8_t colour_select = 0;  // bits 0-3 background, bit 4 intensity, bit 5 palette
};

// One file open in DOS, shared by the handles that dup() made from it.
enum class FileKind : uint8_t { Free, Con, Aux, Prn, Nul, Host };
struct OpenFile {
  FileKind kind = FileKind::Free;
  int fd = -1;
  uint8_t access = 0;  // 0 read, 1 write, 2 both
  uint32_t pos = 0;
  int refs = 0;
};

// A host folder shown at a DOS directory.
struct Mount {
  int drive = 0;
  std::vector<std::string> dir;
  std::string host;
};

constexpr int kHandles = 20;    // a process's handle table
constexpr int kOpenFiles = 40;  // the system's open-file table

struct FilesState {
  OpenFile files[kOpenFiles];
  int handles[kHandles] = {};  // index into files[], -1 when closed
  int current_drive = 2;
  std::vector<std::string> cwd[kDriveCount];
  // The disks a drive can hold (host folders) and which is in it (-1: none).
  std::vector<std::string> disks[kDriveCount];
  int inserted[kDriveCount] = {-1, -1, -1, -1, -1};
  bool writable[kDriveCount] = {};  // only the hard disk; floppies and mounts are read-only
  std::vector<Mount> mounts;
  std::string record_file;  // the host file behind E:\SESSION.REC; "" = no drive E:
};

struct DosState {
  Config config;
  int last_status = 0;
  bool in_interpreter = false;  // the command interpreter runs after a program's end
  std::string console;          // console output not yet taken by the host
};

struct MachineState {
  uint64_t clock_now = 0;              // emulated time in timer clocks
  uint16_t current_cs = kProgramCode;  // the code segment executing now
  bool interrupts_enabled = true;      // what cli()/sti() recorded
  int nesting = 0;                     // interrupt routines running inside each other
  TimerState timer;
  uint8_t port61 = 0;
  SoundChipState sound_chip;
  SpeakerState speaker;
  SoundOutState sound_out;
  bool break_pending = false;  // Ctrl-Break pressed, not yet acted on by DOS
  Adapter adapter;
  DosState dos;
  FilesState files;
  std::string printer_file;  // host file the printer appends to; "" = off line
};
extern MachineState machine;

// DOS's failure convention: carry set, AX = the error number.
inline void dos_fail(Regs& r, uint16_t error) {
  r.carry = true;
  r.ax = error;
}

}  // namespace pc::detail

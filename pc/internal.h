// Shared state of the virtual PC's devices. Only pc/ includes this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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

// The code segment that is executing now: the program's, the command
// interpreter's, or a ROM/DOS routine's. intr() stores it into Regs::cs.
extern uint16_t current_cs;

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
extern bool break_pending;  // Ctrl-Break pressed, not yet acted on by DOS

// Sound hardware state that ports write (timer.cpp).
struct SoundState {
  uint32_t timer2_divisor;
  uint8_t port61;
  uint8_t sn_attenuation[4];
  uint16_t sn_tone[3];
};
SoundState sound_state();
uint32_t timer0_divisor();

// Timer (timer.cpp): emulated time in timer clocks, and the one step of the
// interrupt controller: delivers IRQ0 if one is due by limit and not blocked
// (true), else lets blocked periods pass up to limit (false).
extern uint64_t clock_now;
bool timer_step(uint64_t limit);
uint64_t next_irq0_time();  // when the next IRQ0 is or was due

// BIOS (bios_rom.cpp): ROM bytes, equipment word, default vectors, printer.
void bios_power_on(const Config& config);
std::string take_printer_output();  // what int 17h printed so far

// Keyboard (keyboard.cpp): appends a key to the BIOS buffer; false when full.
bool keyboard_put(uint16_t code);

// CPU (cpu.cpp): whether the caller runs as the loaded program.
bool on_program_thread();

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

}  // namespace pc::detail

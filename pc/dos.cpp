// DOS: the system services of interrupt 21h, program termination, the
// program segment prefix, the critical-error protocol, and the command
// interpreter's part in ending a program.
#include <chrono>

#include "pc/internal.h"

namespace pc::detail {

namespace {

DosState& dos = machine.dos;

// Copies the vector values that a program's end restores into a PSP.
void save_exit_vectors(uint16_t psp) {
  for (int i = 0; i < 3; ++i) {
    FarPtr v = get_vector(uint8_t(0x22 + i));
    pokew(psp, uint16_t(0x0A + 4 * i), v.off);
    pokew(psp, uint16_t(0x0C + 4 * i), v.seg);
  }
}

// Ends the program's DOS-side life: vectors 22h-24h back, files closed.
void finish_program(int status) {
  for (int i = 0; i < 3; ++i) {
    FarPtr v{peekw(kProgramPsp, uint16_t(0x0C + 4 * i)),
             peekw(kProgramPsp, uint16_t(0x0A + 4 * i))};
    set_vector(uint8_t(0x22 + i), v);
  }
  files_close_program();
  dos.last_status = status & 0xFF;
}

// Ends the program from a DOS service. Called from the host's own thread
// (no program loaded) it does DOS's work and returns to the caller.
void terminate(int status) {
  if (on_program_thread() && !dos.in_interpreter) end_program(status);
  finish_program(status);
}

// Interrupt 20h: end with status 0.
void dos_int20(Regs&) {
  terminate(0);
}

// Interrupt 23h, DOS's Ctrl-Break default: end the program.
void dos_int23(Regs&) {
  terminate(0);
}

// The command interpreter's interrupt 22h: where a program's end returns.
void command_int22(Regs&) {}

// The command interpreter's critical-error handler: fail the call.
void command_int24(Regs& r) {
  r.set_al(3);
}

// The local date and time now: the configured start plus emulated time.
struct LocalTime {
  int year, month, day, weekday, hour, minute, second, hundredths;
};
LocalTime local_time() {
  const uint64_t hundredths_run = machine.clock_now * 100 / kTimerHz;
  const int64_t seconds = dos.config.clock_start + int64_t(hundredths_run / 100);
  int64_t days = seconds / 86400;
  int64_t rest = seconds % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  const std::chrono::sys_days day{std::chrono::days{days}};
  const std::chrono::year_month_day ymd{day};
  LocalTime t;
  t.year = int(ymd.year());
  t.month = int(unsigned(ymd.month()));
  t.day = int(unsigned(ymd.day()));
  t.weekday = int(std::chrono::weekday{day}.c_encoding());
  t.hour = int(rest / 3600);
  t.minute = int(rest / 60 % 60);
  t.second = int(rest % 60);
  t.hundredths = int(hundredths_run % 100);
  return t;
}

// Interrupt 21h: the system services.
void dos_int21(Regs& r) {
  r.carry = false;
  switch (r.ah()) {
    case 0x0B:  // input status
      if (machine.break_pending) {
        machine.break_pending = false;
        Regs b;
        intr(0x23, b);
      }
      r.set_al(key_waiting() ? 0xFF : 0x00);
      if (r.al() == 0) idle_poll();
      return;
    case 0x0E:  // select disk
      files_select_drive(r.dl());
      r.set_al(kDriveCount);
      return;
    case 0x19:  // current disk
      r.set_al(uint8_t(files_current_drive()));
      return;
    case 0x2A: {  // get date
      const LocalTime t = local_time();
      r.cx = uint16_t(t.year);
      r.set_dh(uint8_t(t.month));
      r.set_dl(uint8_t(t.day));
      r.set_al(uint8_t(t.weekday));
      return;
    }
    case 0x2C: {  // get time
      const LocalTime t = local_time();
      r.set_ch(uint8_t(t.hour));
      r.set_cl(uint8_t(t.minute));
      r.set_dh(uint8_t(t.second));
      r.set_dl(uint8_t(t.hundredths));
      return;
    }
    case 0x25:  // set vector
      set_vector(r.al(), FarPtr{r.ds, r.dx});
      return;
    case 0x35: {  // get vector
      FarPtr v = get_vector(r.al());
      r.es = v.seg;
      r.bx = v.off;
      return;
    }
    case 0x30:  // version
      r.ax = uint16_t(dos.config.dos_major | (dos.config.dos_minor << 8));
      r.bx = 0;
      r.cx = 0;
      return;
    case 0x4C:  // end with status
      terminate(r.al());
      return;
    case 0x4D:  // return code of the last program
      r.ax = uint16_t(dos.last_status & 0xFF);
      return;
    default:
      if (!files_service(r)) dos_fail(r, 1);  // invalid function
      return;
  }
}

// The fields every program segment prefix starts with: INT 20h, the end
// of memory, the exit vectors in force, and the parent.
void write_psp_header(uint16_t psp, uint16_t parent) {
  for (uint16_t i = 0; i < 0x100; ++i) pokeb(psp, i, 0);
  pokew(psp, 0x00, 0x20CD);
  pokew(psp, 0x02, kMemoryTopSeg);
  save_exit_vectors(psp);
  pokew(psp, 0x16, parent);
}

// Writes the command interpreter's own PSP: its own parent.
void build_command_psp() {
  write_psp_header(kCommandSeg, kCommandSeg);
  pokew(kCommandSeg, 0x14, kCommandSeg);
}

}  // namespace

void dos_power_on(const Config& c) {
  dos.config = c;
  set_vector(0x20, register_routine(kDosSeg, dos_int20));
  set_vector(0x21, register_routine(kDosSeg, dos_int21));
  set_vector(0x22, register_routine(kCommandSeg, command_int22));
  set_vector(0x23, register_routine(kDosSeg, dos_int23));
  set_vector(0x24, register_routine(kCommandSeg, command_int24));
  build_command_psp();
  files_power_on(dos.config);
  dos_build_psp();
}

void dos_build_psp() {
  write_psp_header(kProgramPsp, kCommandSeg);
  // The tail as the command line gives it: a blank before the words, at
  // most kMaxCommandTail characters, then a carriage return.
  std::string tail = dos.config.command_tail;
  if (!tail.empty() && tail[0] != ' ' && tail[0] != '\t') tail.insert(tail.begin(), ' ');
  if (tail.size() > kMaxCommandTail) tail.resize(kMaxCommandTail);
  pokeb(kProgramPsp, 0x80, uint8_t(tail.size()));
  for (size_t i = 0; i < tail.size(); ++i) pokeb(kProgramPsp, uint16_t(0x81 + i), uint8_t(tail[i]));
  pokeb(kProgramPsp, uint16_t(0x81 + tail.size()), 0x0D);
  files_reset_handles();
}

void end_program(int status) {
  if (!dos.in_interpreter) finish_program(status);
  throw ProgramEnded{};
}

void dos_interpreter_resumes() {
  dos.in_interpreter = true;
  machine.current_cs = kCommandSeg;
  try {
    Regs r;
    r.ax = 0x4D00;
    intr(0x21, r);
  } catch (const ProgramEnded&) {
  }
  machine.current_cs = kProgramCode;
  dos.in_interpreter = false;
}

int dos_exit_status() {
  return dos.last_status;
}

bool critical_error(int drive, bool writing) {
  Regs r;
  r.ax = uint16_t((writing ? 0x0100 : 0) | (drive & 0xFF));
  r.di = 0x0002;  // drive not ready
  intr(0x24, r);
  switch (r.al()) {
    case 1:
      return true;
    case 2:  // abort: end the program as Ctrl-Break would
      if (on_program_thread() && !dos.in_interpreter) end_program(0);
      return false;
    default:
      return false;
  }
}

void console_write(const uint8_t* data, size_t n) {
  dos.console.append(reinterpret_cast<const char*>(data), n);
}

}  // namespace pc::detail

namespace pc {

std::string take_console_output() {
  std::string s;
  s.swap(detail::machine.dos.console);
  return s;
}

}  // namespace pc

// Fuzz target for the lesson interpreter: every input is a lesson script and
// the keys a student presses while it runs. The script goes through the
// script buffer, the markup reader, the commands, the grid, the answer checks
// and the calculator, over an in-memory file layer.
//
// Input: script bytes, then the key bytes, then one control byte at the end:
//   bits 0-5  how many bytes before it are keys (fewer when the input is short)
//   bit 6     the script is preceded by blanks that fill most of one buffer
//             load, so that its text crosses a refill
//   bit 7     the set has two files (numb1l1 and numb2l1, the same bytes)
// Inputs whose length is a multiple of five run in the lesson checker's mode,
// in which nothing waits for keys.
//
// When the keys are used up, Esc is pressed until the set ends. Besides the
// sanitizers' checks: the set ends on Esc, the partition is sound afterwards,
// and the script file is closed.
//
// The set runs in direct mode, on the fuzzer's own thread with no program
// loaded, over one machine powered on once and a program state reset for
// each input: a handler on the timer tick presses the next key whenever the
// keyboard buffer is empty, so no thread is started and no turn handed over.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "files/datadir.h"
#include "flow/program.h"
#include "flow/runstate.h"
#include "fuzz/memory_files.h"
#include "lessons/lessonloop.h"
#include "lessons/lessonscreen.h"
#include "lessons/problem.h"
#include "lessons/script.h"
#include "machine/keys.h"
#include "memory/partition.h"
#include "pc/host.h"
#include "screen/pictures.h"
#include "screen/windows.h"

namespace {

// After the input's keys Esc is pressed until the set ends. A text longer
// than its window pauses at "<more>" for a key (an Esc too) as often as it
// needs, without the script moving on; so the bound is on Escs in a row that
// find the script where it was.
constexpr int kStillKeys = 1000;
// Blanks before a script that is to cross a refill (the buffer holds 22016
// bytes).
constexpr size_t kPadding = 21950;

constexpr const char* kOneFile[] = {"numb1l1", nullptr};
constexpr const char* kTwoFiles[] = {"numb1l1", "numb2l1", nullptr};

// The keys a byte outside the characters the field editor takes stands for,
// by its value modulo 16: '\n' and '\r' are Enter, 1, 3 and 5 are F1, F3 and
// F5, 8 is Backspace and 27 Esc, so that seeds can be written as text.
constexpr uint16_t kSpecialKeys[16] = {
    uint16_t(' '), kKeyF1,    kKeyDown,  kKeyF3,  kKeyUp,   kKeyF5,    kKeyDel, kKeyF7,
    kKeyBackspace, kKeyRight, kKeyEnter, kKeyEsc, kKeyLeft, kKeyEnter, kKeyEnd, kKeyF8};

uint16_t KeyOf(uint8_t byte) {
  if (byte >= 0x20 && byte <= 0x7A) return byte;
  return kSpecialKeys[byte % 16];
}

bool Finished;  // the set ran to its end and the checks after it passed

void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// Ticks a pressed key may wait unread before the set is taken for stuck (an
// hour of emulated time: a set that ended the program waits for ever).
constexpr uint32_t kUnreadTicks = 65520;

// The keys of the input being run, and how far the feeder has come.
struct Feeder {
  const uint8_t* keys = nullptr;
  size_t count = 0;
  size_t next = 0;
  int still = 0;
  uint32_t last_place = UINT32_MAX;
  uint32_t unread = 0;
};
Feeder feed;

bool KeyWaiting() {
  pc::Regs r;
  r.ax = 0x0100;
  pc::intr(0x16, r);
  return !r.zero;
}

// The timer tick: the next key once the program has taken the last one.
void FeedKey(pc::Regs&) {
  if (KeyWaiting()) {
    if (++feed.unread > kUnreadTicks) Fail("the lesson set stopped reading keys");
    return;
  }
  feed.unread = 0;
  if (feed.next < feed.count) {
    pc::press_key(KeyOf(feed.keys[feed.next++]));
    return;
  }
  const uint32_t place = uint32_t(FileNumber) << 24 ^ ScriptFileOffset(ScriptCursor);
  feed.still = place == feed.last_place ? feed.still + 1 : 0;
  feed.last_place = place;
  if (feed.still >= kStillKeys) Fail("the lesson set did not end on Esc");
  pc::press_key(kKeyEsc);
}

void RunSet(bool check_mode) {
  ScreenSetup();
  std::strcpy(DataDir, "A:\\ZOT");
  std::strcpy(StudentName, "Ann");
  std::strcpy(CategoryStem, "numb");
  std::strcpy(LessonTitle, "Learn Number Problem Concepts ");
  CurrentLevel = 1;
  LessonCheckMode = int16_t(check_mode);
  ClearScreen();
  OpenLessonScreen();
  RunLessonSet();
  CloseLessonWindows();
  ReleaseScript();
  if (MemoryFileOpen()) Fail("the script file was left open");
  R_PCHECK();
  Finished = true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  pc::power_on(pc::Config{});
  // The key feeder on the user timer tick (DOS's set vector).
  const pc::FarPtr feeder = pc::code_address(FeedKey);
  pc::Regs r;
  r.ax = 0x251C;
  r.ds = feeder.seg;
  r.dx = feeder.off;
  pc::intr(0x21, r);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t control = data[size - 1];
  const size_t body = size - 1;
  const size_t key_count = (control & 63u) < body ? (control & 63u) : body;
  const size_t script_size = body - key_count;
  const bool check_mode = size % 5 == 0;

  std::vector<uint8_t> script;
  if (control & 64u) script.assign(kPadding + size % 97, ' ');
  script.insert(script.end(), data, data + script_size);
  SetMemoryFile(script.data(), script.size(), 0);
  SetMemoryFileNames(control & 128u ? kTwoFiles : kOneFile);

  // Keys the last input left unread go first.
  while (KeyWaiting()) {
    pc::Regs r;
    pc::intr(0x16, r);
  }
  ResetProgram();
  feed = Feeder{data + script_size, key_count};
  Finished = false;
  RunSet(check_mode);
  if (!Finished) Fail("the lesson set ended the program");
  return 0;
}

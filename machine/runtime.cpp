#include "machine/runtime.h"

#include <cstring>

#include "machine/dataseg.h"
#include "machine/dos.h"
#include "machine/exit.h"
#include "pc/pc.h"

char CommandLine[128];
char* ArgVector[kMaxArgs];
int ArgCount;  // loaded by ResetRuntime(), like the rest
uint16_t HeapBreak;

namespace {

char empty_arg[1] = "";
bool redirected[2];

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Cuts off the word at p with a NUL; returns where the text goes on.
char* EndWord(char* p) {
  while (*p != '\0' && !IsBlank(*p)) ++p;
  if (*p != '\0') *p++ = '\0';
  return p;
}

// Says on standard error that a redirection failed, and why or on which
// file, then ends the program.
[[noreturn]] void RedirectionFailed(const char* what) {
  static const char kMessage[] = "Can't open file for redirection: ";
  dos_write(2, kMessage, int(sizeof kMessage - 1));
  dos_write(2, what, int(std::strlen(what)));
  dos_write(2, "\n", 1);
  progexit(10);
}

// Replaces standard input (0) or output (1) with the named file.
void Redirect(int handle, const char* name) {
  if (*name == '\0') RedirectionFailed("missing file name");
  if (std::strcmp(name, "con:") == 0 || std::strcmp(name, "CON:") == 0) return;
  dos_close(handle);
  int error = 0;
  const int got = handle == 0 ? dos_open(name, 0, &error) : dos_create(name, &error);
  if (got == handle) {
    redirected[handle] = true;
    return;
  }
  if (got > 0) dos_close(got);
  RedirectionFailed(name);
}

}  // namespace

void KeepCommandTail(uint16_t psp) {
  for (int i = 0; i < 127; ++i) CommandLine[i] = char(pc::peekb(psp, uint16_t(0x81 + i)));
  const uint8_t length = pc::peekb(psp, 0x80);
  CommandLine[length < 127 ? length : 127] = '\0';
}

void SplitCommandLine() {
  ArgVector[0] = empty_arg;
  ArgCount = 1;
  char* p = CommandLine;
  while (ArgCount < kMaxArgs) {
    while (IsBlank(*p)) ++p;
    if (*p == '\0') break;
    if (*p == '<' || *p == '>') {
      const int handle = *p == '<' ? 0 : 1;
      ++p;
      while (IsBlank(*p)) ++p;
      char* name = p;
      p = EndWord(p);
      Redirect(handle, name);
      continue;
    }
    ArgVector[ArgCount++] = p;
    p = EndWord(p);
  }
}

void (*AtProgramExit)();

void RuntimeCleanup() {
  for (int handle = 0; handle < 2; ++handle) {
    if (redirected[handle]) dos_close(handle);
    redirected[handle] = false;
  }
}

void ResetRuntime() {
  std::memset(CommandLine, 0, sizeof CommandLine);
  for (auto& a : ArgVector) a = nullptr;
  ArgCount = 0;
  redirected[0] = redirected[1] = false;
  HeapBreak = kStaticDataEnd;
  AtProgramExit = nullptr;
}

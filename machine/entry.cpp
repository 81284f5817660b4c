#include "machine/entry.h"

#include "flow/mainloop.h"
#include "flow/program.h"
#include "machine/exit.h"
#include "machine/hooks.h"
#include "machine/runtime.h"

// The program's start: a fresh load of every variable, the command tail, the
// hooks, then the runtime start-up and the main loop.
void StartProgram(pc::Regs& r) {
  ResetProgram();
  const uint16_t psp = r.ds;
  CommandSeg = FindCommandSeg(psp);
  KeepCommandTail(psp);
  InstallHooks();
  SplitCommandLine();
  MainLoop(ArgCount, ArgVector);
}

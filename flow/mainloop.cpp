#include "flow/mainloop.h"

#include "flow/runstate.h"
#include "flow/startup.h"
#include "machine/exit.h"
#include "pc/pc.h"

namespace {

// Runs the screen of ProgramState; false when no screen ran.
bool RunScreen() {
  switch (ProgramState) {
    case kStateMainMenu:
      BackState = kStateNameEntry;
      return false;  // the main menu comes with the menus
    case kStateCategoryMenu:
      BackState = kStateMainMenu;
      return false;
    case kStateSolveOwn:
      BackState = kStateMainMenu;
      return false;
    case kStateExit:
      progexit(0);
    default:
      if (ProgramState >= kStateNumber && ProgramState <= kStateMixture)
        BackState = kStateCategoryMenu;
      return false;
  }
}

}  // namespace

void MainLoopPass() {
  bool ran = false;
  if (StartupPending == 1) StartupSequence();
  if (ProgramState == kStateNameEntry) {
    WelcomeNameEntry();
    ran = true;
  }
  ran = RunScreen() || ran;
  if (ExitRequested == 1) ExitRequested = 0;
  // A pass that ran no screen waits for the next interrupt, so that a state
  // without a screen idles instead of holding the machine.
  if (!ran) pc::hlt();
}

void MainLoop(int, char**) {
  for (;;) MainLoopPass();
}

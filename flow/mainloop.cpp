// The main loop: one screen per pass, chosen by ProgramState.
#include "flow/mainloop.h"

#include "flow/menu.h"
#include "flow/runstate.h"
#include "flow/startup.h"
#include "lessons/category.h"
#include "lessons/solveown.h"
#include "machine/exit.h"
#include "pc/pc.h"

namespace {

// Runs the screen of ProgramState; false when no screen ran.
bool RunScreen() {
  switch (ProgramState) {
    case kStateMainMenu:
      BackState = kStateNameEntry;
      RunMenu(kMenuMain);
      return true;
    case kStateIntroduction:
      RunIntroduction();
      return true;
    case kStateCategoryMenu:
      BackState = kStateMainMenu;
      RunMenu(kMenuCategory);
      return true;
    case kStateSolveOwn:
      BackState = kStateMainMenu;
      SolveOwn();
      return true;
    case kStateExit:
      progexit(0);
    default:
      if (ProgramState >= kStateNumber && ProgramState <= kStateMixture) {
        BackState = kStateCategoryMenu;
        RunCategory();
        return true;
      }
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

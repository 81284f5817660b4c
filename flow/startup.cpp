#include "flow/startup.h"

#include <cstring>

#include "files/datadir.h"
#include "flow/runstate.h"
#include "screen/pictures.h"

void StartupSequence() {
  ScreenSetup();
  std::strcpy(DataDir, kDataDirectory);
  MessageColour = 3;
  StartupPending = 0;
  StudentName[0] = '\0';
}

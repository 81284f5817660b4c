// Start-up: the screen, the data directory, the picture cache, the title
// screen and its tune, and the way to the names pages.
#include "flow/startup.h"

#include <cstring>

#include "files/datadir.h"
#include "flow/runstate.h"
#include "machine/keyboard.h"
#include "machine/music.h"
#include "machine/strings.h"
#include "screen/pictures.h"

namespace {

// The pictures of the menus, kept in memory so that menus draw at once.
constexpr const char* kCachedPictures[] = {"math", "intro", "learn", "solve", "quit", "updw",
                                           "numb", "age",   "dist",  "coin",  "mixt"};

// How long the title waits for a key: 50 seconds.
constexpr uint16_t kTitleWait = 3000;

}  // namespace

void StartupSequence() {
  ScreenSetup();
  std::strcpy(DataDir, kDataDirectory);
  MessageColour = 3;
  for (const char* name : kCachedPictures) FillPictureCache(name);
  ShowPicture("title", 0, 0);  // with its two notice lines
  PlayTune("zotopen");
  const uint16_t key = keywait(kTitleWait);
  if (upcase(char(key & 0xFF)) == 'C') ShowNamesScreens();
  StartupPending = 0;
  StudentName[0] = '\0';
}

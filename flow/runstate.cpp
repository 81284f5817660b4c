/*
 * Defines the variables through which the main loop, the menus and the name entry pass on state,
 * and gives them their starting values.
 */
#include "flow/runstate.h"

#include <cstring>

int16_t ProgramState;
int16_t BackState;
int16_t StartupPending;
int16_t CurrentLevel;
int16_t ExitRequested;
int16_t KeyFlags[kKeyFlagCount];
char StudentName[22];
char GreetingLine[28];
char CategoryStem[10];
char LessonTitle[42];
const char* CategoryName;
int16_t MessageWindow;
int16_t MessageColour;

void ClearKeyFlags() {
  for (auto& flag : KeyFlags) flag = 0;
}

void ResetRunState() {
  // With StartupPending at 1, the first MainLoopPass runs the start-up and then the name entry.
  ProgramState = kStateNameEntry;
  BackState = kStateExit;
  StartupPending = 1;
  CurrentLevel = 1;
  ExitRequested = 0;
  ClearKeyFlags();
  std::memset(StudentName, 0, sizeof StudentName);
  std::strcpy(GreetingLine, "Hello, XXXXXXXXXXXXXXXXXXXX");
  // Nine characters and the closing zero fill the buffer exactly.
  std::strcpy(CategoryStem, "012345678");
  std::strcpy(LessonTitle, "0123456789012345678901234567890123456789");
  CategoryName = nullptr;
  MessageWindow = 0;
  MessageColour = 0;
}

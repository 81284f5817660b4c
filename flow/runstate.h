// The program-wide variables of the flow and the lessons.
#pragma once

#include <cstdint>

extern int16_t ProgramState;
extern int16_t BackState;
extern int16_t StartupPending;
extern int16_t CurrentLevel;
extern int16_t ExitRequested;

// Set by the field editor's key classification when such a key ends an edit.
enum KeyFlag {
  kFlagF1,
  kFlagF2,
  kFlagF3,
  kFlagF4,
  kFlagF5,
  kFlagF6,
  kFlagF7,
  kFlagF8,
  kFlagUp,
  kFlagDown,
  kKeyFlagCount
};
extern int16_t KeyFlags[kKeyFlagCount];

extern char StudentName[22];
extern char GreetingLine[28];
extern char CategoryStem[10];
extern char LessonTitle[42];
extern const char* CategoryName;
extern int16_t MessageWindow;
extern int16_t MessageColour;

// States of the main loop.
enum : int16_t {
  kStateNameEntry = 2,
  kStateMainMenu = 3,
  kStateIntroduction = 4,
  kStateCategoryMenu = 5,
  kStateSolveOwn = 6,
  kStateExit = 7,
  kStateNumber = 8,
  kStateMixture = 12,
};

void ClearKeyFlags();
void ResetRunState();

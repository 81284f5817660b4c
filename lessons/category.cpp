// Running a category from its level menu to "Category Complete:", and the
// introduction.
#include "lessons/category.h"

#include <cstring>

#include "flow/menu.h"
#include "flow/runstate.h"
#include "lessons/lessonloop.h"
#include "lessons/lessonscreen.h"
#include "lessons/problem.h"
#include "lessons/script.h"
#include "machine/keyboard.h"
#include "machine/music.h"
#include "machine/random.h"
#include "machine/strings.h"
#include "record/record.h"
#include "screen/lines.h"
#include "screen/pictures.h"
#include "screen/windows.h"

namespace {

// Names and stems share one index, ProgramState less kStateNumber, so both tables must keep the
// same order and length.
constexpr const char* kCategoryNames[] = {"Number", "Age", "Distance", "Money", "Mixture"};
constexpr const char* kCategoryStems[] = {"numb", "age", "dist", "coin", "mixt"};
constexpr const char* kEndTunes[] = {"zotdemo1", "zotdemo2"};
constexpr int kTopLevel = 4;
constexpr int kQuestionColour = 11;

// After a level: on to the next one? At level 4 the category is complete.
// True when the student goes on.
bool AfterLevel() {
  ClearScreen();
  ShadowBox(7, 39, 146, 33, 1, 2);
  const int wn = OpenCellWindow(2, 5, 36, 4, kQuestionColour, 0);
  MessageWindow = int16_t(wn);
  ClearHome(wn);
  if (CurrentLevel < kTopLevel) {
    txsetcur(wn, 1, 0);
    txputs(wn, "Do you want to go to the next level? (Y or N)", kQuestionColour);
    const uint16_t key = keyread();
    txclose(wn);
    // The low byte of the key is its character; an answer other than Y or y counts as no, and the
    // choice is recorded before the function leaves.
    RecordLevelChoice(upcase(char(key & 0xFF)) == 'Y');
    if (upcase(char(key & 0xFF)) != 'Y') return false;
    ++CurrentLevel;
    return true;
  }
  txputsat(wn, "Category Complete:", 1, 9, kQuestionColour);
  RecordCategoryComplete();
  const int length = int(std::strlen(LessonTitle));
  // Centres the title in the window's 36 columns: "Learn Number Problem Concepts " has 30
  // characters, so it starts at column 3; a title of 36 or more starts at 0.
  txputsat(wn, LessonTitle, 2, length < 36 ? (36 - length) / 2 : 0, kQuestionColour);
  const int line = OpenCellWindow(0, 20, 40, 1, 3, 0);
  txputsat(line, kSpacebarLine, 0, 0, 3);
  txclose(line);
  PlayTune(kEndTunes[rnd(2)]);
  keyread();
  txclose(wn);
  return false;
}

}  // namespace

void RunCategory() {
  // The five lesson states follow kStateNumber in table order; another state returns before the
  // tables are indexed.
  const int i = ProgramState - kStateNumber;
  if (i < 0 || i > 4) return;
  CategoryName = kCategoryNames[i];
  std::strcpy(CategoryStem, kCategoryStems[i]);
  std::strcpy(LessonTitle, "Learn ");
  std::strcat(LessonTitle, CategoryName);
  std::strcat(LessonTitle, " Problem");
  std::strcat(LessonTitle, " Concepts ");
  RunMenu(kMenuLevel);
  if (ExitRequested) return;
  do {
    ClearScreen();
    ShowPicture(CategoryStem, 0, 0);
    OpenLessonScreen();
    txputsat(TitleWindow, LessonTitle, 0, 0, 9);
    RecordSetStart();
    RunLessonSet();
    RecordSetEnd();
    CloseLessonWindows();
    // Set before the exit test and the question, so the next state is in place whichever way the
    // loop ends; a further level sets it again.
    ProgramState = BackState;
    if (ExitRequested) return;
  } while (AfterLevel());
}

void RunIntroduction() {
  ClearScreen();
  // No level menu runs here, so the level is set directly before the lesson set starts.
  CurrentLevel = 1;
  std::strcpy(CategoryStem, "intro");
  std::strcpy(LessonTitle, "Introduction");
  ShowPicture("intro", 0, 0);
  OpenLessonScreen();
  txputs(TitleWindow, LessonTitle, 9);
  RecordSetStart();
  RunLessonSet();
  RecordSetEnd();
  CloseLessonWindows();
  ProgramState = kStateMainMenu;
}

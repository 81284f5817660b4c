// The welcome screen: the student types a name.
#include <cstring>

#include "flow/menu.h"
#include "flow/runstate.h"
#include "flow/startup.h"
#include "machine/exit.h"
#include "machine/strings.h"
#include "record/record.h"
#include "screen/field.h"
#include "screen/lines.h"
#include "screen/pictures.h"
#include "screen/windows.h"

namespace {

// "Hello, " and 19 letters make 26 characters, which fit GreetingLine and stay below the 27 at
// which a menu heading takes a second line.
constexpr int kNameLength = 19;
constexpr int kTextColour = 9;
constexpr int kFieldColour = 11;

bool StartsWithLetter(const char* name) {
  const char c = name[0];
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

// Loops until Enter is pressed on an acceptable name; only then does the state move on to the main
// menu.
void WelcomeNameEntry() {
  ClearScreen();
  ShowPicture("math", 0, 8);
  ShadowBox(19, 39, 118, 73, 3, 2);
  const int text_window = OpenCellWindow(5, 5, 29, 9, kTextColour, 0);
  const int field_window = OpenCellWindow(6, 10, 25, 1, kFieldColour, 0);
  txclear(text_window);
  txclear(field_window);
  // The field's frame, with a dark edge below and to the right.
  DrawFrame(23, 79, 102, 9, 2);
  FillBar(26, 89, 101, 2, 0);
  FillBar(125, 82, 2, 9, 0);
  txputsat(text_window, "WELCOME TO TALLYWISE", 1, 1, kTextColour);
  txputsat(text_window, "Please type your name,", 3, 1, kTextColour);
  txputsat(text_window, "Then press RETURN.", 7, 1, kTextColour);
  // After Esc in the main menu the previous name is still here and can be edited.
  txputsat(field_window, StudentName, 0, 0, kFieldColour);
  for (;;) {
    const int status = FieldEditor(field_window, 0, 0, StudentName, kNameLength, kFieldColour);
    if (status == kFieldEndedByEnter) {
      // An empty name fails this test too, so Enter alone keeps the student in the field.
      if (StartsWithLetter(StudentName)) break;
      continue;
    }
    if (ExitRequested) progexit(0);
    // Another key ended the edit; its flag is dropped and editing resumes.
    ClearKeyFlags();
  }
  txclose(text_window);
  txclose(field_window);
  StudentName[0] = upcase(StudentName[0]);
  std::strcpy(GreetingLine, "Hello, ");
  std::strcat(GreetingLine, StudentName);
  // Must follow the new greeting, whose length it measures.
  ComputeMenuMetrics();
  RecordSessionStart();
  ProgramState = kStateMainMenu;
}

/*
 * Restores the program's variables by calling each module's own reset routine in turn, then sets
 * the two that are assigned directly here. It holds no state itself, so a module that gains
 * program-wide variables has to clear them in its reset routine, and a new module has to be added
 * to the list.
 */
#include "flow/program.h"

#include "calc/calc.h"
#include "files/datadir.h"
#include "files/errors.h"
#include "files/volt.h"
#include "flow/menu.h"
#include "flow/runstate.h"
#include "lessons/answerkind.h"
#include "lessons/faults.h"
#include "lessons/grid.h"
#include "lessons/layoutcheck.h"
#include "lessons/lessonloop.h"
#include "lessons/lessonscreen.h"
#include "lessons/markup.h"
#include "lessons/mistakes.h"
#include "lessons/problem.h"
#include "lessons/script.h"
#include "machine/detect.h"
#include "machine/hooks.h"
#include "machine/music.h"
#include "machine/random.h"
#include "machine/runtime.h"
#include "memory/diag.h"
#include "memory/partition.h"
#include "record/record.h"
#include "screen/field.h"
#include "screen/pictures.h"
#include "screen/windows.h"

void ResetProgram() {
  ResetRunState();
  ResetMenus();
  ResetLessonScreen();
  ResetGrid();
  ResetProblemScreen();
  ResetScript();
  ResetLessonLoop();
  ResetMarkup();
  ResetScriptFaults();
  ResetLayoutCheck();
  ResetMistakes();
  ResetHooks();
  ResetMusic();
  ResetRuntime();
  ResetPartitions();
  ResetDiag();
  ResetVolt();
  ResetDetect();
  ResetRandom();
  ResetDataDir();
  ResetWindows();
  ResetFieldEditor();
  ResetPictures();
  ResetAnswerKind();
  // Has to follow ResetAnswerKind, or it would copy the kind left over from the previous run.
  EditMode = AnswerKind;  // the field editor starts as the answer's kind says
  ResetCalc();
  ResetRecord();
  LastError = 0;
}

#include "flow/program.h"

#include "calc/calc.h"
#include "files/datadir.h"
#include "files/errors.h"
#include "flow/runstate.h"
#include "lessons/answerkind.h"
#include "machine/detect.h"
#include "machine/hooks.h"
#include "machine/music.h"
#include "machine/random.h"
#include "machine/runtime.h"
#include "memory/diag.h"
#include "memory/partition.h"
#include "screen/field.h"
#include "screen/pictures.h"
#include "screen/windows.h"

void ResetProgram() {
  ResetRunState();
  ResetHooks();
  ResetMusic();
  ResetRuntime();
  ResetPartitions();
  ResetDiag();
  ResetDetect();
  ResetRandom();
  ResetDataDir();
  ResetWindows();
  ResetFieldEditor();
  ResetPictures();
  ResetAnswerKind();
  ResetCalc();
  LastError = 0;
}

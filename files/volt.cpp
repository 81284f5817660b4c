#include "files/volt.h"

#include <cstring>

#include "files/datadir.h"
#include "files/dsfile.h"
#include "machine/detect.h"
#include "machine/keyboard.h"
#include "memory/diag.h"

namespace {

constexpr char kBaseDrive = 'A';
// An empty label file is read again this often before the disk counts as
// the wrong one: read as it stands, the check would never end.
constexpr int kLabelReads = 3;

char drive_name[3];  // the drive shown in prompts: letter and colon

// Asks for the volume's disk and waits for the student's key.
void Prompt(const char* volume) {
  DiagLine("");
  DiagText("Please insert disk ");
  DiagText(volume);
  DiagText(" in drive ");
  DiagText(drive_name);
  DiagLine("Press any key when ready.");
  keyflushwait();
}

// Reads the first byte of the open label file and closes it; 1 when it
// names the volume.
int LabelMatches(int file, const char* volume) {
  char label[2] = {0, 0};
  for (int tries = 0; tries < kLabelReads; ++tries) {
    if (dsreadhost(file, label, 1) == 1) break;
    label[0] = 0;
    DiagLine("VOLT read error");
  }
  dsclose(file);
  return std::strcmp(label, volume) == 0 ? 1 : 0;
}

int Finish(int result) {
  drive_name[0] = kBaseDrive;
  return result;
}

}  // namespace

int volt(const char* volume) {
  const int floppies = FloppyCount < 1 ? 1 : FloppyCount;
  const int offset = ((uint8_t(volume[0]) - kBaseDrive) % floppies + floppies) % floppies;
  const char drive = char(kBaseDrive + offset);
  DataDir[0] = drive;
  drive_name[0] = drive;

  int file;
  while ((file = dsopen("volt", "r")) == 0) Prompt(volume);
  if (LabelMatches(file, volume)) return Finish(1);

  Prompt(volume);  // the wrong disk: asked for once
  file = dsopen("volt", "r");
  if (file == 0) return Finish(-1);
  return Finish(LabelMatches(file, volume) ? 1 : -1);
}

void ResetVolt() {
  std::strcpy(drive_name, "A:");
}

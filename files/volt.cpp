#include "files/volt.h"

#include <cstring>

#include "files/datadir.h"
#include "files/dsfile.h"
#include "machine/detect.h"
#include "machine/keyboard.h"
#include "memory/diag.h"

namespace {

constexpr char kBaseDrive = 'A';
// A label file is read this often before it counts as unreadable.
constexpr int kLabelReads = 3;
constexpr int kEscCode = 27;

char drive_name[3];  // the drive shown in prompts: letter and colon

// Asks for the volume's disk and waits for the student's key; false when
// the key is Esc: the student gives the disk up.
bool Prompt(const char* volume) {
  DiagLine("");
  DiagText("Please insert disk ");
  DiagText(volume);
  DiagText(" in drive ");
  DiagText(drive_name);
  DiagLine("Press any key when ready.");
  while (keyready()) keyread();
  return (keyread() & 0xFF) != kEscCode;
}

enum Label { kOtherLabel, kRightLabel, kNoLabel };

// Reads the first byte of the open label file and closes it.
Label CheckLabel(int file, const char* volume) {
  char label[2] = {0, 0};
  int tries = 0;
  while (tries < kLabelReads && dsreadhost(file, label, 1) != 1) ++tries;
  dsclose(file);
  if (tries == kLabelReads) {
    DiagLine("VOLT read error");
    return kNoLabel;
  }
  return std::strcmp(label, volume) == 0 ? kRightLabel : kOtherLabel;
}

int Finish(int result) {
  drive_name[0] = kBaseDrive;
  return result;
}

// The volume is given up: the data directory goes back to the drive it
// named before, which still holds a disk the program could read.
int GiveUp(char drive_before) {
  DataDir[0] = drive_before;
  return Finish(0);
}

}  // namespace

int volt(const char* volume) {
  const int floppies = FloppyCount < 1 ? 1 : FloppyCount;
  const int offset = ((uint8_t(volume[0]) - kBaseDrive) % floppies + floppies) % floppies;
  const char drive = char(kBaseDrive + offset);
  const char drive_before = DataDir[0];
  DataDir[0] = drive;
  drive_name[0] = drive;

  int file;
  while ((file = dsopen("volt", "r")) == 0)
    if (!Prompt(volume)) return GiveUp(drive_before);
  if (CheckLabel(file, volume) == kRightLabel) return Finish(1);

  // The wrong disk, or a label that cannot be read: asked for once.
  if (!Prompt(volume)) return GiveUp(drive_before);
  file = dsopen("volt", "r");
  if (file == 0) return Finish(-1);
  switch (CheckLabel(file, volume)) {
    case kRightLabel:
      return Finish(1);
    case kNoLabel:
      return GiveUp(drive_before);  // asking again would never end
    default:
      return Finish(-1);
  }
}

void ResetVolt() {
  std::strcpy(drive_name, "A:");
}

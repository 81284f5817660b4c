// The names pages: the program's credits, read from the data files "names"
// (pairs of lines, each pair with a letter picture) and "names2" (two
// columns).
#include <cstdint>
#include <cstring>

#include "files/loadfile.h"
#include "flow/startup.h"
#include "machine/dataseg.h"
#include "machine/keyboard.h"
#include "memory/partition.h"
#include "pc/pc.h"
#include "screen/lines.h"
#include "screen/pictures.h"
#include "screen/windows.h"

namespace {

// The names pages' buffer: a cell at the end of the lessons' area.
constexpr uint16_t kNamesCell = kLessonCellsOffset + 0xEE;
constexpr int kNamesColour = 9;
constexpr int kLeftColumn = 4, kRightColumn = 18;
constexpr int kSecondColumn = 19;
constexpr int kPageWidth = 36, kLastRow = 21;
constexpr uint16_t kFirstPageWait = 800;    // 13 1/3 seconds
constexpr uint16_t kSecondPageWait = 1000;  // 16 2/3 seconds

// Walks the zero-terminated entries of a loaded names file, up to the one
// that starts with '|' or the end of the data. Each entry is copied out, so
// that drawing may use the partition meanwhile.
struct Entries {
  uint16_t at, end;
};

bool NextEntry(Entries& e, char* out, int size) {
  const uint16_t seg = pc::data_segment();
  if (e.at >= e.end || pc::peekb(seg, e.at) == '|') return false;
  int n = 0;
  while (e.at < e.end) {
    const char c = char(pc::peekb(seg, e.at++));
    if (c == '\0') break;
    if (n < size - 1) out[n++] = c;
  }
  out[n] = '\0';
  return true;
}

// An entry longer than the room right of its column is cut there.
void CutToRoom(char* entry, int column) {
  const int room = kPageWidth - column;
  if (int(std::strlen(entry)) > room) entry[room] = '\0';
}

bool LoadNames(const char* name, Entries& e) {
  int file = 0;
  uint16_t end = 0;
  if (!LoadWholeFile(name, &file, kNamesCell, &end)) return false;
  e.at = CellValue(kNamesCell);
  e.end = end;
  return true;
}

// Entries in pairs, the sides taking turns, a letter picture beside each
// pair.
void FirstPage(int wn) {
  Entries e{};
  if (!LoadNames("names", e)) return;
  char entry[41];
  char letter[2] = {'a', '\0'};
  int column = kRightColumn;
  for (int k = 1; k <= kLastRow && NextEntry(e, entry, sizeof entry); ++k) {
    if (k % 2 == 1) {
      column = column == kLeftColumn ? kRightColumn : kLeftColumn;
      ShowPicture(letter, (column - 2) * 7 / 2, (k + 1) * 8);
      ++letter[0];
    }
    CutToRoom(entry, column);
    txputsat(wn, entry, k, column, kNamesColour);
  }
  keywait(kFirstPageWait);
  txclear(wn);
  FreeHeld(kNamesCell);
}

// Entries two to a row.
void SecondPage(int wn) {
  Entries e{};
  if (!LoadNames("names2", e)) return;
  char entry[41];
  for (int i = 0; i < 2 * kLastRow && NextEntry(e, entry, sizeof entry); ++i) {
    const int column = i % 2 == 0 ? 0 : kSecondColumn;
    CutToRoom(entry, column);
    txputsat(wn, entry, 1 + i / 2, column, kNamesColour);
  }
  keywait(kSecondPageWait);
  FreeHeld(kNamesCell);
}

}  // namespace

void ShowNamesScreens() {
  ClearScreen();
  const int wn = OpenCellWindow(2, 1, 36, 22, kNamesColour, 0);
  ShadowBox(7, 7, 146, 177, 3, 2);
  txclear(wn);
  FirstPage(wn);
  SecondPage(wn);
  txclose(wn);
}

// The lesson scripts of a data directory as zot-lesson sees them: which
// files belong to which lesson set, where a byte of a file stands as line and
// column, and the virtual PC that shows the directory to the program.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "pc/host.h"

namespace lessontool {

// The file stems of the lesson sets, in the order of the menus: the
// introduction, then the five categories.
constexpr const char* kStems[] = {"intro", "numb", "age", "dist", "coin", "mixt"};
constexpr int kStemCount = 6;
constexpr int kIntroduction = 0;
constexpr int kLevels = 4;
constexpr int kMostFiles = 9;

struct ScriptFile {
  std::string name;  // as the program forms it: stem, number, 'l', level
  std::string path;  // the file in the directory, as its name is spelled there
  int number = 0;
};

// A set: a stem and a level. Sets compare in the order of the menus.
using SetId = std::pair<int, int>;

// The scripts of every set that has at least one file in the directory.
using SetFiles = std::map<SetId, std::vector<ScriptFile>>;

// The index of a stem in kStems, or -1.
int StemIndex(const std::string& stem);
// "numb level 2", "intro".
std::string SetLabel(SetId set);
// The file name of script number n of a set.
std::string ScriptFileName(SetId set, int n);

// Reads the directory: its lesson scripts by set, each set's files in order
// of number. Names are matched without regard to case, as the program does.
SetFiles ReadLessonDir(const std::string& dir);
// The file of a set with this number, or nullptr.
const ScriptFile* FindScript(const SetFiles& sets, SetId set, int number);
// The file of the named script in any set, or nullptr.
const ScriptFile* FindScript(const SetFiles& sets, const std::string& name);

// Line and column (both from 1) of a byte offset of a file.
struct Place {
  int line = 1;
  int column = 1;
};
Place PlaceInFile(const std::string& path, uint32_t offset);
// The offset of the last command (such as "@i") that starts at or before
// offset, or offset itself when there is none.
uint32_t CommandBefore(const std::string& path, uint32_t offset, const char* command);

// A file's bytes (empty when it cannot be read).
std::string ReadWhole(const std::string& path);
// A text without its leading and trailing blanks.
std::string Trim(const std::string& s);

// "FILE:LINE:COLUMN: message".
std::string Finding(const std::string& path, Place place, const std::string& message);

// A virtual PC whose data directory is dir.
pc::Config MachineFor(const std::string& dir);

// The text of screen rows first to last, each trimmed, joined by blanks.
std::string ScreenRows(int first, int last);

}  // namespace lessontool

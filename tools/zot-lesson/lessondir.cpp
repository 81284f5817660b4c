/*
 * Finds the lesson scripts in a data directory by their names, groups them by set, and turns byte
 * offsets in them into the lines and columns that findings show. ReadLessonDir builds the map that
 * both forms of FindScript search, and one name parser serves reading and lookup, so the two agree
 * on what a script is. No state is kept between calls: a file is read anew each time a place in it
 * is wanted.
 */
#include "tools/zot-lesson/lessondir.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "files/datadir.h"

namespace lessontool {
namespace {

namespace fs = std::filesystem;

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(uint8_t(c)));
  return s;
}

// Parses a script name (lower case): its set and file number, or false.
bool ParseScriptName(const std::string& name, SetId* set, int* number) {
  for (int stem = 0; stem < kStemCount; ++stem) {
    const std::string s = kStems[stem];
    if (name.size() != s.size() + 3 || name.compare(0, s.size(), s) != 0) continue;
    const char n = name[s.size()], l = name[s.size() + 1], level = name[s.size() + 2];
    // The length and the stem together fit one entry of kStems at most, so a bad digit settles it
    // without trying the rest. In numb2l3 the stem is numb, the file number 2 and the level 3,
    // which gives set {1, 3}.
    if (n < '1' || n > '9' || l != 'l' || level < '1' || level > '0' + kLevels) return false;
    *set = {stem, level - '0'};
    *number = n - '0';
    return true;
  }
  return false;
}

}  // namespace

std::string ReadWhole(const std::string& path) {
  // Binary mode keeps carriage returns, so positions in the string equal byte offsets in the file.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

int StemIndex(const std::string& stem) {
  for (int i = 0; i < kStemCount; ++i)
    if (stem == kStems[i]) return i;
  return -1;
}

std::string SetLabel(SetId set) {
  std::string label = kStems[set.first];
  if (set.first != kIntroduction || set.second != 1)
    label += " level " + std::to_string(set.second);
  return label;
}

std::string ScriptFileName(SetId set, int n) {
  return std::string(kStems[set.first]) + char('0' + n) + 'l' + char('0' + set.second);
}

SetFiles ReadLessonDir(const std::string& dir) {
  SetFiles sets;
  std::error_code ec;
  std::vector<fs::path> entries;
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file(ec)) entries.push_back(e.path());
  // Several spellings of one name: the first in sorted order, as the
  // virtual PC's file system takes it.
  std::sort(entries.begin(), entries.end());
  for (const fs::path& p : entries) {
    const std::string name = Lower(p.filename().string());
    SetId set;
    int number = 0;
    if (!ParseScriptName(name, &set, &number)) continue;
    // The entry is made only after a name has parsed, and its first file always goes in, so no set
    // in the map is empty; PlayLessons relies on this when it takes files.front().
    std::vector<ScriptFile>& files = sets[set];
    if (std::any_of(files.begin(), files.end(),
                    [&](const ScriptFile& f) { return f.name == name; }))
      continue;
    files.push_back({name, p.string(), number});
  }
  for (auto& [set, files] : sets)
    std::sort(files.begin(), files.end(),
              [](const ScriptFile& a, const ScriptFile& b) { return a.number < b.number; });
  return sets;
}

// The pointer leads into sets, so it holds only while the map lives unchanged. The player compares
// such pointers to tell whether the script has moved to another file.
const ScriptFile* FindScript(const SetFiles& sets, SetId set, int number) {
  const auto it = sets.find(set);
  if (it == sets.end()) return nullptr;
  for (const ScriptFile& f : it->second)
    if (f.number == number) return &f;
  return nullptr;
}

const ScriptFile* FindScript(const SetFiles& sets, const std::string& name) {
  SetId set;
  int number = 0;
  if (!ParseScriptName(Lower(name), &set, &number)) return nullptr;
  return FindScript(sets, set, number);
}

Place PlaceInFile(const std::string& path, uint32_t offset) {
  const std::string text = ReadWhole(path);
  Place place;
  const size_t end = std::min<size_t>(offset, text.size());
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++place.line;
      place.column = 1;
    } else {
      ++place.column;
    }
  }
  return place;
}

uint32_t CommandBefore(const std::string& path, uint32_t offset, const char* command) {
  const std::string text = ReadWhole(path);
  // An empty text has no last byte, and size() - 1 would wrap around.
  if (text.empty()) return offset;
  const size_t from = std::min<size_t>(offset, text.size() - 1);
  const size_t at = text.rfind(command, from);
  return at == std::string::npos ? offset : uint32_t(at);
}

std::string Finding(const std::string& path, Place place, const std::string& message) {
  return path + ":" + std::to_string(place.line) + ":" + std::to_string(place.column) + ": " +
         message;
}

pc::Config MachineFor(const std::string& dir) {
  pc::Config config;
  config.mounts.push_back({kDataDirectory, dir});
  return config;
}

std::string ScreenRows(int first, int last) {
  std::istringstream lines(pc::screen_text());
  std::string line, joined;
  for (int row = 0; row <= last && std::getline(lines, line); ++row) {
    if (row < first) continue;
    const std::string t = Trim(line);
    // Blank rows add nothing, so a sentence wrapped over several rows can be searched for as one
    // line.
    if (t.empty()) continue;
    if (!joined.empty()) joined += ' ';
    joined += t;
  }
  return joined;
}

}  // namespace lessontool

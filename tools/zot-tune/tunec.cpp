// Compiling the tune notation: parse the voices into notes with start and
// end ticks, then encode each voice as the player's event stream.
#include "tools/zot-tune/tunec.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace tune {
namespace {

constexpr double kTicksPerSecond = 1193182.0 / 19833.0;
constexpr int kStartPitch = 83;
constexpr int kGapTicks = 2;
constexpr int kLowestChipPitch = 21;  // lower notes need more than ten bits
constexpr int kVoiceCount = 3;

struct Note {
  int pitch;  // -1 for a rest
  int ticks;  // length, gap included
};

struct Parsed {
  std::vector<Note> voice[kVoiceCount];
  bool used[kVoiceCount] = {};
};

// Semitone of a note letter, or -1.
int semitone(char c) {
  static const char kLetters[] = "CDEFGAB";
  static const int kSemis[] = {0, 2, 4, 5, 7, 9, 11};
  for (int i = 0; i < 7; ++i)
    if (c == kLetters[i]) return kSemis[i];
  return -1;
}

// One length such as "4", "8.", "2+8": in quarter notes; false when bad.
bool parse_length(const std::string& s, double& beats) {
  beats = 0;
  std::stringstream parts(s);
  std::string part;
  bool any = false;
  while (std::getline(parts, part, '+')) {
    bool dotted = !part.empty() && part.back() == '.';
    if (dotted) part.pop_back();
    static const std::map<std::string, double> kLengths = {{"1", 4},   {"2", 2},     {"4", 1},
                                                           {"8", 0.5}, {"16", 0.25}, {"32", 0.125}};
    auto it = kLengths.find(part);
    if (it == kLengths.end()) return false;
    beats += it->second * (dotted ? 1.5 : 1);
    any = true;
  }
  return any;
}

struct Parser {
  std::string file;
  std::string error;
  Parsed out;

  bool fail(int line, const std::string& what) {
    error = file + ":" + std::to_string(line) + ": " + what;
    return false;
  }

  bool parse(const std::string& text) {
    int voice = -1;
    double tempo = 0;
    double pos[kVoiceCount] = {};  // ticks, exact, from the voice's start
    double last_beats[kVoiceCount] = {1, 1, 1};
    std::istringstream lines(text);
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n) {
      if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
      std::istringstream words(line);
      std::string w;
      while (words >> w) {
        if (w == "|") continue;
        if (w == "tempo" || w == "voice") {
          std::string value;
          if (!(words >> value)) return fail(n, "'" + w + "' needs a number");
          char* end = nullptr;
          const long v = std::strtol(value.c_str(), &end, 10);
          if (*end != 0) return fail(n, "'" + value + "' is not a number");
          if (w == "tempo") {
            if (v < 20 || v > 400) return fail(n, "tempo " + value + " is not 20 to 400");
            tempo = double(v);
          } else {
            if (v < 1 || v > kVoiceCount) return fail(n, "voice " + value + " is not 1 to 3");
            voice = int(v - 1);
            if (out.used[voice]) return fail(n, "voice " + value + " is given twice");
            out.used[voice] = true;
          }
          continue;
        }
        if (voice < 0) return fail(n, "'" + w + "' before any voice line");
        if (tempo == 0) return fail(n, "a note before any tempo line");
        // A note or a rest, then an optional length.
        const size_t slash = w.find('/');
        const std::string name = w.substr(0, slash);
        double beats = last_beats[voice];
        if (slash != std::string::npos) {
          if (!parse_length(w.substr(slash + 1), beats))
            return fail(n, "bad length in '" + w + "' (1, 2, 4, 8, 16 or 32, a dot, + to tie)");
          last_beats[voice] = beats;
        }
        int pitch = -1;
        if (name != "r") {
          const int s = name.empty() ? -1 : semitone(name[0]);
          if (s < 0) return fail(n, "'" + w + "' is not a note (C4, F#5, Bb3) or a rest (r)");
          size_t i = 1;
          int shift = 0;
          if (i < name.size() && (name[i] == '#' || name[i] == 'b'))
            shift = name[i++] == '#' ? 1 : -1;
          if (i + 1 != name.size() || name[i] < '1' || name[i] > '9')
            return fail(n, "'" + w + "' needs an octave 1 to 9 after its letter");
          pitch = (name[i] - '1') * 12 + s + shift;
          if (pitch < 0 || pitch > 127) return fail(n, "'" + w + "' is out of range");
          if (pitch < kLowestChipPitch)
            return fail(n, "'" + w + "' is too low for the sound chip (A2 is the lowest)");
        }
        const double ticks = beats * 60.0 / tempo * kTicksPerSecond;
        const int start = int(std::lround(pos[voice]));
        pos[voice] += ticks;
        const int length = int(std::lround(pos[voice])) - start;
        if (length < (pitch < 0 ? 1 : kGapTicks + 1))
          return fail(n, "'" + w + "' is too short at this tempo");
        out.voice[voice].push_back({pitch, length});
      }
    }
    if (!out.used[0]) return fail(1, "no 'voice 1' (the melody)");
    for (int v = 0; v < kVoiceCount; ++v)
      if (out.used[v] && out.voice[v].empty())
        return fail(1, "voice " + std::to_string(v + 1) + " has no notes");
    return true;
  }
};

// The note lengths most used in sounding notes go into the duration table
// (entry 1 is the gap after every note).
std::vector<int> duration_table(const Parsed& p) {
  std::map<int, int> count;
  for (const auto& voice : p.voice)
    for (const Note& note : voice)
      if (note.pitch >= 0 && note.ticks - kGapTicks <= 255) ++count[note.ticks - kGapTicks];
  std::vector<std::pair<int, int>> by_use;
  for (auto [ticks, uses] : count) by_use.push_back({uses, ticks});
  std::sort(by_use.rbegin(), by_use.rend());
  std::vector<int> table = {kGapTicks};
  for (auto [uses, ticks] : by_use)
    if (table.size() < 15 && ticks != kGapTicks) table.push_back(ticks);
  return table;
}

int table_entry(const std::vector<int>& table, int ticks) {
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i] == ticks) return int(i) + 1;
  return 0;
}

// Extra waiting that lets the sound go on: waits of 16 to 240 steps, then
// of what is left (never 0x50 or 0x80, which mean other things).
void encode_wait(std::vector<uint8_t>& s, int ticks) {
  while (ticks > 0) {
    int w = std::min(ticks, 240) / 16 * 16;
    if (w == 0x50 || w == 0x80) w -= 16;
    if (w == 0) {
      // Less than 16 left: an empty 0x00 event lasts the rest.
      s.insert(s.end(), {0x00, uint8_t(0x80), uint8_t(ticks)});  // a rest, pitch kept
      return;
    }
    s.push_back(uint8_t(w));
    ticks -= w;
  }
}

// One voice as events: each note sounds for its length less the gap, then
// the gap is silent; a rest is silent for its length.
std::vector<uint8_t> encode_voice(const std::vector<Note>& notes, const std::vector<int>& table) {
  std::vector<uint8_t> s;
  int pitch = kStartPitch;
  for (const Note& note : notes) {
    if (note.pitch < 0) {
      const int first = std::min(note.ticks, 255);
      s.insert(s.end(), {0x00, 0x80, uint8_t(first)});
      encode_wait(s, note.ticks - first);
      continue;
    }
    const int delta = note.pitch - pitch;
    pitch = note.pitch;
    const int sound = note.ticks - kGapTicks;
    const int entry = sound <= 255 ? table_entry(table, sound) : 0;
    if (entry != 0 && delta >= -7 && delta <= 7) {
      s.push_back(uint8_t((delta & 15) << 4 | entry));
    } else {
      // Longer than one event: the rest in waits of whole sixteens.
      int first = sound;
      while (first > 255) first -= 16;
      s.insert(s.end(), {0x00, uint8_t(int8_t(delta)), uint8_t(first)});
      encode_wait(s, sound - first);
    }
    s.push_back(uint8_t(0x80 | table_entry(table, kGapTicks)));  // the gap: a rest
  }
  s.push_back(0x80);
  return s;
}

// A music file: length word, tempo 1 tick a step, voice offsets at the given
// places, the duration table, the streams.
std::vector<uint8_t> music_file(const std::vector<std::vector<uint8_t>>& streams,
                                const std::vector<int>& table) {
  std::vector<uint8_t> f(26, 0);
  f[2] = 1;
  for (size_t i = 0; i < table.size(); ++i) f[11 + i] = uint8_t(table[i]);
  for (size_t v = 0; v < streams.size(); ++v) {
    if (streams[v].empty()) continue;
    const size_t offset = f.size() - 2;
    f[3 + 2 * v] = uint8_t(offset);
    f[4 + 2 * v] = uint8_t(offset >> 8);
    f.insert(f.end(), streams[v].begin(), streams[v].end());
  }
  f[0] = uint8_t(f.size());
  f[1] = uint8_t(f.size() >> 8);
  return f;
}

}  // namespace

bool compile(const std::string& text, const std::string& file_name, Files& out,
             std::string& error) {
  Parser p;
  p.file = file_name;
  if (!p.parse(text)) {
    error = p.error;
    return false;
  }
  const std::vector<int> table = duration_table(p.out);
  std::vector<std::vector<uint8_t>> chip;
  for (int v = 0; v < kVoiceCount; ++v)
    chip.push_back(p.out.used[v] ? encode_voice(p.out.voice[v], table) : std::vector<uint8_t>{});
  out.speaker = music_file({chip[0]}, table);
  out.chip = music_file(chip, table);
  if (out.chip.size() > 0xF000) {
    error = file_name + ":1: the tune is too long (" + std::to_string(out.chip.size()) + " bytes)";
    return false;
  }
  return true;
}

}  // namespace tune

// zot-lesson: tools for lesson authors, built from the program's own code.
// "check" runs every lesson script of a data directory through the
// interpreter and lists what it trips on; "play" works lesson sets through
// the whole program as a student who knows every answer and tries the judge
// with wrong ones.
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/zot-lesson/check.h"
#include "tools/zot-lesson/lessondir.h"
#include "tools/zot-lesson/play.h"

namespace {

// The stems, file numbers and levels named here repeat kStems, kMostFiles and kLevels, and the
// wrong answers those of DoubtsFor, so a change there needs one here.
constexpr char kUsage[] =
    "Usage: zot-lesson check DIR\n"
    "       zot-lesson play [--trusting] DIR [STEM LEVEL]\n"
    "\n"
    "DIR is a data directory with lesson scripts: a stem (intro, numb, age, dist,\n"
    "coin, mixt), a file number 1 to 9, the letter l and a level 1 to 4, as numb2l3.\n"
    "\n"
    "check   runs every script through the program's lesson interpreter without a\n"
    "        student and lists, as FILE:LINE:COLUMN: message, what it trips on or a\n"
    "        student could never answer, and files that their set never reaches.\n"
    "play    works each lesson set (or the one named, e.g. numb 2) through the\n"
    "        whole program on a virtual PC, typing the expected answer into every\n"
    "        request, and reports answers that are not accepted, notices, and for\n"
    "        each set the answers, the keys and the time taken. Before the right\n"
    "        answer it types wrong ones (one more, the negative, 0=0, the letter\n"
    "        equal to itself, the previous request's answer, an empty line) and\n"
    "        the right answer in another form (sides swapped, a fraction for a\n"
    "        decimal and back, a mixed number, with or without its letter), and\n"
    "        reports a wrong answer accepted or a right one refused.\n"
    "        --trusting types only the expected answers.\n"
    "\n"
    "Exit status: 0 when all is well, 1 when check finds a problem or a set\n"
    "cannot be completed, 2 for a usage error.\n";

// Returns the exit status, so that main can report and leave in one statement.
int UsageError(const std::string& why) {
  std::cerr << "zot-lesson: " << why << "\n\n" << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Help counts only as the sole argument, and is looked for first because the count check below
  // would turn it away.
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::cout << kUsage;
    return 0;
  }
  bool doubting = true;
  if (argc >= 3 && std::strcmp(argv[1], "play") == 0 && std::strcmp(argv[2], "--trusting") == 0) {
    doubting = false;
    // For play --trusting DIR numb 2, play is copied over the option and argv moves up one, so
    // argv[1] is play, argv[2] is DIR and argc is 5, as if the option had not been given. It is
    // recognised only right after play.
    argv[2] = argv[1];  // the option is taken out of the arguments
    ++argv;
    --argc;
  }
  if (argc < 3) return UsageError("a command and a directory are needed");
  const std::string command = argv[1];
  const std::string dir = argv[2];
  std::error_code ec;
  if (command != "check" && command != "play") return UsageError("unknown command " + command);
  // The error code form answers false for a path that cannot be examined, where the other form
  // would throw.
  if (!std::filesystem::is_directory(dir, ec)) return UsageError(dir + " is not a directory");
  if (command == "check") {
    if (argc != 3) return UsageError("check takes only a directory");
    // The count itself would not do as an exit status: where only its low eight bits are kept, 256
    // findings would read as 0.
    return lessontool::CheckLessons(dir, std::cout) == 0 ? 0 : 1;
  }
  // A negative stem asks PlayLessons for all the sets it can play.
  lessontool::SetId set{-1, 0};
  if (argc == 5) {
    set.first = lessontool::StemIndex(argv[3]);
    const std::string level = argv[4];
    if (set.first < 0) return UsageError(std::string("unknown stem ") + argv[3]);
    // The length is tested first, so level[0] is read only from a text of one character, and 10 is
    // refused.
    if (level.size() != 1 || level[0] < '1' || level[0] > '0' + lessontool::kLevels)
      return UsageError("the level is 1 to 4");
    set.second = level[0] - '0';
    if (set.first == lessontool::kIntroduction && set.second != 1)
      return UsageError("the introduction has only level 1");
  } else if (argc != 3) {
    // An argc of 4 is a stem without its level; above 5 there is an argument too many.
    return UsageError("play takes a directory, and a stem and a level or neither");
  }
  return lessontool::PlayLessons(dir, set, doubting, std::cout) == 0 ? 0 : 1;
}

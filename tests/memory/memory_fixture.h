// A fresh machine and program state for each allocator test, with a message
// window over the screen and ways to look at the partition's blocks.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flow/program.h"
#include "flow/runstate.h"
#include "machine/dataseg.h"
#include "machine/runtime.h"
#include "memory/partition.h"
#include "pc/host.h"
#include "screen/windows.h"
#include "tests/support/machine_fixture.h"

namespace memory_test {

// The small partition that SmallPartition() gives: [F000, FC00).
constexpr uint16_t kSmallStart = 0xF000;
constexpr uint16_t kFirstBlock = kSmallStart + 6;
constexpr uint16_t kTerminator = 0xFBFA;
constexpr uint16_t kFirstSize = 3072 - 12;

struct Block {
  uint16_t at, size, owner, prev;
  friend bool operator==(const Block&, const Block&) = default;
};

inline void PrintTo(const Block& b, std::ostream* os) {
  *os << std::hex << "{" << b.at << " size " << b.size << " owner " << b.owner << " prev " << b.prev
      << "}";
}

// One row of the screen text without its trailing blanks.
inline std::string Row(int row) {
  std::string line = test::ScreenRow(row);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

inline uint16_t Word(uint16_t at) {
  return pc::peekw(pc::data_segment(), at);
}

inline void SetWord(uint16_t at, uint16_t value) {
  pc::pokew(pc::data_segment(), at, value);
}

// The blocks of the partition at p, terminator included.
inline std::vector<Block> Blocks(uint16_t p) {
  std::vector<Block> out;
  const uint16_t end = Word(uint16_t(p + 4));
  for (uint16_t b = uint16_t(p + 6); out.size() < 5000; b = uint16_t(b + Word(b))) {
    out.push_back({b, Word(b), Word(uint16_t(b + 2)), Word(uint16_t(b + 4))});
    if (Word(b) == 0 || b >= end) break;
  }
  return out;
}

class PartitionTest : public test::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    txsetup(0, 1);
    MessageWindow = int16_t(OpenCellWindow(0, 0, 40, 24, 0, 0));
    MessageColour = 3;
  }

 public:
  // A partition of 3072 bytes at F000, for exact layouts.
  static void SmallPartition() { HeapBreak = kSmallStart; }

  // Handle cell number i in the area that no subsystem uses yet.
  static uint16_t Cell(int i) { return uint16_t(kSpareCellsOffset + 2 * i); }

  // Runs body as the program; true when it ended without waiting for a key.
  static bool RunAsProgram(std::function<void()> body) {
    pc::load(std::move(body));
    pc::run();
    return !pc::program_running();
  }
};

}  // namespace memory_test

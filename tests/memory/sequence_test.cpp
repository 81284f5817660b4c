#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "tests/memory/memory_fixture.h"

namespace {

using memory_test::Block;
using memory_test::Blocks;
using memory_test::PartitionTest;
using memory_test::Word;

// Cells below a raised heap break, so that there are many of them.
constexpr int kCells = 400;
constexpr uint16_t kCellBase = kStaticDataEnd;
constexpr uint16_t kBreak = kCellBase + 2 * kCells;

uint16_t SequenceCell(int i) {
  return uint16_t(kCellBase + 2 * i);
}

// What each cell's block should hold, as the test wrote it.
struct Expected {
  bool held = false;
  std::vector<uint8_t> bytes;
};

// Every held block still holds its bytes; every empty cell holds 0.
int CountBadBlocks(const std::vector<Expected>& expected) {
  int bad = 0;
  for (int i = 0; i < kCells; ++i) {
    const Expected& e = expected[size_t(i)];
    if (!e.held) {
      bad += Word(SequenceCell(i)) != 0;
      continue;
    }
    const uint8_t* p = BlockPointer(SequenceCell(i));
    bad += p == nullptr || BlockLength(SequenceCell(i)) < e.bytes.size() ||
           (!e.bytes.empty() && std::memcmp(p, e.bytes.data(), e.bytes.size()) != 0);
  }
  return bad;
}

// After compaction: the blocks in use first, then at most one free block.
bool Compacted() {
  const std::vector<Block> blocks = Blocks(kBreak);
  size_t i = 0;
  while (i < blocks.size() && blocks[i].owner != 0) ++i;
  if (i < blocks.size() && blocks[i].size != 0) ++i;  // the free block
  return i + 1 == blocks.size() && blocks[i].size == 0;
}

uint16_t LargestFree() {
  uint16_t largest = 0;
  for (const Block& b : Blocks(kBreak))
    if (b.owner == 0 && b.size > largest) largest = b.size;
  return largest;
}

// A realistic mix: mostly short texts, now and then a large buffer.
uint16_t RequestSize(std::mt19937& rng) {
  const int kind = int(rng() % 100);
  if (kind < 70) return uint16_t(rng() % 203);
  if (kind < 95) return uint16_t(200 + rng() % 1800);
  return uint16_t(4000 + rng() % 18017);
}

TEST_F(PartitionTest, ALongRandomSequenceKeepsEveryInvariantAndEveryBlock) {
  struct Outcome {
    int steps = 0, allocations = 0, failures = 0, compactions = 0;
    int bad_blocks = 0, bad_layouts = 0, wrong_failures = 0;
  } outcome;
  const bool ended = RunAsProgram([&outcome] {
    HeapBreak = kBreak;
    std::mt19937 rng(20261216);
    std::vector<Expected> expected(kCells);
    for (int step = 0; step < 30000; ++step, ++outcome.steps) {
      const int i = int(rng() % kCells);
      const uint16_t cell = SequenceCell(i);
      Expected& e = expected[size_t(i)];
      const int what = int(rng() % 100);
      bool compacted = false;
      if (what < 5) {
        compacted = MmFreedFlag != 0;
        r_pcompact();
      } else if (e.held) {
        r_pfree(cell);
        e.held = false;
      } else {
        const uint16_t n = RequestSize(rng);
        const bool gaps = MmFreedFlag != 0;
        ++outcome.allocations;
        if (r_palloc(cell, n) == 0) {
          ++outcome.failures;
          // Only when even the compacted partition has no room.
          outcome.wrong_failures += Word(cell) != 0 || LargestFree() >= n + 6;
          compacted = gaps;
        } else {
          compacted = gaps && MmFreedFlag == 0;
          e.held = true;
          e.bytes.resize(n);
          for (auto& b : e.bytes) b = uint8_t(rng());
          if (n > 0) std::memcpy(BlockPointer(cell), e.bytes.data(), n);
        }
      }
      R_PCHECK();
      if (compacted) {
        ++outcome.compactions;
        outcome.bad_blocks += CountBadBlocks(expected);
        outcome.bad_layouts += !Compacted();
      }
    }
    outcome.bad_blocks += CountBadBlocks(expected);
  });
  ASSERT_TRUE(ended) << pc::screen_text();
  EXPECT_EQ(outcome.steps, 30000);
  EXPECT_EQ(outcome.bad_blocks, 0);
  EXPECT_EQ(outcome.bad_layouts, 0);
  EXPECT_EQ(outcome.wrong_failures, 0);
  // The mix must really fill the partition and make it compact.
  EXPECT_GT(outcome.failures, 50);
  EXPECT_GT(outcome.compactions, 200);
}

}  // namespace

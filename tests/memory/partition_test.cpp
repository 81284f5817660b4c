/*
 * Checks a partition allocator in a 16-bit data segment by exact addresses, block lists and memory
 * contents. A cell is a word that holds the data offset of its block, and the block's header names
 * that cell in turn. Allocation, freeing and compaction must keep the two in step, which R_PCHECK
 * tests by ending the program on a mismatch. Many tests start from SmallPartition, act through
 * cells and then compare what Blocks finds in memory. The later ones read the trace, the dumps and
 * the fatal messages from screen rows.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "machine/keys.h"
#include "memory/diag.h"
#include "tests/memory/memory_fixture.h"

namespace {

using memory_test::Block;
using memory_test::Blocks;
using memory_test::kFirstBlock;
using memory_test::kFirstSize;
using memory_test::kSmallStart;
using memory_test::kTerminator;
using memory_test::PartitionTest;
using memory_test::Row;
using memory_test::SetWord;
using memory_test::Word;

TEST_F(PartitionTest, ThePartitionLiesBetweenStaticDataAndTheStackReserve) {
  // The first request builds the partition. Its data starts 12 bytes in: 6 for the partition's own
  // head and 6 for the block header.
  const uint16_t data = r_palloc(Cell(0), 10);
  EXPECT_EQ(data, kStaticDataEnd + 12);
  EXPECT_EQ(Word(Cell(0)), data);
  EXPECT_EQ(Word(kPartitionListOffset), kStaticDataEnd);
  // The terminator, a header of size 0, takes the last 6 bytes below the stack reserve.
  const uint16_t end = uint16_t(kStackPointer - kStackReserve - 6);
  EXPECT_EQ(Word(kStaticDataEnd + 4), end);
  const std::vector<Block> blocks = Blocks(kStaticDataEnd);
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[1].size, end - blocks[1].at);
  EXPECT_EQ(blocks[2], (Block{end, 0, 0, blocks[1].at}));
}

TEST_F(PartitionTest, AZeroByteRequestTakesAHeaderOnlyBlock) {
  SmallPartition();
  // The result is still a nonzero offset, so 0 can keep its meaning of failure.
  EXPECT_EQ(r_palloc(Cell(0), 0), kFirstBlock + 6);
  EXPECT_EQ(BlockLength(Cell(0)), 0);
  EXPECT_EQ(Blocks(kSmallStart), (std::vector<Block>{
                                     {kFirstBlock, 6, Cell(0), 0},
                                     {kFirstBlock + 6, kFirstSize - 6, 0, kFirstBlock},
                                     {kTerminator, 0, 0, kFirstBlock + 6},
                                 }));
  R_PCHECK();
}

// A free block of 100 bytes at the start, a request that leaves `spare` of
// it: less than a header's worth stays inside the taken block.
TEST_F(PartitionTest, ASpareOfTwoOrFourBytesStaysInsideTheBlockSixOrMoreIsSplitOff) {
  // With a spare of 4 the request is 90 bytes, 96 with its header; the 4 left cannot hold a
  // header, so the block stays at 100. With 6 the block is 94 and the rest is a free block of just
  // a header.
  for (int spare_bytes : {0, 2, 4, 6, 8}) {
    const auto spare = uint16_t(spare_bytes);
    SCOPED_TRACE(spare);
    PowerOn(pc::Config{});
    SmallPartition();
    r_palloc(Cell(0), 94);  // a 100-byte block
    // This block keeps the freed one from merging with the free space above, so the gap is exactly
    // 100 bytes.
    r_palloc(Cell(1), 10);
    const uint16_t guard = uint16_t(Word(Cell(1)) - 6);
    r_pfree(Cell(0));
    EXPECT_EQ(r_palloc(Cell(2), uint16_t(94 - spare)), kFirstBlock + 6);
    const std::vector<Block> blocks = Blocks(kSmallStart);
    if (spare < 6) {
      EXPECT_EQ(blocks[0], (Block{kFirstBlock, 100, Cell(2), 0}));
      EXPECT_EQ(blocks[1].at, guard);
      EXPECT_EQ(BlockLength(Cell(2)), 94);
    } else {
      const uint16_t rest = uint16_t(kFirstBlock + 100 - spare);
      EXPECT_EQ(blocks[0], (Block{kFirstBlock, uint16_t(100 - spare), Cell(2), 0}));
      EXPECT_EQ(blocks[1], (Block{rest, spare, 0, kFirstBlock}));
      EXPECT_EQ(blocks[2].at, guard);
      // After a split the block above must link back to the new rest, not to the block that was
      // cut.
      EXPECT_EQ(blocks[2].prev, rest);
    }
    R_PCHECK();
  }
}

TEST_F(PartitionTest, FreeingMergesWithFreeNeighboursOnBothSides) {
  SmallPartition();
  for (int i = 0; i < 3; ++i) r_palloc(Cell(i), 100);
  r_pfree(Cell(0));
  r_pfree(Cell(2));  // merges with the free rest above it
  // Four blocks: the free first, the used second, the third joined to the rest, and the
  // terminator.
  EXPECT_EQ(Blocks(kSmallStart).size(), 4u);
  r_pfree(Cell(1));
  EXPECT_EQ(Blocks(kSmallStart), (std::vector<Block>{
                                     {kFirstBlock, kFirstSize, 0, 0},
                                     {kTerminator, 0, 0, kFirstBlock},
                                 }));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Word(Cell(i)), 0);
  // The flag only records that something was freed; it stays set even though merging left no gap.
  EXPECT_EQ(MmFreedFlag, 1);
  R_PCHECK();
}

TEST_F(PartitionTest, CompactionWithoutAFreeSinceTheLastOneChangesNothing) {
  SmallPartition();
  r_palloc(Cell(0), 1000);
  r_palloc(Cell(1), 100);
  r_palloc(Cell(2), 1000);
  r_pfree(Cell(1));
  r_pcompact();  // closes the gap
  EXPECT_EQ(MmFreedFlag, 0);
  const uint8_t* segment = DataPointer(0, 0xFFFF);
  // The copy covers headers, contents and terminator, so a single moved or rewritten byte would
  // show.
  const std::vector<uint8_t> before(segment + kSmallStart, segment + 0xFC00);
  // A stale value that is no block's address shows that a failed request itself writes the 0.
  SetWord(Cell(3), 0x1234);
  EXPECT_EQ(r_palloc(Cell(3), 2000), 0);  // fails, and its compaction does nothing
  EXPECT_EQ(Word(Cell(3)), 0);
  EXPECT_EQ(std::vector<uint8_t>(segment + kSmallStart, segment + 0xFC00), before);
}

TEST_F(PartitionTest, CompactionSlidesBlocksDownRewritesCellsAndKeepsContents) {
  SmallPartition();
  const uint16_t sizes[] = {40, 300, 7, 120, 0, 500, 33};
  for (int i = 0; i < 7; ++i) {
    r_palloc(Cell(i), sizes[i]);
    std::memset(BlockPointer(Cell(i)), 'a' + i, sizes[i]);
  }
  // Blocks 2 and 3 are neighbours and 6 touches the free rest, so single, merged and trailing gaps
  // are all closed in one pass.
  for (int i : {0, 2, 3, 6}) r_pfree(Cell(i));
  r_pcompact();
  const std::vector<Block> blocks = Blocks(kSmallStart);
  ASSERT_EQ(blocks.size(), 5u);
  uint16_t at = kFirstBlock;
  uint16_t prev = 0;
  constexpr int kKept[] = {1, 4, 5};
  for (int k = 0; k < 3; ++k) {
    const int i = kKept[k];
    EXPECT_EQ(blocks[size_t(k)].at, at);
    EXPECT_EQ(blocks[size_t(k)].owner, Cell(i));
    EXPECT_EQ(blocks[size_t(k)].prev, prev);
    // Compaction stores the new data offset in the owner's cell, so an offset or pointer read
    // before it is stale.
    EXPECT_EQ(Word(Cell(i)), at + 6);
    EXPECT_EQ(std::string(BlockText(Cell(i)), sizes[i]), std::string(sizes[i], char('a' + i)));
    prev = at;
    // Sizes include the header: 306, 6 and 506 put the free block 818 bytes above the first.
    at = uint16_t(at + blocks[size_t(k)].size);
  }
  EXPECT_EQ(blocks[3], (Block{at, uint16_t(kTerminator - at), 0, prev}));
  EXPECT_EQ(blocks[4], (Block{kTerminator, 0, 0, at}));
  R_PCHECK();
}

TEST_F(PartitionTest, AFullPartitionIsLeftAsItWasByCompaction) {
  SmallPartition();
  r_palloc(Cell(0), 1000);
  // Fills the partition exactly: 3060 - 1006 - 6 = 2048 bytes of data.
  r_palloc(Cell(1), kFirstSize - 1006 - 6);
  r_pfree(Cell(0));
  r_palloc(Cell(0), 1000);  // the same place again: no free space left
  const std::vector<Block> before = Blocks(kSmallStart);
  ASSERT_EQ(before.size(), 3u);
  // The flag is still set, so this compaction is not the case of nothing freed since the last one.
  EXPECT_EQ(MmFreedFlag, 1);
  r_pcompact();
  EXPECT_EQ(Blocks(kSmallStart), before);
  R_PCHECK();
}

TEST_F(PartitionTest, AnAllocationThatNeedsCompactionMovesOtherBlocks) {
  SmallPartition();
  r_palloc(Cell(0), 1000);
  r_palloc(Cell(1), 1000);
  std::strcpy(BlockText(Cell(1)), "kept");
  r_pfree(Cell(0));
  // r_paalloc does not compact. The gaps are 1006 and 1048 bytes and 1506 are needed; r_palloc
  // joins them into 2054 and succeeds.
  EXPECT_EQ(r_paalloc(Cell(2), 1500), 0);  // no single gap is large enough
  EXPECT_EQ(r_palloc(Cell(2), 1500), kFirstBlock + 1006 + 6);
  EXPECT_EQ(Word(Cell(1)), kFirstBlock + 6);
  EXPECT_STREQ(BlockText(Cell(1)), "kept");
  R_PCHECK();
}

TEST_F(PartitionTest, RequestsThatCannotFitFailAndLeaveTheCellAtZero) {
  SmallPartition();
  // The first size rounds up to 3056 and needs 3062 of 3060 bytes. The other two would wrap to 0
  // in 16 bits once rounded and given a header, and so look tiny.
  for (uint16_t n : {uint16_t(kFirstSize - 5), uint16_t(0xFFF9), uint16_t(0xFFFF)}) {
    SetWord(Cell(0), 0x4444);
    EXPECT_EQ(r_palloc(Cell(0), n), 0) << n;
    EXPECT_EQ(Word(Cell(0)), 0);
  }
  EXPECT_EQ(r_palloc(Cell(0), kFirstSize - 6), kFirstBlock + 6);  // exactly the whole
  R_PCHECK();
}

TEST_F(PartitionTest, CellsAtZeroOrInsideThePartitionAreRefused) {
  SmallPartition();
  r_palloc(Cell(0), 10);
  const std::vector<Block> before = Blocks(kSmallStart);
  // Owner 0 marks a free block, so a block owned by cell 0 could not be told from free space.
  EXPECT_EQ(r_palloc(0, 10), 0);
  // A cell inside a block would move with it in compaction, leaving the owner field with the old
  // address.
  EXPECT_EQ(r_palloc(uint16_t(Word(Cell(0)) + 2), 10), 0);
  EXPECT_EQ(Blocks(kSmallStart), before);
  R_PCHECK();
}

TEST_F(PartitionTest, ACellThatStillOwnsABlockGivesItBackBeforeItTakesAnother) {
  SmallPartition();
  r_palloc(Cell(0), 100);
  r_palloc(Cell(1), 10);
  // Without the free first, the old block would keep naming a cell that points elsewhere, which
  // R_PCHECK reports as a bad owner.
  r_palloc(Cell(0), 200);
  const std::vector<Block> blocks = Blocks(kSmallStart);
  ASSERT_EQ(blocks.size(), 5u);
  EXPECT_EQ(blocks[0], (Block{kFirstBlock, 106, 0, 0}));  // the old block, free
  EXPECT_EQ(blocks[2].owner, Cell(0));
  R_PCHECK();
}

TEST_F(PartitionTest, AllocationGoesOnIntoALaterPartition) {
  SmallPartition();
  r_palloc(Cell(0), 3000);
  r_pinsert(0xE000, 0x400);
  EXPECT_EQ(Word(kPartitionListOffset), kSmallStart);
  // The list is a ring through its head: the head's second word names the last partition, whose
  // first word leads back to the head.
  EXPECT_EQ(Word(kPartitionListOffset + 2), 0xE000);
  EXPECT_EQ(Word(0xE000), kPartitionListOffset);
  // Only 54 bytes are left in the first partition, so the search goes on to the second.
  EXPECT_EQ(r_palloc(Cell(1), 500), 0xE00C);
  r_palloc(Cell(2), 100);
  r_pfree(Cell(1));
  r_pcompact();
  EXPECT_EQ(Word(Cell(2)), 0xE00C);
  R_PCHECK();
}

TEST_F(PartitionTest, HelpersGiveTheBlockForNow) {
  SmallPartition();
  EXPECT_EQ(BlockPointer(Cell(0)), nullptr);
  EXPECT_EQ(BlockLength(Cell(0)), 0);
  FreeHeld(Cell(0));  // holds nothing: nothing happens
  r_palloc(Cell(0), 5);
  EXPECT_EQ(BlockLength(Cell(0)), 6);  // rounded up to a whole word
  EXPECT_EQ(BlockPointer(Cell(0)), DataPointer(CellValue(Cell(0)), 6));
  BlockPointer(Cell(0))[0] = 0x5A;
  EXPECT_EQ(pc::peekb(pc::data_segment(), CellValue(Cell(0))), 0x5A);
  FreeHeld(Cell(0));
  EXPECT_EQ(CellValue(Cell(0)), 0);
}

TEST_F(PartitionTest, TheTraceShowsEveryCallWithItsArguments) {
  MmDebugFlags |= kMmTrace;
  r_palloc(Cell(0), 0x10);
  r_pfree(Cell(0));
  EXPECT_EQ(Row(0), "r_palloc 0C00 0010");
  EXPECT_EQ(Row(1), "r_paalloc 0C00 0010");
  EXPECT_EQ(Row(2), "r_pinit");
  EXPECT_EQ(Row(3), "r_pinsert 1000 EC00");
  // No r_pinsert follows this time, because the partition already exists.
  EXPECT_EQ(Row(4), "r_pinit");
  EXPECT_EQ(Row(5), "r_pfree 0C00");
  // Replaces the trace bit by another one, so the next call must print nothing.
  MmDebugFlags = 0x8000;
  r_palloc(Cell(0), 0x10);
  EXPECT_EQ(Row(6), "");
}

TEST_F(PartitionTest, DumpsShowEveryBlockOnALine) {
  SmallPartition();
  r_palloc(Cell(0), 0x20);
  r_pdumpall();
  // The size counts the header: 20 + 6 = 26 hex, which puts the next block at F02C.
  EXPECT_EQ(Row(0), "partition F006 size 0026 owner 0C00");
  EXPECT_EQ(Row(1), "partition F02C size 0BCE owner 0000");
  EXPECT_EQ(Row(2), "partition FBFA size 0000 owner 0000");
}

TEST_F(PartitionTest, DiagnosticsWithoutAMessageWindowUseTheBottomRow) {
  MessageWindow = 0;
  DiagLine("first");
  DiagLine("MM");
  DiagText(" R");
  DiagHex(0xBEEF);
  EXPECT_EQ(Row(24), "MM R BEEF");
}

// Each broken state with the lines it shows before the program ends.
struct FatalCase {
  // A body is a plain function pointer, so its lambda can capture nothing.
  const char* name;
  void (*body)();
  std::vector<std::string> lines;
};

void AllocateOne() {
  // 12 bytes and a header make a block of 12 hex, so the free rest starts at F018.
  r_palloc(PartitionTest::Cell(0), 12);
}

TEST_F(PartitionTest, FatalErrorsShowTheirLinesWaitForAKeyAndEndWithStatusZero) {
  const FatalCase cases[] = {
      {"no room for stack reserve and partition",
       [] {
         // Leaves 16 bytes below the stack reserve, 2 fewer than the smallest partition needs.
         HeapBreak = 0xFBF0;
         AllocateOne();
       },
       {"MM R_PINIT"}},
      {"free of an empty cell",
       [] {
         AllocateOne();
         r_pfree(Cell(1));
       },
       {"0C02", "MM R_PFREE"}},
      {"free of a cell that names another cell's block",
       [] {
         AllocateOne();
         // The cell holds a valid data offset, but the header there still names cell 0C00.
         SetWord(Cell(1), Word(Cell(0)));
         r_pfree(Cell(1));
       },
       {"0C02", "MM R_PFREE"}},
      {"bad length",
       [] {
         AllocateOne();
         SetWord(kFirstBlock, 0x0010);
         R_PCHECK();
       },
       {"Probable bad length.", "partition F006 size 0010 owner 0C00", "MM R_PCHECK"}},
      {"length past the end",
       [] {
         AllocateOne();
         // F006 + 2000 hex also passes the end of the 16-bit segment.
         SetWord(kFirstBlock, 0x2000);
         R_PCHECK();
       },
       {"Probable bad length.", "partition F006 size 2000 owner 0C00", "MM R_PCHECK"}},
      {"bad owner",
       [] {
         AllocateOne();
         SetWord(Cell(0), 0x1234);
         R_PCHECK();
       },
       {"Bad owner", "partition F006 size 0012 owner 0C00", "MM R_PCHECK"}},
      {"zero length",
       [] {
         AllocateOne();
         // Size 0 belongs to the terminator alone; here it is put in the free block's header.
         SetWord(kFirstBlock + 0x12, 0);
         R_PCHECK();
       },
       {"Zero length", "partition F018 size 0000 owner 0000", "MM R_PCHECK"}},
  };
  for (const FatalCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case ends its program with a damaged heap, so the next needs a new machine.
    SetUp();
    SmallPartition();
    // False means the body did not finish: it is held at the fatal error until the key below.
    ASSERT_FALSE(RunAsProgram(c.body));
    for (size_t row = 0; row < c.lines.size(); ++row) EXPECT_EQ(Row(int(row)), c.lines[row]);
    EXPECT_EQ(Row(int(c.lines.size())), "");
    Press(kKeyEnter);
    EXPECT_FALSE(pc::program_running());
    EXPECT_EQ(pc::exit_status(), 0);
  }
}

TEST_F(PartitionTest, TheSmallestRegionStillMakesAPartition) {
  // 18 bytes are a partition head, one block header and the terminator, so one empty block fits
  // and a second does not.
  HeapBreak = uint16_t(kStackPointer - kStackReserve - 18);
  EXPECT_EQ(r_palloc(Cell(0), 0), HeapBreak + 12);
  EXPECT_EQ(r_palloc(Cell(1), 0), 0);
  R_PCHECK();
}

}  // namespace

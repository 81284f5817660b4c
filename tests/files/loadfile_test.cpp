/*
 * Checks loading a whole file into a block of the partition, in the form that closes the file and
 * the form that keeps it open. LoadAs does the work inside a program on the virtual PC and copies
 * what it finds into a Loaded, which the tests compare with the bytes they wrote. The cases cover
 * short files, sizes around the cap, a missing file, reuse of the buffer cell and a partition that
 * is too small.
 */
#include "files/loadfile.h"

#include <gtest/gtest.h>

#include "files/dsfile.h"
#include "machine/runtime.h"
#include "memory/partition.h"
#include "tests/files/files_fixture.h"

namespace {

using files_test::FilesTest;
using files_test::Row;
using files_test::SegmentText;

// The cell holds the block's offset in the data segment, or 0 when there is no block.
constexpr uint16_t kBuffer = kSpareCellsOffset;

// The file's bytes: a pattern that shows where a piece came from.
std::string Pattern(size_t n) {
  std::string s(n, '\0');
  // Each run of 26 bytes holds every letter once, and the next run is shifted by one: byte 0 is A,
  // byte 26 is B. The pattern repeats only after 676 bytes, so a read resuming at 22016 (Y) cannot
  // pass for one from the start (A).
  for (size_t i = 0; i < n; ++i) s[i] = char('A' + (i * 7 + i / 26) % 26);
  return s;
}

// Whether a system handle is open (a close that succeeds means it was).
bool CloseSucceeds(int handle) {
  pc::Regs r;
  // DOS function 3Eh closes the handle in BX and sets carry if it was not open. The test therefore
  // uses up the handle.
  r.ax = 0x3E00;
  r.bx = uint16_t(handle);
  pc::intr(0x21, r);
  return !r.carry;
}

struct Loaded {
  int result = -1;
  int file = -1;
  bool file_open = false;
  uint16_t block = 0, end = 0, length = 0;
  std::string bytes;  // the block's contents
  std::string more;   // what the kept file gives next
};

// Loads name into the buffer cell in either form, as the program.
Loaded LoadAs(const char* name, bool keep, uint16_t heap_break = kStaticDataEnd) {
  Loaded l;
  pc::load([&l, name, keep, heap_break] {
    // Must be set before the load, since it decides how much room the partition has.
    HeapBreak = heap_break;
    std::strcpy(DataDir, "A:\\ZOT");
    l.result = keep ? LoadWholeFileKeepOpen(name, &l.file, kBuffer, &l.end)
                    : LoadWholeFile(name, &l.file, kBuffer, &l.end);
    l.block = CellValue(kBuffer);
    l.length = BlockLength(kBuffer);
    if (l.block != 0) l.bytes = SegmentText(l.block, l.length);
    // The next bytes are read before CloseSucceeds, which would close the file.
    if (keep && l.file > 0) {
      char next[10] = {};
      l.more = std::string(next, size_t(dsreadhost(l.file, next, 10)));
    }
    l.file_open = l.file > 0 && CloseSucceeds(l.file);
    R_PCHECK();
  });
  pc::run();
  return l;
}

TEST_F(FilesTest, AShortFileBecomesATextAndIsClosed) {
  Write("names", "Ann\nBob\n");
  const Loaded l = LoadAs("names", false);
  ASSERT_EQ(l.result, 1);
  EXPECT_EQ(l.file, 0);
  EXPECT_EQ(l.bytes.substr(0, 9), std::string("Ann\nBob\n\0", 9));
  // The text has 8 bytes, and end points past the NUL that follows them.
  EXPECT_EQ(l.end, l.block + 9);
  EXPECT_EQ(LastError, 0);
}

TEST_F(FilesTest, SizesAroundTheCapLoadUpToTheCapWithANulOnlyAfterAShorterFile) {
  struct Case {
    size_t size;
    size_t loaded;  // bytes of the file in the block
    bool nul;
  };
  // The cap is 22016 bytes. A file of 22015 still has room for its NUL, while one of exactly 22016
  // fills the block and gets none, so callers cannot rely on a terminator.
  for (const Case c : {Case{0, 0, true}, Case{22015, 22015, true}, Case{22016, 22016, false},
                       Case{30000, 22016, false}, Case{70000, 22016, false}}) {
    SCOPED_TRACE(c.size);
    const std::string bytes = Pattern(c.size);
    Write("script", bytes);
    const Loaded l = LoadAs("script", true);
    ASSERT_EQ(l.result, 1);
    EXPECT_TRUE(l.file_open);
    EXPECT_EQ(l.bytes.substr(0, c.loaded), bytes.substr(0, c.loaded));
    const size_t used = c.loaded + (c.nul ? 1 : 0);
    EXPECT_EQ(l.end, l.block + used);
    if (c.nul) {
      EXPECT_EQ(l.bytes[c.loaded], 0);
    }
    // The kept file goes on where the block ended.
    EXPECT_EQ(l.more, bytes.substr(c.loaded, 10));
  }
}

TEST_F(FilesTest, AMissingFileFailsSilentlyAndLeavesTheBufferAlone) {
  const Loaded l = LoadAs("absent", false);
  EXPECT_EQ(l.result, 0);
  EXPECT_EQ(l.file, 0);
  EXPECT_EQ(l.block, 0);
  EXPECT_EQ(LastError, kErrNotFound);
  EXPECT_FALSE(pc::program_running());
  EXPECT_EQ(Row(24), "");
}

TEST_F(FilesTest, ABlockTheBufferHeldIsGivenBackBeforeTheNextLoad) {
  Write("first", Pattern(3000));
  Write("second", "short");
  std::string text;
  bool one_free_block = false;
  pc::load([&] {
    std::strcpy(DataDir, "A:\\ZOT");
    int file = 0;
    LoadWholeFile("first", &file, kBuffer, nullptr);
    // The cell still holds the first block, and the test does not free it; the load has to.
    LoadWholeFile("second", &file, kBuffer, nullptr);
    text = BlockText(kBuffer);
    R_PCHECK();
    r_pfree(kBuffer);
    r_pcompact();
    // All that is left is one free block: nothing leaked.
    const uint16_t first = kStaticDataEnd + 6;
    // The word at the first block equals the whole span up to the partition's end, which it could
    // not if another block lay between.
    one_free_block =
        pc::peekw(pc::data_segment(), first) == kStackPointer - kStackReserve - 6 - first;
  });
  pc::run();
  EXPECT_EQ(text, "short");
  EXPECT_TRUE(one_free_block);
}

TEST_F(FilesTest, NoRoomFailsAndTheKeepingFormKeepsTheFileOpen) {
  Write("big", Pattern(5000));
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    const Loaded l = LoadAs("big", keep, 0xF000);  // a 3 KiB partition
    EXPECT_EQ(l.result, 0);
    EXPECT_EQ(l.block, 0);
    // Even though the load failed, the keeping form hands back an open file that the caller must
    // close; the other form closes it and sets the handle to 0.
    EXPECT_EQ(l.file_open, keep);
    EXPECT_EQ(l.file != 0, keep);
    EXPECT_FALSE(pc::program_running());
  }
}

}  // namespace

// The picture cache: filled from files into partition blocks, looked up by
// exact name, never more than fourteen, and kept good when blocks move.
#include <gtest/gtest.h>

#include "machine/dataseg.h"
#include "memory/partition.h"
#include "screen/picture_cache.h"
#include "tests/pictures/file_fixture.h"

namespace {

using namespace picture_test;

TEST_F(PictureFileTest, CachedPictureDrawsAfterItsFileIsGone) {
  std::vector<uint8_t> f = SolidPicture(16, 4, 2);
  f[kPicBackground] = 5;
  Write("learn", f);
  Run([] { FillPictureCache("learn"); });
  Remove("learn");
  Run([] { ShowPicture("learn", 21, 80); });
  EXPECT_EQ(Row(80, 48, 32), std::string(32, '2'));
  EXPECT_EQ(Row(95, 48, 32), std::string(32, '2'));
  EXPECT_EQ(pc::hardware().background, 5);
}

TEST_F(PictureFileTest, LookupIsByExactNameAndMissingFilesAreNotCached) {
  Write("g01", SolidPicture(4, 1, 3));
  size_t length = 0;
  const uint8_t* found = nullptr;
  Run([&] {
    FillPictureCache("absent");
    FillPictureCache("g01");
    EXPECT_EQ(CachedPicture("absent", &length), nullptr);
    EXPECT_EQ(CachedPicture("g0", &length), nullptr);
    EXPECT_EQ(CachedPicture("g011", &length), nullptr);
    found = CachedPicture("g01", &length);
  });
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(length, SolidPicture(4, 1, 3).size() + 1);  // the file and a closing NUL
}

TEST_F(PictureFileTest, HoldsAtMostFourteenPictures) {
  for (int i = 0; i < 16; ++i) Write("p" + std::to_string(i), SolidPicture(2, 1, 1));
  Run([] {
    for (int i = 0; i < 16; ++i) FillPictureCache(("p" + std::to_string(i)).c_str());
  });
  size_t length = 0;
  EXPECT_NE(CachedPicture("p13", &length), nullptr);
  EXPECT_EQ(CachedPicture("p14", &length), nullptr);
  EXPECT_EQ(CachedPicture("p15", &length), nullptr);
}

TEST_F(PictureFileTest, CachedPictureFollowsItsBlockThroughCompaction) {
  Write("first", SolidPicture(8, 1, 1));
  Write("second", SolidPicture(8, 2, 3));
  constexpr uint16_t kScratchCell = kSpareCellsOffset;
  Run([] {
    r_palloc(kScratchCell, 3000);  // a block in front of the cached ones
    FillPictureCache("first");
    FillPictureCache("second");
    r_pfree(kScratchCell);
    r_pcompact();  // the cached blocks slide down over the freed one
    ClearScreen();
    ShowPicture("second", 0, 0);
  });
  EXPECT_EQ(Row(0, 0, 16), std::string(16, '3'));
  EXPECT_EQ(Row(7, 0, 16), std::string(16, '3'));
}

}  // namespace

// The address space, ROM identification, BIOS data area and vectors.
#include "machine_fixture.h"

using namespace pc;
using namespace pc::detail;

namespace {

TEST_F(Machine, AddressSpaceRegions) {
  pokeb(0x1234, 5, 0xAB);
  EXPECT_EQ(peekb(0x1234, 5), 0xAB);
  pokew(0x9000, 0xFFFF, 0x1234);  // the offset wraps within the segment
  EXPECT_EQ(peekb(0x9000, 0xFFFF), 0x34);
  EXPECT_EQ(peekb(0x9000, 0x0000), 0x12);

  pokeb(kMonoSeg, 0, 0x12);  // no monochrome adapter
  EXPECT_EQ(peekb(kMonoSeg, 0), 0xFF);
  EXPECT_EQ(peekb(0xA000, 0), 0xFF);
  EXPECT_EQ(peekb(0xC000, 0), 0xFF);

  pokeb(kColourSeg, 0x10, 0x5A);  // 16 KiB, seen once more above itself
  EXPECT_EQ(peekb(kColourSeg, 0x4010), 0x5A);
  pokeb(kColourSeg, 0x7FFF, 0x77);
  EXPECT_EQ(peekb(kColourSeg, 0x3FFF), 0x77);

  uint8_t model = peekb(kBiosSeg, 0xFFFE);
  pokeb(kBiosSeg, 0xFFFE, uint8_t(model + 1));  // ROM keeps its bytes
  EXPECT_EQ(peekb(kBiosSeg, 0xFFFE), model);

  pokeb(0, 0x0005, 0x42);  // FFFF:0015 is 0000:0005 on an 8086
  EXPECT_EQ(peekb(0xFFFF, 0x0015), 0x42);
}

TEST_F(Machine, RamPointersStayInsideOneRegion) {
  EXPECT_EQ(ram(0x1000, 0, 16), &memory[0x10000]);
  EXPECT_NE(ram(kColourSeg, 0, 0x4000), nullptr);
  EXPECT_EQ(ram(kColourSeg, 0x4000, 4), &memory[0xB8000]);  // the mirror
  EXPECT_EQ(ram(kColourSeg, 0x3FFF, 2), nullptr);           // straddles the mirror
  EXPECT_EQ(ram(0x9FFF, 0x000F, 2), nullptr);               // runs past 640 KiB
  EXPECT_EQ(ram(kMonoSeg, 0, 1), nullptr);
  EXPECT_EQ(ram(kBiosSeg, 0, 1), nullptr);
  EXPECT_EQ(ram(0x1000, 0xFFFF, 2), nullptr);  // leaves the segment
}

TEST_F(Machine, RomIdentifiesEachModel) {
  struct Case {
    Model model;
    uint8_t model_byte;
    uint8_t tandy_byte;
    bool compaq;
  };
  const Case cases[] = {
      {Model::PC, 0xFF, 0xFF, false},    {Model::XT, 0xFE, 0xFF, false},
      {Model::PCjr, 0xFD, 0xFF, false},  {Model::AT, 0xFC, 0xFF, false},
      {Model::Tandy, 0xFF, 0x21, false}, {Model::Compaq, 0xFE, 0xFF, true},
  };
  for (const Case& c : cases) {
    Config cfg;
    cfg.model = c.model;
    power_on(cfg);
    SCOPED_TRACE(int(c.model));
    EXPECT_EQ(peekb(kBiosSeg, 0xFFFE), c.model_byte);
    EXPECT_EQ(peekb(0xFC00, 0), c.tandy_byte);
    std::string name;
    for (uint16_t i = 0; i < 6; ++i) name.push_back(char(peekb(kBiosSeg, uint16_t(0xFFEA + i))));
    EXPECT_EQ(name == "COMPAQ", c.compaq);
  }
}

TEST_F(Machine, EquipmentWordCountsFloppies) {
  for (int floppies : {1, 2, 4, 0, 9}) {
    Config cfg;
    cfg.floppies = floppies;
    power_on(cfg);
    int expected = floppies < 1 ? 1 : floppies > 4 ? 4 : floppies;
    uint16_t eq = peekw(kBiosDataSeg, 0x10);
    EXPECT_EQ(eq & 1, 1);
    EXPECT_EQ((eq >> 4) & 3, 2);  // colour 80 x 25
    EXPECT_EQ(((eq >> 6) & 3) + 1, expected);
  }
  EXPECT_EQ(peekw(kBiosDataSeg, 0x13), 640);
}

uint16_t seen_cs[4];
int calls = 0;
FarPtr saved_vector;

void inner(Regs& r) {
  seen_cs[calls++ & 3] = r.cs;
  r.bx = 0x1111;
}

void hook(Regs& r) {
  seen_cs[calls++ & 3] = r.cs;
  chain(saved_vector, r);
  r.cx = 0x2222;
}

TEST_F(Machine, VectorsAndChainingPassTheCallersSegment) {
  calls = 0;
  set_vector(0x60, register_routine(kBiosSeg, inner));
  saved_vector = get_vector(0x60);
  FarPtr mine = code_address(hook);
  EXPECT_EQ(mine.seg, code_segment());
  EXPECT_EQ(code_address(hook), mine);  // the same address every time
  set_vector(0x60, mine);

  Regs r;
  intr(0x60, r);
  ASSERT_EQ(calls, 2);
  EXPECT_EQ(seen_cs[0], machine.current_cs);  // the hook sees its caller
  EXPECT_EQ(seen_cs[1], code_segment());      // the chained routine sees the hook
  EXPECT_EQ(r.bx, 0x1111);
  EXPECT_EQ(r.cx, 0x2222);
  EXPECT_EQ(machine.current_cs, kProgramCode);  // restored after the call

  // A vector that points at no routine returns at once.
  set_vector(0x61, FarPtr{0x1234, 0x5678});
  Regs q;
  q.ax = 0xBEEF;
  intr(0x61, q);
  EXPECT_EQ(q.ax, 0xBEEF);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(routine_at(FarPtr{0x1234, 0x5678}), nullptr);
}

}  // namespace

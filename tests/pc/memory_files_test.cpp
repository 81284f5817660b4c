// Files in the memory store (the web page's): the store itself, and DOS, the
// printer and the session record working on it as they do on host folders.
#include "pc/memory_files.h"

#include <string>

#include "machine_fixture.h"

using namespace pc;

namespace {

constexpr uint16_t kName = 0x0100;
constexpr uint16_t kBuffer = 0x1000;

TEST(MemoryStore, PathsFoldersAndFiles) {
  memory_files_clear();
  EXPECT_TRUE(memory_files_is_folder("/"));
  EXPECT_TRUE(memory_files_put("/disk/ZOT/numb1l1", "lesson"));  // folders made on the way
  EXPECT_TRUE(memory_files_is_folder("/disk/ZOT"));
  std::string got;
  // "." and ".." and doubled slashes name the same file; a relative path
  // starts at the root.
  for (const char* same : {"/disk/ZOT/numb1l1", "//disk/./ZOT//numb1l1", "/disk/x/../ZOT/numb1l1",
                           "disk/ZOT/numb1l1", "/../disk/ZOT/numb1l1"}) {
    SCOPED_TRACE(same);
    EXPECT_TRUE(memory_files_get(same, got));
    EXPECT_EQ(got, "lesson");
  }
  EXPECT_FALSE(memory_files_get("/disk/ZOT/NUMB1L1", got));  // names keep their case
  EXPECT_FALSE(memory_files_get("/disk/ZOT", got));          // a folder is no file
  EXPECT_FALSE(memory_files_put("/disk/ZOT", "x"));          // nor becomes one
  EXPECT_FALSE(memory_files_put("/", "x"));
  EXPECT_FALSE(memory_files_put("/disk/ZOT/numb1l1/under", "x"));  // a file is no folder
  EXPECT_FALSE(memory_files_make_folder("/disk/ZOT/numb1l1"));
  EXPECT_TRUE(memory_files_make_folder("/disk/ZOT"));      // there already
  EXPECT_TRUE(memory_files_put("/disk/ZOT/numb1l1", ""));  // replaced
  EXPECT_TRUE(memory_files_get("/disk/ZOT/numb1l1", got));
  EXPECT_EQ(got, "");
  memory_files_clear();
  EXPECT_FALSE(memory_files_is_folder("/disk"));
  EXPECT_TRUE(memory_files_is_folder("/"));
}

// The page's layout: the data folder under /disk, the hard disk at /c, the
// printer's paper and the record at the root.
class MemoryDos : public Machine {
 protected:
  void SetUp() override {
    memory_files_clear();
    memory_files_put("/disk/ZOT/Intro1L1", "hello, world");
    memory_files_put("/disk/ZOT/sub/deep.txt", "x");
    memory_files_put("/secret", "outside");
    memory_files_make_folder("/c");
    config.memory_files = true;
    config.mounts = {{"A:\\ZOT", "/disk/ZOT"}};
    config.drive_dir[2] = "/c";
    config.printer_file = "/printer.txt";
    config.record_file = "/record.rec";
    Machine::SetUp();
  }
  void TearDown() override {
    Machine::TearDown();
    memory_files_clear();
  }

  Regs call(uint8_t ah, const std::string& path, uint8_t al = 0) {
    put_text(kName, path);
    Regs r;
    r.ds = data_segment();
    r.dx = kName;
    r.set_al(al);
    return dos(ah, r);
  }
  Regs transfer(uint8_t ah, uint16_t handle, uint16_t count) {
    Regs r;
    r.bx = handle;
    r.cx = count;
    r.ds = data_segment();
    r.dx = kBuffer;
    return dos(ah, r);
  }
  void close(uint16_t handle) {
    Regs r;
    r.bx = handle;
    dos(0x3E, r);
  }
  // The whole of a file as DOS reads it; "" when it does not open.
  std::string dos_text(const std::string& path) {
    Regs o = call(0x3D, path);
    if (o.carry) return "";
    std::string text;
    for (Regs r; (r = transfer(0x3F, o.ax, 64)).ax > 0;)
      for (int i = 0; i < r.ax; ++i)
        text.push_back(char(peekb(data_segment(), uint16_t(kBuffer + i))));
    close(o.ax);
    return text;
  }
};

TEST_F(MemoryDos, OpensAsOnTheHost) {
  expect_opens({
      {"A:\\ZOT\\intro1l1", 0, 0},
      {"a:/zot/./sub/../INTRO1L1", 0, 0},
      {"A:\\ZOT\\SUB\\DEEP.TXT", 0, 0},
      {"A:\\ZOT\\missing", 0, 2},
      {"A:\\NODIR\\X", 0, 3},
      {"A:\\ZOT\\..\\..\\SECRET", 0, 3},  // nothing lies above the mount
      {"A:\\ZOT\\SUB", 0, 5},             // a folder
      {"A:\\ZOT\\INTRO1L1", 2, 5},        // mounts are read-only
      {"C:\\NONE", 0, 2},
      {"C:\\..\\SECRET", 0, 3},
  });
  EXPECT_EQ(dos_text("A:\\ZOT\\INTRO1L1"), "hello, world");
  Regs o = call(0x3D, "A:\\ZOT\\INTRO1L1");
  Regs seek;
  seek.bx = o.ax;
  seek.set_al(2);
  seek.dx = uint16_t(-5);
  seek.cx = 0xFFFF;
  seek = dos(0x42, seek);  // five before the end
  EXPECT_EQ(seek.ax, 7);
  EXPECT_EQ(transfer(0x3F, o.ax, 100).ax, 5);
  close(o.ax);
}

TEST_F(MemoryDos, WritesLandInTheStore) {
  EXPECT_EQ(dos_text("C:\\NOTES.TXT"), "");
  Regs made = call(0x3C, "C:\\NOTES.TXT");
  ASSERT_FALSE(made.carry);
  put_text(kBuffer, "first line");
  EXPECT_EQ(transfer(0x40, made.ax, 10).ax, 10);
  close(made.ax);
  std::string got;
  EXPECT_TRUE(memory_files_get("/c/NOTES.TXT", got));
  EXPECT_EQ(got, "first line");
  EXPECT_EQ(dos_text("c:\\notes.txt"), "first line");  // the new file is listed at once

  // Writing at a position, cutting at one, and creating over a file.
  Regs o = call(0x3D, "C:\\NOTES.TXT", 2);
  Regs seek;
  seek.bx = o.ax;
  seek.dx = 6;
  dos(0x42, seek);
  put_text(kBuffer, "LINE");
  transfer(0x40, o.ax, 4);
  EXPECT_EQ(transfer(0x40, o.ax, 0).ax, 0);  // ends the file here
  close(o.ax);
  EXPECT_EQ(dos_text("C:\\NOTES.TXT"), "first LINE");
  close(call(0x3C, "C:\\NOTES.TXT").ax);
  EXPECT_EQ(dos_text("C:\\NOTES.TXT"), "");

  // A file the host adds is seen once the host says so.
  memory_files_put("/c/LATER.TXT", "later");
  files_changed();
  EXPECT_EQ(dos_text("C:\\LATER.TXT"), "later");
  EXPECT_FALSE(memory_files_get("/disk/ZOT/NOTES.TXT", got));  // nothing strayed
}

TEST_F(MemoryDos, PrinterAndRecordAppend) {
  for (char c : std::string("ok\n")) {
    Regs p;
    p.set_al(uint8_t(c));
    intr(0x17, p);
    EXPECT_EQ(p.ah(), 0x10);  // selected, no error
  }
  for (const char* line : {"one\n", "two\n"}) {
    Regs o = call(0x3D, "E:\\SESSION.REC", 1);
    ASSERT_FALSE(o.carry);
    Regs end;
    end.bx = o.ax;
    end.set_al(2);
    dos(0x42, end);
    put_text(kBuffer, line);
    transfer(0x40, o.ax, 4);
    close(o.ax);
  }
  std::string got;
  EXPECT_TRUE(memory_files_get("/printer.txt", got));
  EXPECT_EQ(got, "ok\n");
  EXPECT_TRUE(memory_files_get("/record.rec", got));
  EXPECT_EQ(got, "one\ntwo\n");
}

// Where the printer's file cannot be made, the printer is off line.
TEST_F(MemoryDos, PrinterOffLineWithoutItsFolder) {
  config.printer_file = "/missing/printer.txt";
  power_on(config);
  Regs p;
  p.set_al('x');
  intr(0x17, p);
  EXPECT_EQ(p.ah(), 0x09);
  std::string got;
  EXPECT_FALSE(memory_files_get("/missing/printer.txt", got));
}

}  // namespace

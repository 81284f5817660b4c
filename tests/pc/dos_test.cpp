// DOS services: version, vectors, drives, files in host folders, and the
// critical-error protocol.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "machine_fixture.h"

using namespace pc;
using namespace pc::detail;

namespace {

constexpr uint16_t kName = 0x0100;    // where the tests put path texts
constexpr uint16_t kBuffer = 0x1000;  // and data

// A temporary host folder behind drive A:, with a few files.
class Dos : public Machine {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zotpcXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    std::filesystem::create_directories(root + "/disk/Zot/sub");
    std::filesystem::create_directories(root + "/other");
    write(root + "/disk/Zot/Intro1L1", "hello, world");
    write(root + "/disk/Zot/sub/deep.txt", "x");
    write(root + "/secret", "outside");
    write(root + "/other/TUNE.JR", "music");
    std::filesystem::create_symlink(root + "/secret", root + "/disk/Zot/leak");
    std::filesystem::create_directory_symlink(root + "/other", root + "/disk/Zot/away");
    config.drive_dir[0] = root + "/disk";  // a floppy disk: read-only
    config.drive_dir[2] = root + "/disk";  // the hard disk shows the same folder
    config.mounts = {{"B:\\DATA\\SET", root + "/other"}};
    config.current_drive = 'A';
    Machine::SetUp();
  }
  void TearDown() override {
    Machine::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  static void write(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
  }

  // Opens a path with an access code; the result registers.
  Regs open(const std::string& path, uint8_t access = 0) {
    put_text(kName, path);
    Regs r;
    r.ds = data_segment();
    r.dx = kName;
    r.set_al(access);
    return dos(0x3D, r);
  }

  Regs read(uint16_t handle, uint16_t count) {
    Regs r;
    r.bx = handle;
    r.cx = count;
    r.ds = data_segment();
    r.dx = kBuffer;
    return dos(0x3F, r);
  }

  std::string buffer(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(char(peekb(data_segment(), uint16_t(kBuffer + i))));
    return s;
  }

  std::string root;
};

TEST_F(Dos, VersionVectorsAndDrives) {
  Regs v = dos(0x30);
  EXPECT_EQ(v.al(), 3);
  EXPECT_EQ(v.ah(), 30);

  Regs set;
  set.set_al(0x1F);
  set.ds = 0x1234;
  set.dx = 0x5678;
  dos(0x25, set);
  Regs get;
  get.set_al(0x1F);
  get = dos(0x35, get);
  EXPECT_EQ(get.es, 0x1234);
  EXPECT_EQ(get.bx, 0x5678);

  EXPECT_EQ(dos(0x19).al(), 0);
  Regs sel;
  sel.set_dl(2);
  EXPECT_EQ(dos(0x0E, sel).al(), 5);
  EXPECT_EQ(dos(0x19).al(), 2);
  sel.set_dl(9);  // no such drive: unchanged
  dos(0x0E, sel);
  EXPECT_EQ(dos(0x19).al(), 2);
  EXPECT_TRUE(dos(0x77).carry);
}

TEST_F(Dos, OpenReadSeekAndClose) {
  Regs o = open("a:\\zot\\INTRO1l1");
  ASSERT_FALSE(o.carry);
  uint16_t h = o.ax;
  EXPECT_EQ(h, 5);  // 0-4 are taken at start
  Regs rd = read(h, 5);
  EXPECT_EQ(rd.ax, 5);
  EXPECT_EQ(buffer(5), "hello");

  Regs seek;
  seek.bx = h;
  seek.set_al(2);  // to the end
  seek = dos(0x42, seek);
  EXPECT_FALSE(seek.carry);
  Regs where;
  where.bx = h;
  where.set_al(1);  // locate: move by 0 from here
  where = dos(0x42, where);
  EXPECT_EQ(uint32_t(where.dx) << 16 | where.ax, 12u);
  EXPECT_EQ(read(h, 10).ax, 0);  // end of file

  seek.set_al(0);
  seek.cx = 0;
  seek.dx = 7;
  dos(0x42, seek);
  EXPECT_EQ(read(h, 100).ax, 5);
  EXPECT_EQ(buffer(5), "world");

  Regs bad_origin = seek;
  bad_origin.set_al(3);
  EXPECT_TRUE(dos(0x42, bad_origin).carry);

  Regs close;
  close.bx = h;
  EXPECT_FALSE(dos(0x3E, close).carry);
  close = Regs{};
  close.bx = h;
  Regs again = dos(0x3E, close);
  EXPECT_TRUE(again.carry);
  EXPECT_EQ(again.ax, 6);
  EXPECT_EQ(read(h, 1).ax, 6);
  EXPECT_EQ(read(99, 1).ax, 6);
}

TEST_F(Dos, PathsAndTheirErrors) {
  expect_opens({
      {"A:\\ZOT\\intro1l1", 0, 0},
      {"a:/zot/./sub/../INTRO1L1", 0, 0},
      {"A:\\ZOT\\SUB\\DEEP.TXT", 0, 0},
      {"A:\\ZOT\\missing", 0, 2},
      {"A:\\NODIR\\INTRO1L1", 0, 3},
      {"A:\\..\\..\\SECRET", 0, 3},  // nothing lies above the drive's root
      {"A:\\ZOT\\..\\..\\..\\ZOT\\INTRO1L1", 0, 3},
      {"A:\\ZOT\\LEAK", 0, 2},           // a link out of the disk
      {"A:\\ZOT\\AWAY\\TUNE.JR", 0, 3},  // a folder link out of the disk
      {"A:\\ZOT\\INTRO1L1", 1, 5},       // floppy disks are read-only
      {"A:\\ZOT\\INTRO1L1", 2, 5},
      {"B:\\DATA\\SET\\TUNE.JR", 2, 5},  // and so are mounts
      {"C:\\ZOT\\INTRO1L1", 2, 0},       // the hard disk is not
      {"A:\\ZOT\\SUB", 0, 5},            // a directory
      {"A:\\ZOT\\TOOLONGNAME", 0, 2},    // more than 8.3
      {"A:\\ZOT\\A?B", 0, 2},            // a character DOS forbids
      {"A:\\ZOT\\DEEP.TEXT", 0, 2},
      {"A:\\ZOT\\INTRO1L1", 3, 12},  // no such access code
      {"Q:\\X", 0, 15},
      {"B:\\DATA\\SET\\tune.jr", 0, 0},  // a mount
      {"B:\\DATA\\SET\\..\\..\\SET\\TUNE.JR", 0, 3},
      {"B:\\DATA\\TUNE.JR", 0, 2},
      {"B:\\DATA\\SET\\..\\..\\..\\..\\SECRET", 0, 3},
  });
  std::string long_path(300, 'A');
  EXPECT_TRUE(open(long_path).carry);
}

// A folder's listing is kept while the folder is unchanged: files the host
// adds, removes or adds in another case later are seen all the same.
TEST_F(Dos, FolderChangesAreSeenAfterAListingIsKept) {
  const std::string zot = root + "/disk/Zot";
  const auto settle = [&zot] {  // changed long ago, as a bundled data folder is
    std::filesystem::last_write_time(
        zot, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(60));
  };
  const auto first_byte = [this](const std::string& path) -> int {
    Regs o = open(path);
    if (o.carry) return -int(o.ax);
    read(o.ax, 1);
    Regs close;
    close.bx = o.ax;
    dos(0x3E, close);
    return buffer(1)[0];
  };
  settle();
  EXPECT_EQ(first_byte("A:\\ZOT\\INTRO1L1"), 'h');
  EXPECT_EQ(first_byte("A:\\ZOT\\NEW"), -2);
  write(zot + "/new", "n");
  settle();  // changed, and settled again: another time than the kept one
  EXPECT_EQ(first_byte("A:\\ZOT\\NEW"), 'n');
  // Just changed: another case of the same name, which sorts first.
  write(zot + "/INTRO1L1", "upper");
  EXPECT_EQ(first_byte("A:\\ZOT\\INTRO1L1"), 'u');
  settle();
  EXPECT_EQ(first_byte("A:\\ZOT\\NEW"), 'n');
  std::filesystem::remove(zot + "/new");
  settle();
  EXPECT_EQ(first_byte("A:\\ZOT\\NEW"), -2);

  // A change that leaves the folder's time as it was (a coarse clock) is
  // seen once the host says so. (The mount's folder: a path through
  // subfolders lists each of them in turn.)
  const std::string other = root + "/other";
  std::filesystem::last_write_time(
      other, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(60));
  const auto stamp = std::filesystem::last_write_time(other);
  EXPECT_EQ(first_byte("B:\\DATA\\SET\\TUNE.JR"), 'm');
  write(other + "/later", "l");
  std::filesystem::last_write_time(other, stamp);
  EXPECT_EQ(first_byte("B:\\DATA\\SET\\LATER"), -2);
  files_changed();
  EXPECT_EQ(first_byte("B:\\DATA\\SET\\LATER"), 'l');

  // A file made through DOS is seen at once, whatever the folder's time says.
  const std::string disk = root + "/disk";
  std::filesystem::last_write_time(
      disk, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(60));
  const auto disk_stamp = std::filesystem::last_write_time(disk);
  EXPECT_EQ(first_byte("C:\\MADE"), -2);
  put_text(kName, "C:\\MADE");
  Regs make;
  make.ds = data_segment();
  make.dx = kName;
  make = dos(0x3C, make);
  ASSERT_FALSE(make.carry);
  Regs close;
  close.bx = make.ax;
  dos(0x3E, close);
  std::filesystem::last_write_time(disk, disk_stamp);
  Regs made = open("C:\\MADE");
  EXPECT_FALSE(made.carry);
  close.bx = made.ax;
  dos(0x3E, close);
}

// A read lands where DOS would put it: on past the segment's end it wraps to
// the segment's start, and what falls on ROM is lost.
TEST_F(Dos, ReadsWrapTheirSegmentAndLeaveRom) {
  Regs o = open("A:\\ZOT\\INTRO1L1");
  ASSERT_FALSE(o.carry);
  Regs r;
  r.bx = o.ax;
  r.cx = 12;
  r.ds = data_segment();
  r.dx = 0xFFFC;
  r = dos(0x3F, r);
  EXPECT_EQ(r.ax, 12);
  std::string got;
  for (int off : {0xFFFC, 0xFFFD, 0xFFFE, 0xFFFF, 0, 1, 2, 3, 4, 5, 6, 7})
    got.push_back(char(peekb(data_segment(), uint16_t(off))));
  EXPECT_EQ(got, "hello, world");

  Regs seek;
  seek.bx = o.ax;
  dos(0x42, seek);  // back to the start
  Regs rom;
  rom.bx = o.ax;
  rom.cx = 12;
  rom.ds = 0xF000;
  rom.dx = 0x0100;
  rom = dos(0x3F, rom);
  EXPECT_EQ(rom.ax, 12);
  EXPECT_EQ(peekb(0xF000, 0x0100), 0xFF);
}

TEST_F(Dos, ChangeDirectoryMakesNamesRelative) {
  put_text(kName, "\\zot");
  Regs cd;
  cd.ds = data_segment();
  cd.dx = kName;
  EXPECT_FALSE(dos(0x3B, cd).carry);
  EXPECT_FALSE(open("Intro1L1").carry);
  EXPECT_FALSE(open("sub\\deep.txt").carry);
  put_text(kName, "A:\\nowhere");
  Regs bad = dos(0x3B, cd);
  EXPECT_TRUE(bad.carry);
  EXPECT_EQ(bad.ax, 3);
  put_text(kName, "B:\\DATA");  // a folder that only holds a mount
  EXPECT_FALSE(dos(0x3B, cd).carry);
  EXPECT_FALSE(open("b:set\\tune.jr").carry);
}

TEST_F(Dos, CreateWriteAndAccessRules) {
  put_text(kName, "A:\\ZOT\\NEW.TXT");
  Regs c;
  c.ds = data_segment();
  c.dx = kName;
  Regs on_floppy = dos(0x3C, c);
  EXPECT_TRUE(on_floppy.carry);
  EXPECT_EQ(on_floppy.ax, 5);
  put_text(kName, "C:\\ZOT\\NEW.TXT");
  c = dos(0x3C, c);
  ASSERT_FALSE(c.carry);
  put_text(kBuffer, "abc");
  Regs w;
  w.bx = c.ax;
  w.cx = 3;
  w.ds = data_segment();
  w.dx = kBuffer;
  w = dos(0x40, w);
  EXPECT_FALSE(w.carry);
  EXPECT_EQ(w.ax, 3);
  Regs close;
  close.bx = c.ax;
  dos(0x3E, close);
  std::ifstream in(root + "/disk/Zot/NEW.TXT");
  std::string text;
  in >> text;
  EXPECT_EQ(text, "abc");

  Regs ro = open("C:\\ZOT\\NEW.TXT", 0);
  Regs denied;
  denied.bx = ro.ax;
  denied.cx = 1;
  denied.ds = data_segment();
  denied = dos(0x40, denied);
  EXPECT_TRUE(denied.carry);
  EXPECT_EQ(denied.ax, 5);
  Regs wo = open("C:\\ZOT\\NEW.TXT", 1);
  EXPECT_EQ(read(wo.ax, 1).ax, 5);
}

TEST_F(Dos, ConsoleHandlesAndDuplicates) {
  put_text(kBuffer, "hi\r\n");
  Regs w;
  w.bx = 1;
  w.cx = 4;
  w.ds = data_segment();
  w.dx = kBuffer;
  dos(0x40, w);
  w.bx = 2;
  dos(0x40, w);
  EXPECT_EQ(take_console_output(), "hi\r\nhi\r\n");
  EXPECT_EQ(take_console_output(), "");

  // Standard output sent to a file with dup and force dup, then back.
  Regs file = open("C:\\ZOT\\INTRO1L1", 2);
  Regs keep;
  keep.bx = 1;
  keep = dos(0x45, keep);
  ASSERT_FALSE(keep.carry);
  Regs force;
  force.bx = file.ax;
  force.cx = 1;
  EXPECT_FALSE(dos(0x46, force).carry);
  dos(0x40, w = Regs{.ax = 0, .bx = 1, .cx = 2, .dx = kBuffer, .ds = data_segment()});
  EXPECT_EQ(take_console_output(), "");
  force.bx = keep.ax;
  dos(0x46, force);
  dos(0x40, w);
  EXPECT_EQ(take_console_output(), "hi");
}

TEST_F(Dos, TwentyHandlesAProcess) {
  std::vector<uint16_t> opened;
  for (int i = 5; i < 20; ++i) {
    Regs r = open("A:\\ZOT\\INTRO1L1");
    ASSERT_FALSE(r.carry);
    opened.push_back(r.ax);
  }
  Regs full = open("A:\\ZOT\\INTRO1L1");
  EXPECT_TRUE(full.carry);
  EXPECT_EQ(full.ax, 4);
  Regs dup;
  dup.bx = 1;
  EXPECT_EQ(dos(0x45, dup).ax, 4);
  Regs close;
  close.bx = opened[3];
  dos(0x3E, close);
  EXPECT_EQ(open("A:\\ZOT\\INTRO1L1").ax, opened[3]);

  // A program's end closes its files.
  load([] {});
  run();
  EXPECT_EQ(open("A:\\ZOT\\INTRO1L1").ax, 5);
}

int critical_calls = 0;
uint16_t critical_ax = 0;
bool insert_on_second_call = false;

// A critical-error handler that puts disk 2 into drive D on its second call
// (as the student would at the prompt) and gives up on its third.
void critical_handler(Regs& r) {
  ++critical_calls;
  critical_ax = r.ax;
  if (critical_calls == 2 && insert_on_second_call) insert_disk('D', 2);
  r.set_al(critical_calls < 3 ? 1 : 3);
}

TEST_F(Dos, DriveNotReadyAsksCriticalErrorHandler) {
  set_vector(0x24, code_address(critical_handler));
  critical_calls = 0;
  insert_on_second_call = false;
  Regs r = open("D:\\ZOT\\INTRO1L1");  // no disk: retried twice, then failed
  EXPECT_TRUE(r.carry);
  EXPECT_EQ(r.ax, 21);
  EXPECT_EQ(critical_calls, 3);
  EXPECT_EQ(critical_ax & 0xFF, 3);  // drive D:, a read
  EXPECT_EQ(critical_ax >> 8, 0);

  // A drive with two disks, emptied: the disk arrives while the student is
  // at the prompt.
  config.floppy_disks[3] = {root + "/disk", root + "/other"};
  power_on(config);
  EXPECT_EQ(inserted_disk('D'), 1);
  EXPECT_EQ(disk_count('D'), 2);
  EXPECT_EQ(disk_count('C'), 1);
  EXPECT_FALSE(open("D:\\ZOT\\INTRO1L1").carry);
  eject_disk('D');
  EXPECT_EQ(inserted_disk('D'), 0);
  set_vector(0x24, code_address(critical_handler));
  critical_calls = 0;
  insert_on_second_call = true;
  r = open("D:\\TUNE.JR");
  EXPECT_EQ(critical_calls, 2);
  EXPECT_FALSE(r.carry);
  EXPECT_EQ(inserted_disk('D'), 2);
  EXPECT_TRUE(open("D:\\ZOT\\INTRO1L1").carry);  // the other disk is gone
  EXPECT_FALSE(insert_disk('D', 3));

  // The command interpreter's own handler fails at once.
  power_on(config);
  eject_disk('D');
  Regs d = open("D:\\X");
  EXPECT_EQ(d.ax, 21);
}

}  // namespace

namespace {

// Drive E: holds the session record when the configuration names one.
class RecordDrive : public Dos {
 protected:
  void PowerOnWithRecord() {
    config.record_file = root + "/session.rec";
    power_on(config);
  }
  // Opens E:\SESSION.REC for writing, appends text at its end, closes it.
  void Append(const std::string& text) {
    Regs o = open("E:\\SESSION.REC", 1);
    ASSERT_FALSE(o.carry) << o.ax;
    Regs seek;
    seek.set_al(2);
    seek.bx = o.ax;
    dos(0x42, seek);
    put_text(kBuffer, text);
    Regs w;
    w.bx = o.ax;
    w.cx = uint16_t(text.size());
    w.ds = data_segment();
    w.dx = kBuffer;
    EXPECT_EQ(dos(0x40, w).ax, text.size());
    Regs close;
    close.bx = o.ax;
    dos(0x3E, close);
  }
  bool Selectable() {
    Regs sel;
    sel.set_dl(4);
    dos(0x0E, sel);
    const bool there = dos(0x19).al() == 4;
    sel.set_dl(0);
    dos(0x0E, sel);
    return there;
  }
};

}  // namespace

TEST_F(RecordDrive, ThereOnlyWithARecordWhichIsOnlyAppendedTo) {
  EXPECT_FALSE(Selectable());
  PowerOnWithRecord();
  EXPECT_TRUE(Selectable());
  Append("one\n");
  Append("two\n");  // an open for writing never empties it
  std::ifstream in(root + "/session.rec");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "one\ntwo\n");
  // The drive holds that one file and nothing else.
  EXPECT_TRUE(open("E:\\OTHER.TXT", 1).carry);
  put_text(kName, "E:\\NEW.TXT");
  Regs c;
  c.ds = data_segment();
  c.dx = kName;
  EXPECT_TRUE(dos(0x3C, c).carry);
  EXPECT_FALSE(std::filesystem::exists(root + "/NEW.TXT"));
}

TEST_F(Dos, DateAndTimeCountOnFromTheConfiguredStart) {
  config.clock_start = 558748798;  // Tuesday 15 September 1987, 23:59:58
  power_on(config);
  Regs d = dos(0x2A);
  EXPECT_EQ(d.cx, 1987);
  EXPECT_EQ(d.dh(), 9);
  EXPECT_EQ(d.dl(), 15);
  EXPECT_EQ(d.al(), 2);  // a Tuesday
  Regs t = dos(0x2C);
  EXPECT_EQ(t.ch(), 23);
  EXPECT_EQ(t.cl(), 59);
  EXPECT_EQ(t.dh(), 58);
  run_seconds(3);  // past midnight
  d = dos(0x2A);
  EXPECT_EQ(d.dl(), 16);
  t = dos(0x2C);
  EXPECT_EQ(t.ch(), 0);
  EXPECT_EQ(t.cl(), 0);
  EXPECT_EQ(t.dh(), 1);
}

// The picture author tool: PNG to picture file and back, its agreement with
// the renderer on every picture of the content, and its errors.
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/pictures/picture_fixture.h"
#include "tools/zot-pic/picformat.h"
#include "tools/zot-pic/pngio.h"

namespace {

namespace fs = std::filesystem;
using namespace picture_test;

// The search takes the .png files directly in the directory and doesn't descend into
// subdirectories. directory_iterator gives no fixed order, so a test using this list must not
// depend on which picture comes first.
std::vector<fs::path> ContentPictures() {
  std::vector<fs::path> paths;
  for (const auto& entry : fs::directory_iterator(fs::path(ZOT_SOURCE_DIR) / "content/pictures"))
    if (entry.path().extension() == ".png") paths.push_back(entry.path());
  return paths;
}

class ZotPicTest : public PictureTest {
 protected:
  // The base set-up powers on the machine and sets up the screen, which the tests calling Draw and
  // Pixel need.
  void SetUp() override {
    PictureTest::SetUp();
    std::string pattern = (fs::temp_directory_path() / "zot-pic-XXXXXX").string();
    // mkdtemp replaces the six X's inside the buffer it is given, so pattern must be a writable
    // string and names the real directory only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes an image through libpng's simple interface in any format.
  std::string WriteSimplePng(const std::string& name, int width, int height, uint32_t format,
                             const std::vector<uint8_t>& pixels,
                             const std::vector<uint8_t>& colormap = {}) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = format;
    // A colour map holds three bytes per entry, so 12 bytes make 4 entries. An empty map gives 0,
    // which suits the formats without one.
    image.colormap_entries = png_uint_32(colormap.size() / 3);
    const std::string path = (dir_ / name).string();
    // The stride of 0 lets libpng work out the row length from width and format: 8 bytes a row for
    // 8 indexed pixels, 24 for 8 RGB pixels. EXPECT is used because ASSERT can't return from a
    // function that has a result.
    EXPECT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0,
                                        colormap.empty() ? nullptr : colormap.data()));
    return path;
  }

  // Runs zot-pic; returns its exit status and fills its error output.
  int Tool(const std::string& args, std::string* errors) {
    const fs::path err = dir_ / "err";
    // args goes to the shell as it stands, so a caller may add a redirection of standard output,
    // as the check test does. Standard error is taken here, and its file is overwritten by each
    // call.
    const std::string command = std::string(ZOT_PIC_PATH) + " " + args + " 2> " + err.string();
    const int raw = std::system(command.c_str());
    std::ifstream in(err);
    errors->assign(std::istreambuf_iterator<char>(in), {});
    // std::system returns a wait status, not an exit code. A command ended by a signal has no exit
    // code and gives -1, which matches none of the statuses the tests expect.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  fs::path dir_;
};

TEST_F(ZotPicTest, EveryContentPictureRoundTripsAndDrawsAsItsPng) {
  const std::vector<fs::path> pictures = ContentPictures();
  // The 29 names listed in the next test (1 + 1 + 16 + 11) are the minimum. Without this check an
  // empty directory would let the loop below pass with nothing tested.
  ASSERT_GE(pictures.size(), 29u);
  for (const fs::path& path : pictures) {
    SCOPED_TRACE(path.filename().string());
    zotpic::Image image;
    // ReadPng returns its error as text, so an empty string means success, and a failure shows its
    // reason in the test output.
    ASSERT_EQ(zotpic::ReadPng(path.string(), image), "");
    const std::vector<uint8_t> file = zotpic::EncodePicture(image);
    zotpic::Image back;
    ASSERT_EQ(zotpic::DecodePicture(file, back), "");
    EXPECT_EQ(back.pixels, image.pixels);
    EXPECT_EQ(back.width, image.width);
    EXPECT_EQ(back.height, image.height);
    EXPECT_EQ(back.palette, image.palette);
    EXPECT_EQ(back.background, image.background);
    // The renderer paints exactly the PNG's pixels, each twice as wide.
    ClearScreen();
    Draw(file, 0, 0);
    int wrong = 0;
    // Drawn at (0, 0), the picture has the same rows as the screen, and screen pixels 2k and 2k +
    // 1 both belong to picture pixel k. Mismatches are summed because a separate check per pixel
    // could print 176 * 320 = 56320 failures for the title alone.
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < 2 * image.width; ++x)
        wrong += Pixel(x, y) != image.pixels[size_t(y * image.width + x / 2)];
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(pc::hardware().palette, image.palette);
  }
}

TEST_F(ZotPicTest, EveryPictureTheScreensNameHasASourceThatFitsItsPlace) {
  // Sizes are in picture pixels, so a width of 160 fills the 320 screen pixels. The title's 176
  // rows are 22 text lines of 8, which leaves text rows 22 and 23 free for its notice lines.
  const struct {
    std::vector<std::string> names;
    int width, height;
  } families[] = {
      {{"title"}, 160, 176},
      {{"math"}, 160, 15},
      {{"intro", "learn", "solve", "quit", "updw", "numb", "age", "dist", "coin", "mixt", "a", "b",
        "c", "d", "e", "f"},
       16,
       15},
      {{"g01", "g02", "g03", "g04", "g05", "g06", "g07", "g08", "g09", "g10", "g11"}, 160, 80},
  };
  for (const auto& family : families) {
    for (const std::string& name : family.names) {
      SCOPED_TRACE(name);
      zotpic::Image image;
      ASSERT_EQ(zotpic::ReadPng(ZOT_SOURCE_DIR "/content/pictures/" + name + ".png", image), "");
      EXPECT_EQ(image.width, family.width);
      EXPECT_EQ(image.height, family.height);
      EXPECT_EQ(image.palette, 1);
      EXPECT_EQ(image.background, 0);
    }
  }
}

TEST_F(ZotPicTest, DecodedPngEncodesToTheSameFile) {
  for (const fs::path& path : ContentPictures()) {
    SCOPED_TRACE(path.filename().string());
    zotpic::Image image;
    ASSERT_EQ(zotpic::ReadPng(path.string(), image), "");
    const std::vector<uint8_t> file = zotpic::EncodePicture(image);
    const std::string again = (dir_ / "again.png").string();
    ASSERT_EQ(zotpic::WritePng(again, image), "");
    zotpic::Image reread;
    ASSERT_EQ(zotpic::ReadPng(again, reread), "");
    // Comparing whole files covers the header as well as the runs, so palette and background must
    // also survive the trip through the PNG.
    EXPECT_EQ(zotpic::EncodePicture(reread), file);
  }
}

TEST_F(ZotPicTest, CommandLineEncodesAndDecodes) {
  const fs::path source = fs::path(ZOT_SOURCE_DIR) / "content/pictures/title.png";
  std::string errors;
  ASSERT_EQ(Tool("encode " + source.string() + " " + (dir_ / "title").string(), &errors), 0)
      << errors;
  // Decoding reads the file the encode step has just written, hence the ASSERT on both exit
  // statuses.
  ASSERT_EQ(Tool("decode " + (dir_ / "title").string() + " " + (dir_ / "t.png").string(), &errors),
            0)
      << errors;
  zotpic::Image a, b;
  ASSERT_EQ(zotpic::ReadPng(source.string(), a), "");
  ASSERT_EQ(zotpic::ReadPng((dir_ / "t.png").string(), b), "");
  EXPECT_EQ(a.pixels, b.pixels);
  // An unknown command exits with 2 and the usage text, distinct from the 1 that a refused input
  // file gives.
  EXPECT_EQ(Tool("squash a b", &errors), 2);
  EXPECT_NE(errors.find("usage"), std::string::npos);
}

// Palettes held in their bright forms read as the same colours; a mix of
// forms too, but a colour of the other palette does not.
TEST_F(ZotPicTest, BrightFormsOfAPaletteAreTheSameColours) {
  // Two rows of four pixels use each index twice. Reading must return these same indices whichever
  // form the colours have.
  const std::vector<uint8_t> pixels = {0, 1, 2, 3, 3, 2, 1, 0};
  // Each map is four RGB triples in index order. The third mixes dark cyan and light grey with
  // bright magenta and is still palette 1; the last puts bright red, a palette 0 colour, between
  // cyan and white and fits neither palette.
  const struct {
    std::vector<uint8_t> colours;
    int palette;  // -1: refused
  } cases[] = {
      {{0, 0, 0, 0x55, 0xFF, 0xFF, 0xFF, 0x55, 0xFF, 0xFF, 0xFF, 0xFF}, 1},
      {{0, 0, 0, 0x55, 0xFF, 0x55, 0xFF, 0x55, 0x55, 0xFF, 0xFF, 0x55}, 0},
      {{0, 0, 0, 0x00, 0xAA, 0xAA, 0xFF, 0x55, 0xFF, 0xAA, 0xAA, 0xAA}, 1},
      {{0, 0, 0, 0x55, 0xFF, 0xFF, 0xFF, 0x55, 0x55, 0xFF, 0xFF, 0xFF}, -1},
  };
  for (const auto& c : cases) {
    const std::string path =
        WriteSimplePng("bright.png", 4, 2, PNG_FORMAT_RGB_COLORMAP, pixels, c.colours);
    zotpic::Image image;
    const std::string error = zotpic::ReadPng(path, image);
    if (c.palette < 0) {
      EXPECT_NE(error.find("neither palette 1"), std::string::npos) << error;
      continue;
    }
    ASSERT_EQ(error, "");
    EXPECT_EQ(image.palette, c.palette);
    EXPECT_EQ(image.pixels, pixels);
  }
}

// check names the picture files over the budget, padded ones included, and
// leaves other files and small pictures alone.
TEST_F(ZotPicTest, CheckNamesPicturesOverTheBudget) {
  // One run takes two bytes after the 6-byte header, so this file has 8 bytes. The padded copy
  // still announces one run, and its other 4992 bytes are zeros.
  const std::vector<uint8_t> small = MakePicture(2, 4, {{0xFF, 2}});
  std::vector<uint8_t> padded = small;
  padded.resize(5000, 0);
  // The pictures get a directory of their own because Tool's err file and the redirected out file
  // are written to dir_ while check runs.
  const fs::path data = dir_ / "data";
  fs::create_directories(data);
  auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
    // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
    // before the tool starts.
    std::ofstream(data / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  };
  write("small", small);
  write("padded", padded);
  // At 6000 bytes this file exceeds the budget too, yet the expected listing leaves it out: size
  // alone must not get a file named.
  write("text", std::vector<uint8_t>(6000, 'x'));
  std::string errors;
  const std::string out = (dir_ / "out").string();
  EXPECT_EQ(Tool("check " + data.string() + " > " + out, &errors), 1);
  std::ifstream in(out);
  const std::string listed{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(listed,
            (data / "padded").string() + ": picture of 5000 bytes, more than the budget of 4096\n");
  // A budget given on the command line replaces 4096 and is inclusive: the 5000-byte file passes
  // at 5000.
  EXPECT_EQ(Tool("check " + data.string() + " 5000 > " + out, &errors), 0);
  EXPECT_EQ(Tool("check " + data.string() + " many", &errors), 2);
}

TEST_F(ZotPicTest, PngsItCannotTakeAreNamedWithTheReason) {
  const std::vector<uint8_t> rgb(8 * 4 * 3, 0);
  const std::vector<uint8_t> palette1 = {0, 0, 0, 0, 0xAA, 0xAA, 0xAA, 0, 0xAA, 0xAA, 0xAA, 0xAA};
  const std::vector<uint8_t> pastel = {0, 0, 0, 0x80, 0xC0, 0xFF, 0xAA, 0, 0xAA, 0xAA, 0xAA, 0xAA};
  std::vector<uint8_t> index4(8 * 4, 0);
  // Pixel 9 is the second pixel of the second row. It uses index 4, the fifth colour, so the extra
  // entry is really needed by the image.
  index4[9] = 4;
  std::vector<uint8_t> five = palette1;
  five.insert(five.end(), {0xFF, 0xFF, 0xFF});
  // Each image is meant to break one rule. For example, 164 is a multiple of 4, so the wide
  // picture can fail only on the size limit, and the pastel image's pixels all use the odd colour.
  const struct {
    std::string path, reason;
  } cases[] = {
      {WriteSimplePng("rgb.png", 8, 4, PNG_FORMAT_RGB, rgb), "not an indexed-colour PNG"},
      {WriteSimplePng("odd.png", 15, 4, PNG_FORMAT_RGB_COLORMAP, std::vector<uint8_t>(60, 1),
                      palette1),
       "width 15 is not a multiple of 4"},
      {WriteSimplePng("wide.png", 164, 1, PNG_FORMAT_RGB_COLORMAP, std::vector<uint8_t>(164, 0),
                      palette1),
       "at most 160 x 192"},
      {WriteSimplePng("pastel.png", 8, 4, PNG_FORMAT_RGB_COLORMAP, std::vector<uint8_t>(32, 1),
                      pastel),
       "neither palette 1"},
      {WriteSimplePng("five.png", 8, 4, PNG_FORMAT_RGB_COLORMAP, index4, five),
       "its palette has 5 entries"},
      {(fs::path(ZOT_SOURCE_DIR) / "README.md").string(), "is not a PNG file"},
      {(dir_ / "absent.png").string(), "cannot be opened"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    zotpic::Image image;
    const std::string error = zotpic::ReadPng(c.path, image);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    std::string errors;
    EXPECT_EQ(Tool("encode " + c.path + " " + (dir_ / "out").string(), &errors), 1);
    EXPECT_NE(errors.find(c.path + ": "), std::string::npos) << errors;
  }
}

TEST_F(ZotPicTest, PictureFilesItCannotReadAreRefusedWithTheReason) {
  // Three runs pack into 3 + 2 bytes, 11 with the header. The two zero-length runs add no rows, so
  // the total is exactly the 2 rows of the single column.
  const std::vector<uint8_t> good = MakePicture(2, 4, {{0xFF, 2}, {0x55, 0}, {0xAA, 0}});
  auto with = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> f = good;
    f[at] = value;
    return f;
  };
  // Dropping one byte takes away the count of the third run, which stands alone in the last two
  // bytes.
  const std::vector<uint8_t> cut(good.begin(), good.begin() + 10);
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  // The changed offsets are header fields: 0 palette, 1 background, 4 height, 5 width. The last
  // case has runs of 2 + 1 = 3 rows for a picture with room for 2.
  const struct {
    std::vector<uint8_t> file;
    std::string reason;
  } cases[] = {
      {{1, 0, 0}, "shorter than the 6-byte header"},
      {cut, "ends after 10 bytes; its 3 runs need 11"},
      {longer, "1 bytes follow the last run"},
      {with(0, 2), "palette byte 2"},
      {with(1, 16), "background byte 16"},
      {with(4, 0), "height 0"},
      {with(5, 6), "width 6"},
      {MakePicture(2, 4, {{0xFF, 2}, {0x55, 1}}), "past the picture's last column"},
  };
  for (const auto& c : cases) {
    zotpic::Image image;
    const std::string error = zotpic::DecodePicture(c.file, image);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace

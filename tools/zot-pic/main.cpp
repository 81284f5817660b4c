// Author tool for pictures: turns a four-colour indexed PNG (one PNG pixel per
// picture pixel) into a picture file, and a picture file back into a PNG.
//
// Usage: zot-pic encode IN.png OUT
//        zot-pic decode IN OUT.png
//        zot-pic check DIR [BYTES]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tools/zot-pic/picformat.h"
#include "tools/zot-pic/pngio.h"

namespace {

int Usage() {
  std::fputs(
      "usage: zot-pic encode IN.png OUT    four-colour indexed PNG into a picture file\n"
      "       zot-pic decode IN OUT.png    picture file back into a PNG\n"
      "       zot-pic check DIR [BYTES]    names the picture files in DIR larger than\n"
      "                                    BYTES (default 4096), the most a picture\n"
      "                                    should take of the program's memory\n",
      stderr);
  return 2;
}

int Fail(const std::string& path, const std::string& what) {
  std::fprintf(stderr, "zot-pic: %s: %s\n", path.c_str(), what.c_str());
  return 1;
}

int Encode(const std::string& in, const std::string& out) {
  zotpic::Image image;
  const std::string error = zotpic::ReadPng(in, image);
  if (!error.empty()) return Fail(in, error);
  const std::vector<uint8_t> file = zotpic::EncodePicture(image);
  std::ofstream stream(out, std::ios::binary);
  stream.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  stream.close();
  if (!stream) return Fail(out, "cannot be written");
  return 0;
}

int Decode(const std::string& in, const std::string& out) {
  std::ifstream stream(in, std::ios::binary);
  if (!stream) return Fail(in, "cannot be opened");
  const std::vector<uint8_t> file{std::istreambuf_iterator<char>(stream), {}};
  zotpic::Image image;
  const std::string error = zotpic::DecodePicture(file, image);
  if (!error.empty()) return Fail(in, "is not a picture file: " + error);
  const std::string written = zotpic::WritePng(out, image);
  if (!written.empty()) return Fail(out, written);
  return 0;
}

// Whether a file starts with a whole picture (the program shows a picture
// with bytes after its end just the same).
bool IsPicture(const std::vector<uint8_t>& file) {
  if (file.size() < 6) return false;
  const size_t runs = size_t(file[2] | file[3] << 8);
  const size_t length = 6 + (3 * runs + 1) / 2;
  if (file.size() < length) return false;
  zotpic::Image image;
  return zotpic::DecodePicture({file.begin(), file.begin() + std::ptrdiff_t(length)}, image)
      .empty();
}

// Every picture file in dir over budget bytes, one line each; 1 when there
// is one.
int Check(const std::string& dir, uintmax_t budget) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return Fail(dir, "is not a directory");
  std::set<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.is_regular_file(ec)) files.insert(entry.path());
  int over = 0;
  for (const fs::path& path : files) {
    const uintmax_t size = fs::file_size(path, ec);
    if (ec || size <= budget) continue;
    std::ifstream stream(path, std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(stream), {}};
    if (!IsPicture(file)) continue;
    std::printf("%s: picture of %ju bytes, more than the budget of %ju\n", path.c_str(), size,
                budget);
    ++over;
  }
  return over == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && argc <= 4 && std::string(argv[1]) == "check") {
    char* end = nullptr;
    const unsigned long long budget = argc == 4 ? std::strtoull(argv[3], &end, 10) : 4096;
    if (argc == 4 && (end == argv[3] || *end != '\0')) return Usage();
    return Check(argv[2], budget);
  }
  if (argc != 4) return Usage();
  const std::string command = argv[1];
  if (command == "encode") return Encode(argv[2], argv[3]);
  if (command == "decode") return Decode(argv[2], argv[3]);
  return Usage();
}

// Author tool for pictures: turns a four-colour indexed PNG (one PNG pixel per
// picture pixel) into a picture file, and a picture file back into a PNG.
//
// Usage: zot-pic encode IN.png OUT
//        zot-pic decode IN OUT.png
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/zot-pic/picformat.h"
#include "tools/zot-pic/pngio.h"

namespace {

int Usage() {
  std::fputs(
      "usage: zot-pic encode IN.png OUT    four-colour indexed PNG into a picture file\n"
      "       zot-pic decode IN OUT.png    picture file back into a PNG\n",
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Usage();
  const std::string command = argv[1];
  if (command == "encode") return Encode(argv[2], argv[3]);
  if (command == "decode") return Decode(argv[2], argv[3]);
  return Usage();
}

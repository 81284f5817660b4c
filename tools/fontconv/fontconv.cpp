// Build-time tool: turns an 8 x 8 console font (PSF1 or PSF2 with a Unicode
// table) into the C++ source of the virtual PC's ROM character shapes for the
// codes 0 to 127.
//
// Usage: fontconv FONT.psf OUT.cpp
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// Unicode code points of the PC character set for the codes 0x01-0x1F.
constexpr uint32_t kControlPictures[32] = {
    0,      0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
constexpr uint32_t kHouse = 0x2302;  // code 0x7F

// A parsed font: 8-byte glyphs and the first glyph shown for each code point.
struct Font {
  std::vector<uint8_t> glyphs;  // 8 bytes per glyph
  std::map<uint32_t, uint32_t> glyph_of;
};

// Reads a little-endian 32-bit value at offset p.
uint32_t le32(const std::vector<uint8_t>& d, size_t p) {
  return uint32_t(d[p]) | uint32_t(d[p + 1]) << 8 | uint32_t(d[p + 2]) << 16 |
         uint32_t(d[p + 3]) << 24;
}

// Records code point cp for glyph g unless an earlier glyph already shows it.
void map_point(Font& f, uint32_t cp, uint32_t g) {
  f.glyph_of.emplace(cp, g);
}

// Parses a PSF1 font; returns an error text or "".
std::string parse_psf1(const std::vector<uint8_t>& d, Font& f) {
  uint8_t mode = d[2], height = d[3];
  if (height != 8) return "the font is not 8 pixels high";
  size_t count = (mode & 1) ? 512 : 256;
  size_t end = 4 + count * 8;
  if (d.size() < end) return "the font file is truncated";
  if (!(mode & 6)) return "the font has no Unicode table";
  f.glyphs.assign(d.begin() + 4, d.begin() + long(end));
  size_t p = end;
  for (uint32_t g = 0; g < count && p + 1 < d.size(); ++g) {
    bool in_sequence = false;
    while (p + 1 < d.size()) {
      uint32_t v = uint32_t(d[p]) | uint32_t(d[p + 1]) << 8;
      p += 2;
      if (v == 0xFFFF) break;
      if (v == 0xFFFE) in_sequence = true;
      if (!in_sequence) map_point(f, v, g);
    }
  }
  return "";
}

// Decodes one UTF-8 character at p (advancing p); 0xFFFFFFFF when malformed.
uint32_t utf8(const std::vector<uint8_t>& d, size_t& p, size_t end) {
  uint8_t b = d[p++];
  int more = b < 0x80             ? 0
             : (b & 0xE0) == 0xC0 ? 1
             : (b & 0xF0) == 0xE0 ? 2
             : (b & 0xF8) == 0xF0 ? 3
                                  : -1;
  if (more < 0) return 0xFFFFFFFF;
  uint32_t cp = more == 0 ? b : uint32_t(b & (0x3F >> more));
  for (int i = 0; i < more; ++i) {
    if (p >= end || (d[p] & 0xC0) != 0x80) return 0xFFFFFFFF;
    cp = cp << 6 | uint32_t(d[p++] & 0x3F);
  }
  return cp;
}

// Parses a PSF2 font; returns an error text or "".
std::string parse_psf2(const std::vector<uint8_t>& d, Font& f) {
  if (d.size() < 32) return "the font file is truncated";
  uint32_t header = le32(d, 8), flags = le32(d, 12), count = le32(d, 16), size = le32(d, 20);
  uint32_t height = le32(d, 24), width = le32(d, 28);
  if (height != 8 || width == 0 || width > 8 || size != 8) return "the font is not 8 x 8 pixels";
  if (count > 65536 || header > d.size() || d.size() - header < size_t(count) * 8)
    return "the font file is truncated";
  if (!(flags & 1)) return "the font has no Unicode table";
  f.glyphs.assign(d.begin() + header, d.begin() + header + long(count) * 8);
  size_t p = header + size_t(count) * 8;
  for (uint32_t g = 0; g < count && p < d.size(); ++g) {
    bool in_sequence = false;
    while (p < d.size()) {
      uint8_t b = d[p];
      if (b == 0xFF) {
        ++p;
        break;
      }
      if (b == 0xFE) {
        in_sequence = true;
        ++p;
        continue;
      }
      uint32_t cp = utf8(d, p, d.size());
      if (!in_sequence && cp != 0xFFFFFFFF) map_point(f, cp, g);
    }
  }
  return "";
}

// The code point that the PC character set shows for code c, or 0 for none.
uint32_t code_point(int c) {
  if (c >= 0x20 && c <= 0x7E) return uint32_t(c);
  if (c == 0x7F) return kHouse;
  return kControlPictures[c];
}

}  // namespace

// Converts the font named by argv[1] into the source file argv[2].
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fontconv FONT.psf OUT.cpp\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "fontconv: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Font font;
  std::string error;
  if (data.size() >= 4 && data[0] == 0x36 && data[1] == 0x04) {
    error = parse_psf1(data, font);
  } else if (data.size() >= 4 && data[0] == 0x72 && data[1] == 0xB5 && data[2] == 0x4A &&
             data[3] == 0x86) {
    error = parse_psf2(data, font);
  } else {
    error = "not a PSF font";
  }
  if (error.empty() && !font.glyph_of.count(uint32_t('A'))) error = "the font has no Latin letters";
  if (!error.empty()) {
    std::fprintf(stderr, "fontconv: %s: %s\n", argv[1], error.c_str());
    return 1;
  }

  std::string out =
      "// Generated by tools/fontconv from a console font; do not edit.\n"
      "#include \"pc/internal.h\"\n\n"
      "namespace pc::detail {\n\n"
      "const uint8_t kRomFont[128][8] = {\n";
  for (int c = 0; c < 128; ++c) {
    uint32_t cp = code_point(c);
    auto it = cp ? font.glyph_of.find(cp) : font.glyph_of.end();
    out += "    {";
    for (int r = 0; r < 8; ++r) {
      unsigned v = it == font.glyph_of.end() ? 0 : font.glyphs[size_t(it->second) * 8 + size_t(r)];
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", v);
      out += hex;
      if (r < 7) out += ", ";
    }
    out += "},\n";
  }
  out += "};\n\n}  // namespace pc::detail\n";

  std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
  file << out;
  if (!file.flush()) {
    std::fprintf(stderr, "fontconv: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}

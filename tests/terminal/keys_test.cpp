// Terminal bytes to BIOS key codes: the sequences of common terminals,
// sequences cut across reads, a lone Esc, and bytes that are no key.
#include "frontends/terminal/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using frontend::decode_keys;
using frontend::KeyDecoder;

// The codes that the bytes decode to, read in one piece, then flushed.
std::vector<uint16_t> Decode(const std::string& bytes) {
  KeyDecoder d;
  std::vector<uint16_t> keys;
  decode_keys(d, bytes, keys);
  frontend::flush_keys(d, keys);
  return keys;
}

TEST(TerminalKeys, SequencesOfCommonTerminals) {
  struct Case {
    const char* bytes;
    std::vector<uint16_t> codes;
  };
  const Case cases[] = {
      {"b", {0x3062}},
      {"B ?", {0x3042, 0x3920, 0x353F}},
      {"\r", {0x1C0D}},
      {"\n", {0x1C0D}},
      {"\r\n", {0x1C0D}},  // one Enter, as a pasted line end
      {"\r\r", {0x1C0D, 0x1C0D}},
      {"\x7f", {0x0E08}},
      {"\x08", {0x0E08}},
      {"\x03", {frontend::kBreakRequest}},
      {"\x1b", {0x011B}},
      {"\x1b\x1b", {0x011B, 0x011B}},
      {"\x1b[A\x1b[B\x1b[C\x1b[D", {0x4800, 0x5000, 0x4D00, 0x4B00}},
      {"\x1bOA\x1bOB\x1bOC\x1bOD", {0x4800, 0x5000, 0x4D00, 0x4B00}},
      {"\x1b[1;2A\x1b[1;5D", {0x4800, 0x4B00}},  // modifiers ignored
      {"\x1b[F\x1bOF\x1b[4~\x1b[8~", {0x4F00, 0x4F00, 0x4F00, 0x4F00}},
      {"\x1b[3~\x1b[3;5~", {0x5300, 0x5300}},
      {"\x1bOP\x1bOQ\x1bOR\x1bOS", {0x3B00, 0x3C00, 0x3D00, 0x3E00}},
      {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {0x3B00, 0x3C00, 0x3D00, 0x3E00}},
      {"\x1b[15~\x1b[17~\x1b[18~\x1b[19~", {0x3F00, 0x4000, 0x4100, 0x4200}},
      {"\x1b[1;2P\x1bO2Q", {0x3B00, 0x3C00}},
      {"\x1b[[A\x1b[[E", {0x3B00, 0x3F00}},  // the Linux console
      {"\x1bOM", {0x1C0D}},                  // keypad Enter
      {"\x1b[24~\x0e\x1b[24;2~",
       {frontend::kNextDiskRequest, frontend::kNextDiskRequest,
        frontend::kNextDiskRequest}},  // F12, Ctrl-N: next disk
  };
  for (const Case& c : cases)
    EXPECT_EQ(Decode(c.bytes), c.codes) << testing::PrintToString(c.bytes);
}

TEST(TerminalKeys, KeysTheProgramHasNoCodeForAreSkipped) {
  struct Case {
    std::string bytes;
    std::vector<uint16_t> codes;
  };
  const Case cases[] = {
      {"\x1b[H\x1b[2~\x1b[5~\x1b[20~x", {0x2D78}},  // Home, Insert, Page Up, F9
      {"\x1b"
       "a"
       "b",
       {0x3062}},  // Alt+a
      {"\t\x01\x1a\x1c"
       "c",
       {0x2E63}},  // Tab and control keys
      {"\xc3\xa9"
       "e\xe2\x82\xac",
       {0x1265}},  // é and € are no PC keys
      {"\x1b[<0;12;5M"
       "d",
       {0x2064}},  // a mouse report
      {"\x1b[?1;2c"
       "d",
       {0x2064}},                                  // a terminal's answer
      {"\x1b[200~hi\x1b[201~", {0x2368, 0x1769}},  // pasted text: its characters
      {std::string("\0", 1) + "a", {0x1E61}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Decode(c.bytes), c.codes) << testing::PrintToString(c.bytes);
}

TEST(TerminalKeys, SequencesCutAcrossReadsWaitForTheirEnd) {
  const std::string all = "\x1b[19~\x1bOP\x1b[1;5A\x1b[[B\x1b";
  // Cut at every place: the keys come out the same, the last Esc only
  // when the pause shows that nothing follows it.
  for (size_t cut = 0; cut <= all.size(); ++cut) {
    KeyDecoder d;
    std::vector<uint16_t> keys;
    decode_keys(d, all.substr(0, cut), keys);
    decode_keys(d, all.substr(cut), keys);
    EXPECT_EQ(keys, (std::vector<uint16_t>{0x4200, 0x3B00, 0x4800, 0x3C00})) << cut;
    EXPECT_TRUE(frontend::keys_pending(d));
    frontend::flush_keys(d, keys);
    EXPECT_EQ(keys.back(), 0x011B);
    EXPECT_FALSE(frontend::keys_pending(d));
  }
  // Byte by byte.
  KeyDecoder d;
  std::vector<uint16_t> keys;
  for (char c : std::string("\x1b[3~q")) decode_keys(d, std::string(1, c), keys);
  EXPECT_EQ(keys, (std::vector<uint16_t>{0x5300, 0x1071}));
}

TEST(TerminalKeys, UnfinishedAndBrokenSequencesAreBounded) {
  // A sequence cut off for good: dropped at the pause, not taken for Esc.
  KeyDecoder d;
  std::vector<uint16_t> keys;
  decode_keys(d, "\x1b[1;", keys);
  EXPECT_TRUE(frontend::keys_pending(d));
  frontend::flush_keys(d, keys);
  EXPECT_TRUE(keys.empty());
  // A sequence broken by a control byte: the byte is read on its own.
  EXPECT_EQ(Decode("\x1b[1\r"), std::vector<uint16_t>{0x1C0D});
  EXPECT_EQ(Decode("\x1bO\x7f"), std::vector<uint16_t>{0x0E08});
  // Endless parameters: dropped once too long, then decoding goes on.
  std::string noise = "\x1b[" + std::string(5000, '1') + "~a";
  EXPECT_EQ(Decode(noise), std::vector<uint16_t>{0x1E61});
  KeyDecoder e;
  keys.clear();
  for (int i = 0; i < 200; ++i) decode_keys(e, i == 0 ? "\x1b[" : "12345678", keys);
  EXPECT_LE(e.size, frontend::kMaxSequence);
  decode_keys(e, "~\x1b[A", keys);
  EXPECT_EQ(keys, std::vector<uint16_t>{0x4800});
  // Every byte value after Esc and after each start of a sequence: a
  // bounded reaction, and the next key decodes.
  for (int b = 0; b < 256; ++b) {
    for (const char* intro : {"\x1b", "\x1b[", "\x1bO", "\x1b[[", "\x1b[1;"}) {
      KeyDecoder f;
      std::vector<uint16_t> got;
      decode_keys(f, std::string(intro) + char(b), got);
      frontend::flush_keys(f, got);
      EXPECT_LE(got.size(), 2u);
      for (uint16_t code : got) EXPECT_TRUE(code != frontend::kBreakRequest || b == 3);
      got.clear();
      decode_keys(f, "\x1b[A", got);
      EXPECT_EQ(got, std::vector<uint16_t>{0x4800}) << intro + 1 << " " << b;
    }
  }
}

}  // namespace

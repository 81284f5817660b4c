// The field editor's keys, its start position, and the ending keys.
#include <cstring>
#include <string>
#include <vector>

#include "machine/keys.h"
#include "screen_fixture.h"

namespace {

using screen_test::CellPixels;
using screen_test::Cells;
using screen_test::ScreenTest;

using pc::kKeyF10;
using pc::kKeyF9;
using pc::kKeyHome;
// Not 0, so that an editor drawing at the window's edge instead of the field's column would be
// noticed.
constexpr int kFieldColumn = 2;

// A key code with the character in its low byte and no scan code. The step through uint8_t keeps a
// negative char from filling the high byte with ones.
uint16_t K(char c) {
  return uint16_t(uint8_t(c));
}

// Runs the field editor as the loaded program, because it may stop to wait for a key and go on in
// a later pc::run(). The buffer and status are members for that reason: a waiting editor still
// uses them after Edit has returned.
class FieldTest : public ScreenTest {
 protected:
  // Runs one edit as the program would: the entry is shown, then edited.
  // Returns the status, or -1 when the editor is still waiting for keys.
  int Edit(const char* initial, int max_len, const std::vector<uint16_t>& keys) {
    // The initial text and its terminating zero must fit in the 64 bytes of buffer_.
    std::strcpy(buffer_, initial);
    status_ = -1;
    // max_len is captured by value, since the program may outlive this call.
    pc::load([this, max_len] {
      const int wn = OpenCellWindow(0, 0, 40, 2, 3, 0);
      txputsat(wn, buffer_, 1, kFieldColumn, 0);
      // FieldEditor takes the column before the row, the other way round from txputsat.
      status_ = FieldEditor(wn, kFieldColumn, 1, buffer_, max_len, 0);
    });
    // All keys are queued before the program runs, so it stops only when they are used up or the
    // edit has ended.
    for (uint16_t k : keys) pc::press_key(k);
    pc::run();
    return status_;
  }

  char buffer_[64];
  int status_ = -1;
};

struct KeyCase {
  const char* name;
  const char* initial;
  int max_len;
  std::vector<uint16_t> keys;  // Enter is pressed after these
  const char* text;
};

// The cursor may stand just after the text, but never beyond position max_len - 1. In a full field
// of 5, four Rights reach position 4, where X and then Y overwrite the same character, giving
// "abcdY".
const KeyCase kKeyCases[] = {
    {"typing into an empty field", "", 10, {K('a'), K('b'), K('c')}, "abc"},
    {"typing overwrites from the start", "abc", 10, {K('X')}, "Xbc"},
    {"the last position of a full field is overwritten",
     "abcde",
     5,
     {kKeyRight, kKeyRight, kKeyRight, kKeyRight, K('X'), K('Y')},
     "abcdY"},
    {"typing past the maximum keeps the last position",
     "",
     3,
     {K('a'), K('b'), K('c'), K('d')},
     "abd"},
    {"Right stops at the end of the text",
     "ab",
     10,
     {kKeyRight, kKeyRight, kKeyRight, K('Z')},
     "abZ"},
    {"Right stops before position max", "abc", 3, {kKeyRight, kKeyRight, kKeyRight, K('Z')}, "abZ"},
    {"Left stops at the start", "ab", 10, {kKeyRight, kKeyLeft, kKeyLeft, K('Z')}, "Zb"},
    {"Backspace deletes before the cursor", "abc", 10, {kKeyRight, kKeyRight, kKeyBackspace}, "ac"},
    {"Backspace at the end", "abc", 10, {kKeyRight, kKeyRight, kKeyRight, kKeyBackspace}, "ab"},
    {"Backspace at the start does nothing", "abc", 10, {kKeyBackspace}, "abc"},
    {"Del deletes under the cursor", "abc", 10, {kKeyRight, kKeyDel}, "ac"},
    {"Del at the end does nothing", "abc", 10, {kKeyRight, kKeyRight, kKeyRight, kKeyDel}, "abc"},
    {"End in the middle erases the rest", "abcdef", 10, {kKeyRight, kKeyRight, kKeyEnd}, "ab"},
    {"End at the end does nothing", "ab", 10, {kKeyRight, kKeyRight, kKeyEnd, K('c')}, "abc"},
    {"braces, bar and tilde cannot be typed",
     "",
     10,
     {K('{'), K('|'), K('}'), K('~'), K('z')},
     "z"},
    {"F9, F10 and Home are ignored", "ab", 10, {kKeyF9, kKeyF10, kKeyHome, K('Z')}, "Zb"},
    {"keys without a character are ignored", "ab", 10, {0x0F09, K('\x7f'), K('Z')}, "Zb"},
};

TEST_F(FieldTest, EditingKeys) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.name);
    // Clears the screen and frees the window of the case before, so every case starts with the
    // same table.
    txsetup(0, 1);
    std::vector<uint16_t> keys = c.keys;
    keys.push_back(kKeyEnter);
    EXPECT_EQ(Edit(c.initial, c.max_len, keys), kFieldEndedByEnter);
    EXPECT_FALSE(pc::program_running());
    EXPECT_EQ(std::string(buffer_), c.text);
    EXPECT_EQ(Cells(1), std::string(kFieldColumn, ' ') + c.text) << "what the screen shows";
    for (int col = 0; col < 40; ++col) {
      if (pc::cell_char(1, col) == ' ') {
        // The cursor is an inverted cell, not a character, so a leftover one over a blank shows up
        // only in the pixels.
        EXPECT_EQ(CellPixels(1, col), std::string(64, '0')) << "cursor left shown at " << col;
      }
    }
  }
}

TEST_F(FieldTest, CursorIsShownWhileWaiting) {
  // Without an ending key the editor stays waiting, with the cursor after "ab" at position 2,
  // screen column 4.
  EXPECT_EQ(Edit("ab", 10, {kKeyRight, kKeyRight}), -1);
  ASSERT_TRUE(pc::program_running());
  EXPECT_EQ(CellPixels(1, kFieldColumn + 2), std::string(64, '3')) << "an inverted blank";
  // Resumes the same editor. Edit has already returned -1, so the final status is read from the
  // member.
  pc::press_key(kKeyEnter);
  pc::run();
  EXPECT_EQ(status_, kFieldEndedByEnter);
}

TEST_F(FieldTest, EndingKeysKeepTheText) {
  EXPECT_EQ(Edit("ab", 10, {K('x'), kKeyEsc}), kFieldEndedByKey);
  EXPECT_EQ(std::string(buffer_), "xb");
  EXPECT_EQ(ExitRequested, 1);

  // The Esc above left ExitRequested at 1, which would spoil the check that F5 does not set it.
  ResetRunState();
  EXPECT_EQ(Edit("ab", 10, {kKeyRight, K('y'), kKeyF5}), kFieldEndedByKey);
  EXPECT_EQ(std::string(buffer_), "ay");
  EXPECT_EQ(KeyFlags[kFlagF5], 1);
  EXPECT_EQ(ExitRequested, 0);
  EXPECT_EQ(CellPixels(1, kFieldColumn + 2), std::string(64, '0')) << "cursor hidden";
}

TEST_F(FieldTest, EditStartCarriesAndIsClamped) {
  EditStart = 1;
  Edit("abc", 10, {K('X'), kKeyEnter});
  EXPECT_EQ(std::string(buffer_), "aXc");
  EXPECT_EQ(EditStart, 1) << "the editor does not move the start itself";

  // A start beyond the text is pulled back to its end, here from 9 to 2, and the corrected value
  // is stored in EditStart.
  EditStart = 9;
  Edit("ab", 10, {K('X'), kKeyEnter});
  EXPECT_EQ(std::string(buffer_), "abX");
  EXPECT_EQ(EditStart, 2);

  // In a full field the end of the text, 5, is no valid position, so the cursor starts at 4 and X
  // replaces the 'e'.
  EditStart = 7;
  Edit("abcde", 5, {K('X'), kKeyEnter});
  EXPECT_EQ(std::string(buffer_), "abcdX") << "never beyond the last position";
}

// Kinds 'j' and 'd' put the cursor at the end of the text, and the editor rewrites them to 'i' and
// 'c' so that the next edit uses the saved EditStart instead.
TEST_F(FieldTest, AnswerKindStartsAtTheEndOnlyOnce) {
  struct Case {
    char kind, rewritten;
    const char* initial;
    int max_len;
    const char* first;
  };
  const Case cases[] = {
      {'j', 'i', "12", 10, "123"}, {'d', 'c', "12", 10, "123"}, {'j', 'i', "abcde", 5, "abcd3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    txsetup(0, 1);
    ResetFieldEditor();
    // EditMode points at AnswerKind, so the kind stored next is the one the editor reads and
    // rewrites.
    EditMode = AnswerKind;
    AnswerKind[0] = c.kind;
    Edit(c.initial, c.max_len, {K('3'), kKeyEnter});
    EXPECT_EQ(std::string(buffer_), c.first);
    EXPECT_EQ(AnswerKind[0], c.rewritten);
    const int start = EditStart;
    // The smaller of text length and max_len - 1: 2 for "12" with room for 10, but 4 for "abcde"
    // with room for 5.
    EXPECT_EQ(start, int(std::strlen(c.initial)) < c.max_len ? int(std::strlen(c.initial))
                                                             : c.max_len - 1);

    // A wrong answer is edited again from the same place, not from the end.
    Edit("12345", 10, {K('Q'), kKeyEnter});
    // From start 2 the text becomes "12Q45". Starting at the end again would have given "12345Q".
    EXPECT_EQ(buffer_[start], 'Q');
    EXPECT_EQ(AnswerKind[0], c.rewritten);
  }
}

TEST_F(FieldTest, OtherAnswerKindsStartAtEditStart) {
  AnswerKind[0] = 'i';
  Edit("12", 10, {K('3'), kKeyEnter});
  EXPECT_EQ(std::string(buffer_), "32");
  EXPECT_EQ(AnswerKind[0], 'i');
}

TEST_F(FieldTest, NoRoomAtAllStillEndsCleanly) {
  // With a maximum of 0 there is no last position to fall back to, as max_len - 1 would be -1, so
  // typing and moving must leave the buffer alone.
  EXPECT_EQ(Edit("", 0, {K('a'), kKeyLeft, kKeyRight, kKeyEnter}), kFieldEndedByEnter);
  EXPECT_EQ(std::string(buffer_), "");
}

TEST_F(ScreenTest, ClassifyKeyRecordsTheElevenEndingKeys) {
  const struct {
    uint16_t code;
    int flag;  // -1: ExitRequested
  } ending[] = {{kKeyEsc, -1},     {kKeyF1, kFlagF1}, {kKeyF2, kFlagF2},    {kKeyF3, kFlagF3},
                {kKeyF4, kFlagF4}, {kKeyF5, kFlagF5}, {kKeyF6, kFlagF6},    {kKeyF7, kFlagF7},
                {kKeyF8, kFlagF8}, {kKeyUp, kFlagUp}, {kKeyDown, kFlagDown}};
  for (const auto& e : ending) {
    SCOPED_TRACE(e.code);
    ResetRunState();
    EXPECT_EQ(ClassifyKey(e.code), 1);
    EXPECT_EQ(ExitRequested, e.flag < 0 ? 1 : 0);
    // Exactly one flag may be set. For Esc, flag is -1 and matches no index, so all must stay 0.
    for (int f = 0; f < kKeyFlagCount; ++f) EXPECT_EQ(KeyFlags[f], f == e.flag ? 1 : 0);
  }
  ResetRunState();
  // The whole 16-bit code has to match: 0x3B01 has the scan code of F1 but a non-zero character,
  // and 0x001B is the Esc character without its scan code. 0x4300 is F9, which does not end an
  // edit.
  for (uint16_t code : {kKeyEnter, kKeyLeft, kKeyRight, kKeyBackspace, uint16_t(0x3B01),
                        uint16_t(0x001B), uint16_t(0x4300), uint16_t('a'), uint16_t(0)}) {
    EXPECT_EQ(ClassifyKey(code), 0) << code;
  }
  EXPECT_EQ(ExitRequested, 0);
  for (int f = 0; f < kKeyFlagCount; ++f) EXPECT_EQ(KeyFlags[f], 0);
}

}  // namespace

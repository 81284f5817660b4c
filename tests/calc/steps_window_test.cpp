// The calculator's steps window with steps longer than it: a pause with
// "<more>" before anything unread scrolls away, and long steps broken
// between terms, never inside a mixed number.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calc/calcscreen.h"
#include "flow/program.h"
#include "machine/keys.h"
#include "pc/host.h"
#include "tests/calc/calc_keys.h"
#include "screen/windows.h"

namespace {

// The steps window's screen rows.
constexpr int kFirstRow = 8;
constexpr int kLastRow = 18;

std::string Row(int row) {
  std::string s;
  for (int c = 0; c < 40; ++c) s += char(pc::cell_char(row, c));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

class StepsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::power_on(pc::Config{});
    ResetProgram();
    txsetup(0, 1);
    pc::load([] {
      // Windows used before leave their paging counts in the table.
      for (WindowRecord& w : WindowTable) w.paging_count = 7;
      static char field[200] = "";
      calculator(field, 38);
    });
    pc::run();
  }
  void Keys(const std::vector<uint16_t>& keys) { calc_test::PressKeys(keys); }
  void Type(const char* text) { calc_test::TypeText(text); }
  bool Paused() { return Row(kLastRow).ends_with("<more>"); }

  // Every row the steps window showed, page after page, until no "<more>".
  std::vector<std::string> AllPages(std::vector<std::string>* first_page) {
    std::vector<std::string> rows;
    for (int page = 0; page < 10; ++page) {
      std::vector<std::string> now;
      for (int r = kFirstRow; r <= kLastRow; ++r) now.push_back(Row(r));
      if (page == 0) *first_page = now;
      rows.insert(rows.end(), now.begin(), now.end());
      if (!Paused()) break;
      Keys({' '});
    }
    return rows;
  }
};

TEST_F(StepsWindowTest, LongFractionStepsPauseAndKeepMixedNumbersWhole) {
  const char* equation = "807/682x+874/693=790/629x-802/595";
  // A solve before leaves the window's paging in some state; the next one
  // still starts from a fresh page.
  Type("2x+3=7");
  Keys({kKeyEnter, ' '});
  Type(equation);
  Keys({kKeyEnter});
  ASSERT_TRUE(Paused()) << pc::screen_text();
  std::vector<std::string> first;
  const std::vector<std::string> rows = AllPages(&first);
  // The typed line is still on the first page when it pauses.
  bool typed_seen = false;
  for (const std::string& r : first)
    typed_seen = typed_seen || r.find(equation) != std::string::npos;
  EXPECT_TRUE(typed_seen) << pc::screen_text();
  // No row ends with the whole part of a mixed number whose fraction
  // starts the next row, and every mixed number is on one row.
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    const std::string& a = rows[i];
    std::string b = rows[i + 1];
    b.erase(0, b.find_first_not_of(' ') == std::string::npos ? b.size() : b.find_first_not_of(' '));
    const bool a_digit = !a.empty() && a.back() >= '0' && a.back() <= '9';
    const size_t digits = b.find_first_not_of("0123456789");
    const bool b_fraction = digits != std::string::npos && digits > 0 && b[digits] == '/';
    EXPECT_FALSE(a_digit && b_fraction) << "'" << a << "' / '" << b << "'";
  }
  // The last steps: the whole answer on its row.
  std::string all;
  for (const std::string& r : rows) all += r + "\n";
  EXPECT_NE(all.find("x=35 8833847/9820755"), std::string::npos) << all;
  EXPECT_NE(all.find("-1 207/595"), std::string::npos) << all;
}

}  // namespace

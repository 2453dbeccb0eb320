#include "tavoru_engine/text/house_number.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
  std::string input;
  std::string without_chome;  // leave_chome false
  std::string with_chome;     // leave_chome true
};

class HouseNumberRemoverTest : public ::testing::Test {
 protected:
  void check(const std::vector<Case>& cases) const {
    for (const auto& c : cases) {
      EXPECT_EQ(remover_.remove(c.input, false), c.without_chome) << c.input << " (leave_chome false)";
      EXPECT_EQ(remover_.remove(c.input, true), c.with_chome) << c.input << " (leave_chome true)";
    }
  }
  const tavoru::engine::HouseNumberRemover& remover_ = tavoru::engine::house_number_remover();
};

TEST_F(HouseNumberRemoverTest, CutsBeforeTheNumberPart) {
  check({
      {"東京都千代田区丸の内1丁目1-1", "東京都千代田区丸の内", "東京都千代田区丸の内1丁目"},
      {"東京都港区芝3-5-2", "東京都港区芝", "東京都港区芝"},
      {"北海道札幌市中央区北1条西2丁目3-4", "北海道札幌市中央区北1条西", "北海道札幌市中央区北1条西2丁目"},
      {"X町1区2条3-4", "X町1区2条", "X町1区2条"},
      {"X町1区4丁目5", "X町1区", "X町1区4丁目"},
      {"X町1線6号7", "X町1線", "X町1線"},
      {"X町第3地割10", "X町", "X町"},
      {"X町字Y123", "X町字Y", "X町字Y"},
      // 丁目 ahead of the first number cuts when the number cannot.
      {"X町丁目Y第Z", "X町", "X町丁目Y第Z"},
      {"X\n町3", "X\n町", "X\n町"},
  });
}

TEST_F(HouseNumberRemoverTest, ChosenPatternThatFailsLeavesTextWhole) {
  check({
      {"", "", ""},
      {"東京都千代田区丸の内", "東京都千代田区丸の内", "東京都千代田区丸の内"},  // no digit, no 丁目
      {"X町1区", "X町1区", "X町1区"},
      {"X町2条", "X町2条", "X町2条"},
      {"X町3線", "X町3線", "X町3線"},
      {"X町1区2条", "X町1区2条", "X町1区2条"},  // 区 and 条 with no number after them
      {"X町丁目", "X町", "X町丁目"},              // 丁目 without its number
      {"1丁目", "1丁目", "1丁目"},                // nothing before the first number
      {"第3地割", "第3地割", "第3地割"},          // nor before 第 and its number
      {"X町第Y3", "X町第Y3", "X町第Y3"},          // a 第 not before a number ends what may be kept
      {"X町3\n4", "X町3\n4", "X町3\n4"},        // a line break after the cut
      {"X町\xFF" "3", "X町\xFF" "3", "X町\xFF" "3"},  // not UTF-8
  });
}

TEST_F(HouseNumberRemoverTest, ChomeAndUnits) {
  check({
      // The first chome is kept, everything after it dropped.
      {"X町3丁目4丁目5", "X町", "X町3丁目"},
      // A numbered 区 before a numbered 条: both kept, with the text between them.
      {"X市1区Y2条Z3-4", "X市1区Y2条Z", "X市1区Y2条Z"},
      {"X町1区2条第3", "X町1区2条", "X町1区2条"},
      {"X市北1条西2丁目", "X市北1条西", "X市北1条西2丁目"},
      // An un-numbered 区 is part of the name.
      {"大阪市北区梅田1-2", "大阪市北区梅田", "大阪市北区梅田"},
      // Digits of other scripts are digits too.
      {"X町٣-٤", "X町", "X町"},
      {"X町٣区٤", "X町٣区", "X町٣区"},
  });
}

TEST_F(HouseNumberRemoverTest, BlockChomeReadsOneOrTwoDigits) {
  EXPECT_EQ(remover_.block_chome("芝3-5-2"), "3");
  EXPECT_EQ(remover_.block_chome("芝12-5"), "12");
  EXPECT_EQ(remover_.block_chome("芝123-4"), "");
  EXPECT_EQ(remover_.block_chome("芝3"), "");
}

}  // namespace

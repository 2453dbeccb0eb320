// The compared form of readings, and the town readings the address index keeps.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "support/postal_fixture.h"
#include "tavoru_engine/text/kana_reading.h"
#include "tavoru_engine/text/utf8.h"

namespace {

using tavoru::engine::reading_form;
using tavoru::engine::town_reading;

TEST(KanaReading, OneFormForEveryWritingOfASound) {
  const std::pair<const char*, const char*> cases[] = {
      {"みつふとう", "ミツフトウ"},            // hiragana as katakana
      {"ミツフトウ", "ミツフトウ"},
      {"ほっかいどう", "ホツカイドウ"},        // small kana as large: the data writes ッ, people either
      {"ホッカイドウ", "ホツカイドウ"},
      {"ちょうじゃがはら", "チヨウジヤガハラ"},
      {"ヶ丘", "ケ丘"},                        // ヶ as ケ, kanji as they are
      {"みかづき", "ミカズキ"},                // づ and ず, ぢ and じ spelled by sound
      {"ハナヂ", "ハナジ"},
      {"ヴィラ", "ヴイラ"},
      {"オーシャン", "オーシヤン"},            // the prolonged sound mark stays
  };
  for (const auto& [kana, form] : cases) EXPECT_EQ(reading_form(kana), form) << kana;
}

TEST(KanaReading, HoldsKanaInEitherEncoding) {
  const std::pair<std::u32string, bool> cases[] = {
      {U"三津ふとう", true},  // hiragana
      {U"ミツ", true},        // katakana
      {U"大通ー", true},      // the prolonged sound mark
      {U"三津埠頭", false},   // kanji only
      {U"1条〇", false},
      {U"", false},
  };
  for (const auto& [text, kana] : cases) {
    std::string utf8;
    for (const char32_t cp : text) tavoru::engine::utf8::append(utf8, cp);
    EXPECT_EQ(tavoru::engine::holds_kana(text), kana) << utf8;
    EXPECT_EQ(tavoru::engine::holds_kana(std::string_view(utf8)), kana) << utf8;
  }
}

TEST(KanaReading, TownReadingLeavesTheRemarkOut) {
  EXPECT_EQ(town_reading("オオドオリニシ（１−１９チョウメ）"), "オオドオリニシ");
  EXPECT_EQ(town_reading("ﾐﾂﾌﾄｳ"), "ミツフトウ");  // half-width, as older files write it
  EXPECT_EQ(town_reading("ﾎｯｶｲﾄﾞｳ(ｿﾉﾀ)"), "ホツカイドウ");
  EXPECT_EQ(town_reading("（ソノタ）"), "");
}

TEST(KanaReading, PackedOneBytePerKatakana) {
  const std::string packed = tavoru::engine::packed_reading("ミツフトウー");
  EXPECT_EQ(packed.size(), 6U);
  std::u32string unpacked = U"三津";  // appended to what is there
  tavoru::engine::put_unpacked_reading(packed, unpacked);
  EXPECT_EQ(unpacked, U"三津ミツフトウー");
  EXPECT_EQ(tavoru::engine::packed_reading("キタ１ジョウ"), "");  // a digit is no katakana
  EXPECT_EQ(tavoru::engine::packed_reading("ゆき"), "");        // nor is hiragana: the form has none
}

TEST(KanaReading, IndexKeepsTheReadingOfEachPublishedTown) {
  const auto index = testsupport::build_address_index({
      {"7910000", "愛媛県", "松山市", "以下に掲載がない場合", "ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ"},
      {"7918060", "愛媛県", "松山市", "三津ふ頭", "ﾐﾂﾌﾄｳ"},
      {"0600041", "北海道", "札幌市中央区", "大通東", "オオドオリヒガシ"},
      {"0600042", "北海道", "札幌市中央区", "大通西（１〜１９丁目）", "オオドオリニシ（１−１９チョウメ）"},
      {"0600042", "北海道", "札幌市中央区", "月の輪", "ツキノワ"},
      {"0681100", "北海道", "岩見沢市", "栗沢町万字", "クリサワチョウマンジ"},
      {"6040000", "京都府", "京都市中京区", "井筒屋町（姉小路通烏丸東入）", "イヅツヤチョウ"},
  });
  // Each town once (大通西 is split into a row per chome), with its reading.
  std::map<std::string, std::u32string> readings;
  std::set<std::uint32_t> stored_for_odori_nishi;
  for (const auto& row : index->rows()) {
    if (row.town_area == "大通西") stored_for_odori_nishi.insert(row.reading);
    readings.emplace(row.town_area, index->reading(row));
  }
  const std::map<std::string, std::u32string> expected = {
      {"", U""},  // the catch-all names no town
      {"三津ふ頭", U"ミツフトウ"},
      {"大通東", U"オオドオリヒガシ"},
      {"大通西", U"オオドオリニシ"},
      {"月の輪", U"ツキノワ"},
      {"栗沢町万字", U"クリサワチヨウマンジ"},  // kept as 栗沢町万: kana written for the name are its sound
      {"姉小路通烏丸東入井筒屋町", U""},  // a street's name before the town's
      {"月輪", U""},              // the copy without の is read otherwise than the data's name
  };
  EXPECT_EQ(readings, expected);
  // The rows of one town share one stored reading.
  EXPECT_EQ(stored_for_odori_nishi.size(), 1U);
}

}  // namespace

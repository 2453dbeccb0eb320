#include "tavoru_engine/text/normalize.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tavoru_engine/text/utf8.h"

namespace {

struct Case {
  std::string input;
  std::string expected;
};

TEST(NormalizeCityName, FoldsWidthsSpacesKanaAndOldKanji) {
  const std::vector<Case> cases = {
      {"", ""},
      {"ＡＢＣ１２３", "ABC123"},
      {"東 京\u3000都\t港区", "東京都港区"},
      {"霞ｹ関", "霞が関"},  // half-width ｹ reaches the ケ rule as ケ
      {"霞ケ関", "霞が関"},
      {"霞ヶ関", "霞が関"},
      {"一ヵ所", "一カ所"},
      {"ロッテ", "ロツテ"},
      {"ヱビス", "エビス"},
      {"本町通り", "本町通"},
      {"通りり", "通り"},  // one pass: the り left over is not joined again
      {"下リ松", "下り松"},
      {"上リ坂", "上り坂"},
      {"登リ町", "登り町"},
      {"渡ル町", "渡る町"},
      {"東京都港區", "東京都港区"},
      {"驛前", "駅前"},
      {"渡邊", "渡辺"},
      {"渡邉", "渡辺"},
      {"駅前", "駅前"},
  };
  for (const auto& c : cases) EXPECT_EQ(tavoru::engine::normalize_city_name(c.input), c.expected) << c.input;
}

TEST(NormalizeCityName, KatakanaParticlesBetweenNonKatakana) {
  const std::vector<Case> cases = {
      {"霞ケ関", "霞が関"},
      {"長ガ坂", "長が坂"},
      {"丸ノ内", "丸の内"},
      {"霞ケ関ケ原", "霞が関ケ原"},  // 関 belongs to the first match, so the second ケ has no left neighbour
      {"アケボノ", "アケボノ"},
      {"アケ丘", "アケ丘"},
      {"霞ケイ", "霞ケイ"},
      {"ヲヲガケ", "ヲヲガケ"},  // ヲ counts as non-katakana, but ケ after ガ does not
      {"ンケン", "ンがン"},
      // The start and the end of the text count as non-katakana neighbours.
      {"上二ケ", "上二が"},
      {"米ノ", "米の"},
      {"ケ丘", "が丘"},
      {"ガ丘", "が丘"},
      {"ケ", "が"},
      {"ケア", "ケア"},
      {"イサノ", "イサノ"},
      {"上二ケ1", "上二が1"},
  };
  for (const auto& c : cases) EXPECT_EQ(tavoru::engine::normalize_city_name(c.input), c.expected) << c.input;
}

TEST(NormalizeCityName, ConvertsNumeralsBeforeJyoAndKu) {
  const std::vector<Case> cases = {
      {"北一条西", "北1条西"},
      {"北二十一条東", "北21条東"},
      {"十区", "10区"},
      {"上十条", "上10条"},
      {"十和田十条", "十和田10条"},
      {"北條一條", "北条1条"},  // the kanji map runs before the numeral step
      {"三丁目", "三丁目"},
  };
  for (const auto& c : cases) EXPECT_EQ(tavoru::engine::normalize_city_name(c.input), c.expected) << c.input;
}

TEST(NormalizeAddress, JoinsBlockNumbersAndDropsBanchi) {
  const std::vector<Case> cases = {
      {"", ""},
      {"東京都千代田区丸の内１丁目１－１", "東京都千代田区丸の内1丁目1-1"},
      {"3番地5", "3-5"},
      {"12番地", "12"},
      {"3の5", "3-5"},
      {"3ノ5", "3-5"},
      {"3―5", "3-5"},
      {"１ー２", "1-2"},
      {"1の2の3", "1-2の3"},
      {"1一2", "1-2"},
      {"1-2", "1-2"},
      {"X町三丁目5番地", "X町3丁目5"},
      {"X町東一〇線", "X町東10線"},
      {"X町二十三丁目", "X町23丁目"},
      // Kanji numerals before 番地 are lot numbers; before a bare 番 they are part of a name.
      {"X町一八七六番地", "X町1876"},
      {"X町三番地5", "X町3-5"},
      {"X町十番地", "X町10"},
      // The sub-number after 番地 in kanji too.
      {"X町六百二十六番地十", "X町626-10"},
      {"X町五千六百五十三番地二", "X町5653-2"},
      {"X町三十八番地二十号", "X町38-20号"},
      {"X町三十八番地十日町", "X町38十日町"},
      {"東京都港区麻布十番", "東京都港区麻布十番"},
      {"東京都千代田区一番町", "東京都千代田区一番町"},
  };
  for (const auto& c : cases) EXPECT_EQ(tavoru::engine::normalize_address(c.input), c.expected) << c.input;
}

TEST(NormalizeAddress, KeepsBanchiOfALotForTheLookup) {
  const std::vector<Case> cases = {
      {"3番地5", "3番地5"},
      {"X町十二番地", "X町12番地"},
      {"X町六百二十六番地十", "X町626番地10"},
      {"X町3丁目5番地2", "X町3丁目5番地2"},
      // Inside a name it goes as in the records.
      {"X町の次に４２７番地以降がくる場合1897番地", "X町の次に427以降がくる場合1897番地"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tavoru::engine::normalize_address(c.input, tavoru::engine::Banchi::kept), c.expected) << c.input;
  }
}

TEST(NormalizeAddress, EveryJoiningCharacterBecomesHyphen) {
  std::vector<char32_t> joining = {U'の', U'ノ', 0x5F, 0xAF, 0x2C9, 0x2CD, 0x2D7, 0x305, 0x320, 0x332, 0x335,
                                   0x336, 0x35E, 0x35F, 0xC7C, 0x1173, 0x203E, 0x207B, 0x208B, 0x2212, 0x23AF,
                                   0x2500, 0x2501, 0x268A, 0x2E3A, 0x2E3B, 0x2F00, 0x30FC, 0x3127, 0x3161, 0x3192,
                                   0x4E00, 0xA8FB, 0xFE58, 0xFF0D, 0xFF3F, 0xFF70, 0xFFDA, 0xFFE3};
  for (char32_t cp = 0x2010; cp <= 0x2015; ++cp) joining.push_back(cp);
  for (char32_t cp = 0x23BA; cp <= 0x23BD; ++cp) joining.push_back(cp);
  for (const char32_t cp : joining) {
    // NFKC turns the macrons U+00AF and U+FFE3 into a space and a combining
    // macron before the join is looked for, so they never reach it.
    if (cp == 0xAF || cp == 0xFFE3) continue;
    std::string text = "1";
    tavoru::engine::utf8::append(text, cp);
    text += "2";
    EXPECT_EQ(tavoru::engine::normalize_address(text), "1-2")
        << "U+" << std::hex << static_cast<unsigned>(cp);
  }
  // Other signs join nothing, and の between names stays.
  for (const char* text : {"1=2", "1~2", "丸の内"}) EXPECT_EQ(tavoru::engine::normalize_address(text), text);
}

TEST(JoinBlockNumbers, DigitJoinerDigitOnly) {
  const std::vector<Case> cases = {
      {"1\u00AF2", "1-2"},  // a joiner NFKC would have taken apart
      {"\u0661\u30FC\u0662", "\u0661-\u0662"},  // any decimal digit
      {"1の2の3の4", "1-2の3-4"},
      {"1の", "1の"},
      {"の2", "の2"},
      {"丸の内1ノ2", "丸の内1-2"},
      {"1\xFF\u30FC2", "1\xFF\u30FC2"},  // a stray byte is no digit
      {"1ー\xFF" "2ー3", "1ー\xFF" "2-3"},
  };
  for (const auto& c : cases) EXPECT_EQ(tavoru::engine::join_block_numbers(c.input), c.expected) << c.input;
}

TEST(WithoutWrittenPostalCode, CodeBeforeTheAddressOnly) {
  const std::vector<Case> cases = {
      {"〒100-0005 東京都千代田区丸の内1-9-1", "東京都千代田区丸の内1-9-1"},
      {"〒100-0005東京都千代田区丸の内1-9-1", "東京都千代田区丸の内1-9-1"},
      {"〒1000005　千代田区丸の内1-9-1", "千代田区丸の内1-9-1"},
      {"100-0005 千代田区丸の内1-9-1", "千代田区丸の内1-9-1"},
      {"〒１００－０００５　千代田区丸の内１－９－１", "千代田区丸の内１－９－１"},
      {"１００ー０００５千代田区", "千代田区"},
      {" 〒 100 - 0005 千代田区", "千代田区"},
      // Not a code: the text as written.
      {"〒100-0005", "〒100-0005"},  // nothing follows
      {"100-00051 千代田区", "100-00051 千代田区"},  // eight digits
      {"10-0005 千代田区", "10-0005 千代田区"},
      {"千代田区丸の内1-9-1 〒100-0005", "千代田区丸の内1-9-1 〒100-0005"},  // after the address
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(tavoru::engine::without_written_postal_code(c.input), c.expected) << c.input;
}

TEST(NormalizeAddress, KyotoStreetJunctions) {
  const std::vector<Case> cases = {
      {"京都市中京区河原町通三条上ル", "京都市中京区河原町通3条上る"},
      {"京都府京都市下京区烏丸通四条下ル", "京都府京都市下京区烏丸通4条下る"},
      {"京都市中京区河原町通り三条上がる", "京都市中京区河原町通3条上る"},
      {"京都市下京区烏丸通四条下がる", "京都市下京区烏丸通4条下る"},
      {"京都市中京区三条通河原町東入る", "京都市中京区3条通河原町東入"},
      {"京都市中京区三条通河原町西入ル", "京都市中京区3条通河原町西入"},
      {"中京区河原町通三条上ル", "中京区河原町通3条上ル"},
      {"中京区河原町通三条上がる", "中京区河原町通3条上がる"},
  };
  for (const auto& c : cases) EXPECT_EQ(tavoru::engine::normalize_address(c.input), c.expected) << c.input;
}

TEST(ReplaceCharacters, FoldsOnlyMapKeys) {
  const std::vector<Case> cases = {
      {"", ""},
      {"東京都港區", "東京都港区"},
      {"渡邊 渡邉", "渡辺 渡辺"},  // nothing but the map: the space stays
      {"辨辯瓣", "弁弁弁"},
      {"\uFA1E", "\u7FBD"},
      {"駅前ＡＢＣ", "駅前ＡＢＣ"},
  };
  for (const auto& c : cases) EXPECT_EQ(tavoru::engine::fold_old_kanji(c.input), c.expected) << c.input;
}

TEST(ReplaceChineseNumerals, FiveRulesInOrder) {
  struct NumeralCase {
    std::string input;
    std::string word;
    std::string expected;
  };
  const std::vector<NumeralCase> cases = {
      {"", "丁目", ""},
      {"二十三丁目", "丁目", "23丁目"},
      {"十五条", "条", "15条"},
      {"二十丁目", "丁目", "20丁目"},
      {"十丁目", "丁目", "10丁目"},
      {"三丁目", "丁目", "3丁目"},
      {"一〇線", "線", "10線"},
      {"二〇〇丁目", "丁目", "200丁目"},
      {"二十一条", "条", "21条"},
      {"百丁目", "丁目", "百丁目"},
      {"千丁目", "丁目", "千丁目"},
      {"九百二十四番地", "番地", "924番地"},
      {"千九百七十一番地", "番地", "1971番地"},
      {"四千六百十三番地", "番地", "4613番地"},
      {"百一番地", "番地", "101番地"},
      {"二千七番地", "番地", "2007番地"},
      {"千代田一番地", "番地", "千代田1番地"},
      {"八千代二丁目", "丁目", "八千代2丁目"},
      {"百合ケ丘三丁目", "丁目", "百合ケ丘3丁目"},
      {"十日町三丁目", "丁目", "十日町3丁目"},
      {"十日町十丁目", "丁目", "十日町10丁目"},
      {"十和田十条", "条", "十和田10条"},
      {"上十条", "条", "上10条"},
      {"十区", "区", "10区"},
      {"東三条西三条", "条", "東3条西3条"},
      {"一条二条三条", "条", "1条2条3条"},
      {"三条二十三条", "条", "3条23条"},
      {"十三条西三条", "条", "13条西3条"},
      {"十条三十条", "条", "10条30条"},
      {"三の丁目", "丁目", "三の丁目"},
      {"一二三", "条", "一二三"},
      {"三条", "丁目", "三条"},
      {"一八七六番地", "番地", "1876番地"},
      {"二丁", "丁目", "二丁"},
      {"三号", "号", "3号"},  // any word works, not only the usual four
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tavoru::engine::convert_kanji_numerals(c.input, c.word), c.expected)
        << c.input << " / " << c.word;
  }
}

TEST(ConvertHouseNumerals, NumbersAfterTheTownOnly) {
  const std::vector<Case> cases = {
      {"", ""},
      {"九十三番三十三号", "93番33号"},
      {"九十三番", "93番"},
      {"千二百五", "1205"},
      {"二丁目三番", "2丁目3番"},
      {"一二三番四", "123番4"},
      {"5番3号", "5番3号"},
      // Numerals inside a name are no house number.
      {"三本木五", "三本木5"},
      {"八千代", "八千代"},
  };
  for (const auto& c : cases) EXPECT_EQ(tavoru::engine::convert_house_numerals(c.input), c.expected) << c.input;
}

TEST(NumeralNameEndReadings, EverySplitOfTheNumeralsBeforeBanchi) {
  using Readings = std::vector<std::string>;
  const struct {
    const char* input;
    Readings expected;
  } cases[] = {
      {"米子市古豊千四十四番地十四", {"米子市古豊千44番地十四", "米子市古豊千四14番地十四", "米子市古豊千四十4番地十四"}},
      {"新十九千三百番地五", {"新十9300番地五", "新十九1300番地五", "新十九千300番地五", "新十九千三100番地五"}},
      // Only the numerals right before the first 番地 split; one numeral, or none, gives no reading.
      {"丙村字柊五番地", {}},
      {"丙村字柊25番地", {}},
      {"丙村三十", {}},
      {"丙村八十1番地二十番地", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(tavoru::engine::numeral_name_end_readings(c.input), c.expected) << c.input;
}

TEST(FoldTownWriting, VariantsAndNumerals) {
  const std::vector<Case> cases = {
      {"", ""},
      {"髙田", "高田"},
      {"莵道", "菟道"},
      {"菟道", "菟道"},
      {"嶋﨑", "島崎"},
      {"九番丁", "9番丁"},
      {"二十三番町", "23番町"},
      {"本町", "本町"},
  };
  for (const auto& c : cases) EXPECT_EQ(tavoru::engine::fold_town_writing(c.input), c.expected) << c.input;
}

TEST(FoldTownWriting, WhichTextsHoldAVariantCharacter) {
  // Either form counts: the listed name may be the one with the folded form.
  EXPECT_TRUE(tavoru::engine::has_town_variant("磯鶏石﨑"));
  EXPECT_TRUE(tavoru::engine::has_town_variant("室生向淵"));
  EXPECT_FALSE(tavoru::engine::has_town_variant("太田辰の口"));
  EXPECT_FALSE(tavoru::engine::has_town_variant(""));
}

TEST(RemoveAza, RemovesEveryAzaMarker) {
  const std::vector<Case> cases = {
      {"", ""},
      {"大字松本字石田", "松本石田"},
      {"小字石田", "石田"},
      {"字石田", "石田"},
      {"大字", ""},
      {"大町", "大町"},
      {"大小字字", "大"},
  };
  for (const auto& c : cases) EXPECT_EQ(tavoru::engine::remove_aza(c.input), c.expected) << c.input;
}

TEST(StartswithKyoto, PrefectureOrCityAtStart) {
  const std::pair<const char*, bool> cases[] = {
      {"京都府京都市中京区", true}, {"京都市中京区", true},  {"京都市", true}, {"京都府宇治市", false},
      {"東京都京都市", false},      {"京都", false},         {"", false},
  };
  for (const auto& [text, kyoto] : cases) EXPECT_EQ(tavoru::engine::starts_with_kyoto(text), kyoto) << text;
}

TEST(NormalizeKyotoCityAddress, OnlyKyotoCityTexts) {
  const std::vector<Case> cases = {
      {"", ""},
      {"京都市X上ルY下ル", "京都市X上るY下る"},
      {"京都市X東入るY西入ル", "京都市X東入Y西入"},
      {"京都市X上がるY下がる", "京都市X上るY下る"},
      {"京都府京都市X上ル", "京都府京都市X上る"},
      {"京都府宇治市X上ル", "京都府宇治市X上ル"},
      {"X上ル京都市", "X上ル京都市"},
  };
  for (const auto& c : cases) EXPECT_EQ(tavoru::engine::normalize_kyoto_junctions(c.input), c.expected) << c.input;
}

}  // namespace

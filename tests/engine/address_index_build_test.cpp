// The address → postal code index built from small hand-made record sets.
#include <gtest/gtest.h>

#include "support/postal_fixture.h"
#include "support/test_support.h"
#include "tavoru_engine/address/address_build.h"

namespace {

using testsupport::build_address_index;
using testsupport::town_and_koaza;
using Pairs = std::vector<std::pair<std::string, std::string>>;

struct TownCase {
  const char* city;
  const char* published;
  const char* town_area;
  const char* koaza;
};

TEST(TownAreaNormalisation, RemarksBracketsAndNumerals) {
  // Remark records give an empty town, and 一円 is kept only when it is the whole name.
  // 「…の次に番地がくる場合」 naming the municipality gives "*". Full-width letters and digits become ASCII,
  // kanji numerals become digits (二十三 → 23) and 〜 becomes ～. Text after a bracket joins the town
  // (Ａ（Ｂ）Ｃ → ABC), a second bracket becomes the Koaza, and nested brackets flatten. Notes such as
  // その他, 番地 and 私書箱 are dropped, and 3番地５ becomes 3-5.
  const TownCase cases[] = {
      {"札幌市中央区", "以下に掲載がない場合", "", ""},
      {"犬上郡多賀町", "多賀町一円", "", ""},
      {"犬上郡多賀町", "一円", "一円", ""},  // a real town named 一円
      {"揖斐郡池田町", "池田町の次に番地がくる場合", "*", ""},
      {"揖斐郡池田町", "本郷の次に番地がくる場合", "本郷", ""},
      {"札幌市中央区", "大通西（１〜１９丁目）", "大通西", "1～19丁目"},
      {"千代田区", "大手町（その他）", "大手町", ""},
      {"千代田区", "大手町（番地）", "大手町", ""},
      {"千代田区", "大手町（番地のみ）", "大手町", ""},
      {"千代田区", "大手町（私書箱第１号）", "大手町", ""},
      {"新宿区", "西新宿（次のビルを除く）", "西新宿", "次のビルを除く"},
      {"新宿区", "西新宿新宿タワー（地階・階層不明）", "西新宿新宿タワー", "地階・階層不明"},
      {"新宿区", "西新宿新宿タワー（１階）", "西新宿新宿タワー", "1階"},
      {"X市", "Ａ（Ｂ）Ｃ", "ABC", ""},
      {"X市", "Ａ（Ｂ）（Ｃ）", "AB", "C"},
      {"X市", "（Ｘ）", "X", "X"},
      {"X市", "Ａ（Ｂ（Ｃ）Ｄ）", "ABCD", ""},
      {"X市", "本町（二十三丁目）", "本町", "23丁目"},
      {"上川郡東神楽町", "東三線", "東3線", ""},
      {"上高井郡高山村", "奥山田（３１５３−１〜３１５３−１１００）", "奥山田", "3153-1～3153-1100"},
      {"X市", "本町（３番地５）", "本町", "3-5"},
      {"X市", "本町（１２番地）", "本町", "12"},
  };
  for (const auto& c : cases) {
    // The record rule alone: later stages split lists and ranges.
    const auto parts = tavoru::engine::split_town_area(c.published, c.city);
    EXPECT_EQ(parts.town_area, c.town_area) << c.published;
    EXPECT_EQ(parts.koaza, c.koaza) << c.published;
  }
}

TEST(TownAreaNormalisation, MunicipalityLosesWhiteSpaceAndOldForms) {
  const auto index = build_address_index({{"1050001", "東京都", "港　區", "虎ノ門"}});
  const auto& row = index->rows().front();
  EXPECT_EQ(row.city, "港区");
  EXPECT_EQ(row.pref, "東京都");
}

// The Koaza of every row built from one record with the given bracketed part.
std::vector<std::string> koazas_of(const std::string& bracketed) {
  // Wraps the bracketed text in a fixed record as 本町（…）, so that only the Koaza rules vary between
  // cases.
  const auto index = build_address_index({{"0000001", "北海道", "X市", "本町（" + bracketed + "）"}});
  std::vector<std::string> koazas;
  for (const auto& row : index->rows()) koazas.emplace_back(row.koaza);
  return koazas;
}

TEST(KoazaSplitting, ListsAndQuotes) {
  struct Case {
    const char* koaza;
    std::vector<std::string> rows;
  } cases[] = {
      {"１、２、３丁目", {"1丁目", "2丁目", "3丁目"}},
      {"北、南", {"北", "南"}},
      {"１０、１２", {"10", "12"}},
      {"１、番地", {"1", ""}},
      {"Ａ、、Ｂ", {"A", "", "B"}},
      {"「東町、西町」を除く", {"「東町、西町」を除く"}},
      {"Ａ、「Ｂ、Ｃ」を除く", {"A", "「B、C」を除く"}},
      {"１、３〜５丁目", {"1丁目", "3丁目", "4丁目", "5丁目"}},
  };
  for (const auto& c : cases) EXPECT_EQ(koazas_of(c.koaza), c.rows) << c.koaza;
}

TEST(ChomeRanges, ExpandOnlyChomeRangesInAscendingOrder) {
  struct Case {
    const char* koaza;
    std::vector<std::string> rows;
  } cases[] = {
      {"１〜３丁目", {"1丁目", "2丁目", "3丁目"}},
      {"０１〜０３丁目", {"1丁目", "2丁目", "3丁目"}},
      {"東１〜３丁目", {"1丁目", "2丁目", "3丁目"}},
      {"５〜３丁目", {}},
      {"１〜１０番", {"1～10番"}},
  };
  for (const auto& c : cases) EXPECT_EQ(koazas_of(c.koaza), c.rows) << c.koaza;
  const auto nineteen = build_address_index({{"0600042", "北海道", "札幌市中央区", "大通西（１〜１９丁目）"}});
  // １〜１９丁目 gives one row for each of 1 to 19.
  EXPECT_EQ(nineteen->size(), 19u);
}

// The rows each stage adds or rewrites, in table order.
TEST(StageRows, ListsRangesKyotoStreetsAndCopiesWithoutNo) {
  const struct {
    const char* what;
    std::vector<testsupport::PostalRecord> records;
    Pairs rows;
  } cases[] = {
      {"plain rows, then lists, then ranges",
       {{"0000001", "北海道", "X市", "甲（１〜２丁目）"},
        {"0000002", "北海道", "X市", "乙（北、南）"},
        {"0000003", "北海道", "X市", "丙"},
        {"0000004", "北海道", "X市", "丁（３、４〜５丁目）"}},
       {{"丙", ""},
        {"乙", "北"},
        {"乙", "南"},
        {"丁", "3丁目"},
        {"甲", "1丁目"},
        {"甲", "2丁目"},
        {"丁", "4丁目"},
        {"丁", "5丁目"}}},
      {"Kyoto street descriptions move in front",
       {{"6040001", "京都府", "京都市中京区", "藁屋町（河原町通三条下る）"},
        {"6040002", "京都府", "京都市中京区", "松本町（西洞院通西入）"},
        {"6040003", "京都府", "京都市中京区", "本町（２丁目）"},
        {"6040004", "京都府", "京都市中京区", "本町（１２丁目）"},
        {"6040005", "京都府", "京都市中京区", "本町（３筋目）"},
        {"6040006", "京都府", "京都市中京区", "本町（１〜３筋目）"},
        {"6040007", "京都府", "京都市中京区", "末町（寺町通３筋目西）"},
        {"5300001", "大阪府", "大阪市北区", "本町（下る）"}},
       {{"河原町通3条下る藁屋町", ""},
        {"西洞院通西入松本町", ""},
        {"本町2丁目", ""},
        {"12丁目本町", ""},
        {"本町", "3筋目"},
        {"本町", "1～3筋目"},
        {"寺町通3筋目西末町", ""},
        {"本町", "下る"}}},
      {"copies without の follow in table order",
       {{"1000005", "東京都", "千代田区", "丸の内（１丁目）"},
        {"0000002", "北海道", "X市", "上の山の手"},
        {"0000003", "北海道", "X市", "本町（上の原）"}},
       {{"丸の内", "1丁目"}, {"上の山の手", ""}, {"本町", "上の原"}, {"丸内", "1丁目"}, {"上山の手", ""}, {"本町", "上原"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(town_and_koaza(*build_address_index(c.records)), c.rows) << c.what;
}

TEST(KyotoRows, AStreetInFrontIsPartOfTheAddress) {
  const auto index = build_address_index({{"6040001", "京都府", "京都市中京区", "藁屋町（河原町通三条下る）"}});
  const auto& kyoto = index->rows().front();
  EXPECT_EQ(kyoto.address, "京都府京都市中京区河原町通3条下る藁屋町");
  // The full street description stays in place_no_aza.
  EXPECT_EQ(kyoto.place_no_aza, "京都府京都市中京区河原町通3条下る藁屋町") << "no number follows the numbered 条";
}

// The derived columns of rows, each named by the row and the column.
struct ColumnCase {
  const char* column;
  std::string actual;
  std::string expected;
};

TEST(DerivedColumns, TheWorkedRow) {
  const auto index = build_address_index({{"1000005", "東京都", "千代田区", "丸の内（１丁目）"}});
  const auto& r = index->rows().front();
  // match_length equals the characters of 東京都千代田区丸の内: 3 + 4 + 3 = 10. The last row is the copy
  // without の, appended after the original.
  const ColumnCase cases[] = {
      {"address", std::string(r.address), "東京都千代田区丸の内1丁目"},
      {"address_without_pref", std::string(r.address_without_pref), "千代田区丸の内1丁目"},
      {"pref_city", std::string(r.pref_city), "東京都千代田区"},
      {"address_no_aza", std::string(r.address_no_aza), "東京都千代田区丸の内1丁目"},
      {"address_without_pref_no_aza", std::string(r.address_without_pref_no_aza), "千代田区丸の内1丁目"},
      {"place_no_aza", std::string(r.place_no_aza), "東京都千代田区丸の内"},
      {"place_without_pref_no_aza", std::string(r.place_without_pref_no_aza), "千代田区丸の内"},
      {"town_area_no_aza", std::string(r.town_area_no_aza), "丸の内"},
      {"koaza_no_aza", std::string(r.koaza_no_aza), "1丁目"},
      {"match_length", std::to_string(r.match_length), "10"},
      {"town_area of the copy without の", std::string(index->rows().back().town_area), "丸内"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.column;
}

TEST(DerivedColumns, AzaMarkersAndStar) {
  const auto index = build_address_index({
      {"0000001", "岩手県", "X郡Y町", "上原（大字）"},
      {"0000002", "岩手県", "X郡Y町", "上原（大字上原）"},
      {"0000003", "岐阜県", "揖斐郡池田町", "池田町の次に番地がくる場合"},
  });
  const auto& rows = index->rows();
  // A bare （大字） disappears from the address. In 大字上原 the marker stays in address but is removed
  // from the no_aza columns. A "*" town adds nothing to the address, so match_length is 3 + 6 = 9.
  const ColumnCase cases[] = {
      {"0 address", std::string(rows[0].address), "岩手県X郡Y町上原"},
      {"1 address", std::string(rows[1].address), "岩手県X郡Y町上原大字上原"},
      {"1 address_no_aza", std::string(rows[1].address_no_aza), "岩手県X郡Y町上原上原"},
      {"1 koaza_no_aza", std::string(rows[1].koaza_no_aza), "上原"},
      {"2 town_area_no_aza", std::string(rows[2].town_area_no_aza), "*"},
      {"2 address", std::string(rows[2].address), "岐阜県揖斐郡池田町"},
      {"2 address_without_pref", std::string(rows[2].address_without_pref), "揖斐郡池田町"},
      {"2 match_length (no * in ToTownArea)", std::to_string(rows[2].match_length), "9"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.column;
}

TEST(NameLists, FirstAppearanceOrder) {
  // Each name list keeps first-appearance order without duplicates. X市 is listed once among cities
  // even though it occurs in two prefectures, while both prefecture-and-city pairs are kept.
  const auto index = build_address_index({
      {"0000001", "北海道", "X市", "甲"},
      {"0000002", "青森県", "Y市", "乙"},
      {"0000003", "北海道", "X市", "丙"},
      {"0000004", "青森県", "X市", "丁"},
  });
  EXPECT_EQ(index->pref_names(), (std::vector<std::string>{"北海道", "青森県"}));
  EXPECT_EQ(index->city_names(), (std::vector<std::string>{"X市", "Y市"}));
  EXPECT_EQ(index->pref_city_names(), (std::vector<std::string>{"北海道X市", "青森県Y市", "青森県X市"}));
}

TEST(NameLists, ShortMunicipalityNamesKeepEveryFullName) {
  const auto index = build_address_index({
      {"0490001", "北海道", "茅部郡森町", "本町"},
      {"4370201", "静岡県", "周智郡森町", "森"},
      {"4370202", "静岡県", "周智郡森町", "円田"},
      {"0711563", "北海道", "上川郡東神楽町", "東三線"},
      {"9630001", "福島県", "郡山市", "駅前"},
      {"1140003", "東京都", "北区", "新川"},
      {"0010003", "北海道", "札幌市北区", "新川"},
      {"5300001", "大阪府", "大阪市北区", "梅田"},
  });
  using Names = std::vector<std::string>;
  // A short name drops the county part and maps to every full name in table order, and a
  // prefecture in front narrows it to one. 北区 covers the Tokyo ward as well as the wards of two
  // cities.
  const std::pair<const char*, Names> cases[] = {
      {"森町", {"茅部郡森町", "周智郡森町"}},
      {"北海道森町", {"北海道茅部郡森町"}},
      {"静岡県森町", {"静岡県周智郡森町"}},
      {"東神楽町", {"上川郡東神楽町"}},
      {"北海道東神楽町", {"北海道上川郡東神楽町"}},
      {"北区", {"北区", "札幌市北区", "大阪市北区"}},
      {"大阪府北区", {"大阪府大阪市北区"}},
  };
  for (const auto& [short_name, full_names] : cases) {
    // A null result means the name is not a short name of any municipality.
    const Names* found = index->full_municipality_names(short_name);
    ASSERT_NE(found, nullptr) << short_name;
    EXPECT_EQ(*found, full_names) << short_name;
  }
  // A city has no short name, a county alone is none, and a Tokyo ward is written in full with its prefecture.
  for (const char* name : {"郡山市", "茅部郡", "札幌市", "東京都北区"}) {
    EXPECT_EQ(index->full_municipality_names(name), nullptr) << name;
  }
}

TEST(BuildingList, PairsTownsWithTheirBuildings) {
  // A town with a 次のビルを除く row pairs with the buildings whose names begin with it, and the
  // remainder of the name becomes the building name. Without such a row the longest prefix town
  // wins: 海岸, not 海. 名駅 still pairs even though its record comes after the buildings.
  const auto index = build_address_index({
      {"5410001", "大阪府", "大阪市中央区", "本町（次のビルを除く）"},
      {"5416090", "大阪府", "大阪市中央区", "本町中央タワー（地階・階層不明）"},
      {"5416001", "大阪府", "大阪市中央区", "本町中央タワー（１階）"},
      {"5416002", "大阪府", "大阪市中央区", "本町中央タワー（２階）"},
      // Published from the 7th floor up: paired through its first floor record.
      {"5416107", "大阪府", "大阪市中央区", "本町高層棟（７階）"},
      {"5416108", "大阪府", "大阪市中央区", "本町高層棟（８階）"},
      // Towns without a 次のビルを除く row: the longest other town the building begins with.
      {"1050022", "東京都", "港区", "海岸（１、２丁目）"},
      {"1050023", "東京都", "港区", "海"},
      {"1057501", "東京都", "港区", "海岸竹芝タワー（１階）"},
      {"4506601", "愛知県", "名古屋市中村区", "名駅ゲートタワー（１階）"},
      {"4506602", "愛知県", "名古屋市中村区", "名駅ゲートタワー（２階）"},
      {"4506701", "愛知県", "名古屋市中村区", "名駅セントラルタワー（１階）"},
      {"4530002", "愛知県", "名古屋市中村区", "名駅"},
  });
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"大阪市中央区本町", "中央タワー"},
      {"大阪市中央区本町", "高層棟"},
      {"港区海岸", "竹芝タワー"},
      {"名古屋市中村区名駅", "ゲートタワー"},
      {"名古屋市中村区名駅", "セントラルタワー"},
  };
  std::vector<std::pair<std::string, std::string>> buildings;
  for (const auto& b : index->buildings()) buildings.emplace_back(b.address, b.name);
  EXPECT_EQ(buildings, expected);
  // Each building's floor rows, found at build time.
  EXPECT_EQ(index->buildings()[0].floor_rows, (tavoru::engine::RowIds{1, 2, 3}));
  EXPECT_EQ(index->buildings()[1].floor_rows, (tavoru::engine::RowIds{4, 5}));
}

TEST(BuildLog, EveryStageWritesItsFinishLine) {
  testsupport::CapturedLog log;
  build_address_index({{"0000001", "北海道", "X市", "甲"}}, log.logger());
  // Eleven stages each log one finish line, in build order; the elapsed times are masked as [T]
  // before the comparison.
  const std::vector<std::string> expected = {
      "INFO 　「市区町村」と「町域」の表記の正規化が完了しました。[T]",
      "INFO 　併記されている複数の「小字・地番」の分割が完了しました。[T]",
      "INFO 　「丁目」の範囲の分割が完了しました。[T]",
      "INFO 　行のリストから表への変換が完了しました。[T]",
      "INFO 　京都市の「町域」の表記の変換が完了しました。[T]",
      "INFO 　「TownArea」列と「Koaza」列の値から「の」を削除した新しい行の追加が完了しました。[T]",
      "INFO 　参照用の列の追加が完了しました。[T]",
      "INFO 　都道府県名一覧の生成が完了しました。[T]",
      "INFO 　市区郡町村名一覧の生成が完了しました。[T]",
      "INFO 　都道府県名と市区郡町村名一覧の生成が完了しました。[T]",
      "INFO 　建物の住所と名前一覧の生成が完了しました。[T]",
  };
  EXPECT_EQ(log.lines_without_times(), expected);
}

}  // namespace

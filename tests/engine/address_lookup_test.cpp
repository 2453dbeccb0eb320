// Address → postal code lookups over a small hand-made dataset: every branch of
// the lookup that needs a precise setup, and the reader.
#include <gtest/gtest.h>

#include <thread>

#include "support/postal_fixture.h"
#include "support/test_support.h"
#include "tavoru_engine/address/address_lookup.h"

namespace {

using testsupport::PostalRecord;
using tavoru::engine::AddressLookup;
using tavoru::engine::AddressStep;
using tavoru::engine::Outcome;

// A result as a list cell shows it.
std::string cell(const tavoru::engine::AddressLookupResult& r) {
  if (r.outcome == Outcome::not_found) return "---";
  if (r.outcome == Outcome::several) return "***";
  return r.code;
}

const std::vector<PostalRecord>& records() {
  static const std::vector<PostalRecord> r = {
      // A ward with a catch-all row, a plain town, chome rows and lot-number rows.
      {"1110000", "東京都", "甲区", "以下に掲載がない場合"},
      {"1110001", "東京都", "甲区", "本町"},
      {"1110011", "東京都", "甲区", "乙（１丁目）"},
      {"1110012", "東京都", "甲区", "乙（２丁目）"},
      {"1110013", "東京都", "甲区", "乙（３丁目）"},
      {"1110021", "東京都", "甲区", "丁（１〜５００）"},
      {"1110022", "東京都", "甲区", "丁（５０１〜１０００）"},
      {"1110031", "東京都", "甲区", "戊（１００以降）"},
      {"1110032", "東京都", "甲区", "戊（３００以降）"},
      {"1110041", "東京都", "甲区", "己（２００番以上）"},
      {"1110042", "東京都", "甲区", "己（１〜１９９）"},
      {"1110051", "東京都", "甲区", "新田"},
      {"1110052", "東京都", "甲区", "新田西"},
      // 大字 rows.
      {"2220000", "岩手県", "乙郡丙村", "以下に掲載がない場合"},
      {"2220001", "岩手県", "乙郡丙村", "上原（大字）"},
      {"2220002", "岩手県", "乙郡丙村", "上原（中居）"},
      // Towns with lot and chome rows, one named with 番, one with a single chome; a town of
      // chome rows alone.
      {"2220011", "岩手県", "乙郡丙村", "前田（大字）"},
      {"2220012", "岩手県", "乙郡丙村", "前田（丁目）"},
      {"2220021", "岩手県", "乙郡丙村", "大山（その他）"},
      {"2220022", "岩手県", "乙郡丙村", "大山（丁目）"},
      {"2220031", "岩手県", "乙郡丙村", "五番町（番地）"},
      {"2220032", "岩手県", "乙郡丙村", "五番町（１丁目）"},
      {"2220033", "岩手県", "乙郡丙村", "五番町（２丁目）"},
      {"2220041", "岩手県", "乙郡丙村", "中野（１丁目）"},
      {"2220042", "岩手県", "乙郡丙村", "中野（２丁目）"},
      {"2220051", "岩手県", "乙郡丙村", "本郷（１丁目）"},
      {"2220052", "岩手県", "乙郡丙村", "本郷（その他）"},
      // Block numbers right after the municipality name.
      {"3330001", "岐阜県", "丁郡戊町", "戊町の次に番地がくる場合"},
      // Two catch-all rows with different codes, two with the same code.
      {"4440000", "静岡県", "丙市", "以下に掲載がない場合"},
      {"4440009", "静岡県", "丙市", "以下に掲載がない場合"},
      {"5550000", "静岡県", "丁市", "以下に掲載がない場合"},
      {"5550000", "静岡県", "丁市", "以下に掲載がない場合"},
      // A municipality name in two prefectures.
      {"1830001", "東京都", "府中市", "本町"},
      {"7260001", "広島県", "府中市", "元町"},
      // County-less writing: 森町 is in two prefectures, 東神楽町 in one.
      {"0711563", "北海道", "上川郡東神楽町", "東三線"},
      {"0490000", "北海道", "茅部郡森町", "以下に掲載がない場合"},
      {"0490001", "北海道", "茅部郡森町", "本町"},
      {"0490002", "北海道", "茅部郡森町", "中央"},
      {"4370000", "静岡県", "周智郡森町", "以下に掲載がない場合"},
      {"4370201", "静岡県", "周智郡森町", "森"},
      {"4370202", "静岡県", "周智郡森町", "本町西"},
      {"4370203", "静岡県", "周智郡森町", "中央"},
      {"4370211", "静岡県", "周智郡森町", "円田（１丁目）"},
      {"4370212", "静岡県", "周智郡森町", "円田（２丁目）"},
      {"9630001", "福島県", "郡山市", "駅前"},
      // Ward names several cities share (北区 is a Tokyo ward as well).
      {"1140000", "東京都", "北区", "以下に掲載がない場合"},
      {"1150045", "東京都", "北区", "赤羽"},
      {"1140003", "東京都", "北区", "新川"},
      {"0010000", "北海道", "札幌市北区", "以下に掲載がない場合"},
      {"0010010", "北海道", "札幌市北区", "北十条西"},
      {"0010003", "北海道", "札幌市北区", "新川"},
      // Listed towns people write differently, beside the catch-all row.
      {"6660000", "兵庫県", "庚市", "以下に掲載がない場合"},
      {"6660001", "兵庫県", "庚市", "髙田"},
      {"6660002", "兵庫県", "庚市", "九番丁"},
      {"6660003", "兵庫県", "庚市", "木之本町石道"},
      {"6660004", "兵庫県", "庚市", "四谷坂町"},
      {"6660005", "兵庫県", "庚市", "東横町"},
      {"6660006", "兵庫県", "庚市", "西横町"},
      {"6660007", "兵庫県", "庚市", "阿弥陀"},
      {"6660008", "兵庫県", "庚市", "阿弥陀町魚橋"},
      {"6660009", "兵庫県", "庚市", "本町"},
      {"6660011", "兵庫県", "庚市", "磯鶏"},
      {"6660012", "兵庫県", "庚市", "磯鶏石崎"},
      {"6660013", "兵庫県", "庚市", "富田"},
      {"6660014", "兵庫県", "庚市", "富田町"},
      {"6660015", "兵庫県", "庚市", "門前町舘"},
      {"6660016", "兵庫県", "庚市", "門前町館分"},
      {"6660017", "兵庫県", "庚市", "室生"},
      {"6660018", "兵庫県", "庚市", "室生向渕"},
      {"6660019", "兵庫県", "庚市", "山田町（その他）"},
      {"6660020", "兵庫県", "庚市", "山田三番町"},
      {"6660021", "兵庫県", "庚市", "角館町川原"},
      {"6660022", "兵庫県", "庚市", "角館町川原町"},
      {"6660023", "兵庫県", "庚市", "冨任"},
      {"6660024", "兵庫県", "庚市", "富任町"},
      {"6660025", "兵庫県", "庚市", "四方"},
      {"6660026", "兵庫県", "庚市", "四方一番町"},
      // A building with floors, and one whose name is part of another's.
      {"5300001", "大阪府", "大阪市北区", "梅田（次のビルを除く）"},
      {"5306090", "大阪府", "大阪市北区", "梅田タワー６０（地階・階層不明）"},
      {"5306001", "大阪府", "大阪市北区", "梅田タワー６０（１階）"},
      {"5306012", "大阪府", "大阪市北区", "梅田タワー６０（１２階）"},
      {"5306101", "大阪府", "大阪市北区", "梅田タワー６０別館（１階）"},
      {"5306105", "大阪府", "大阪市北区", "梅田タワー６０別館（５階）"},
      {"5306005", "大阪府", "大阪市北区", "梅田タワー６０（５階）"},
      {"5307007", "大阪府", "大阪市北区", "梅田タワーＢ（７階）"},
      {"5307090", "大阪府", "大阪市北区", "梅田タワーＢ（地階・階層不明）"},
      // Kyoto city.
      {"6040000", "京都府", "京都市中京区", "以下に掲載がない場合"},
      {"6040001", "京都府", "京都市中京区", "藁屋町（河原町通三条下る）"},
      {"6040002", "京都府", "京都市中京区", "松本町（御幸町通竹屋町下る）"},
      {"6040003", "京都府", "京都市中京区", "松本町（先斗町通四条上る）"},
      {"6040004", "京都府", "京都市中京区", "本町（２丁目）"},
      {"6040005", "京都府", "京都市中京区", "東町（１番）"},
      {"6040005", "京都府", "京都市中京区", "東町（２番）"},
      {"6040006", "京都府", "京都市中京区", "竹屋町（御幸町通竹屋町下る）"},
      {"6040007", "京都府", "京都市中京区", "深草町通町"},
  };
  return r;
}

class AddressLookupTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { index_ = testsupport::build_address_index(records()); }
  void SetUp() override { log_.clear(); }
  // The lookup's cell text; its log lines go to log_.
  static std::string lookup(const std::string& address) {
    const auto result = AddressLookup(*index_).find(address);
    tavoru::engine::log_address_lookup(log_.logger(), *index_, address, result);
    return cell(result);
  }
  static inline testsupport::CapturedLog log_;
  static inline std::shared_ptr<const tavoru::engine::AddressIndex> index_;
};

TEST_F(AddressLookupTest, EveryStepOfTheCascade) {
  const std::pair<const char*, const char*> cases[] = {
      // Exact match of the number-stripped address, with and without the prefecture.
      {"東京都甲区本町5-1", "1110001"},
      {"甲区本町５－１", "1110001"},
      // The 町 toggle.
      {"東京都甲区本5-1", "1110001"},
      // Chome: written with 丁目, as a bare number, in kanji.
      {"東京都甲区乙3丁目5-2", "1110013"},
      {"東京都甲区乙3-5-2", "1110013"},
      {"東京都甲区乙三丁目5", "1110013"},
      // Lot-number ranges, bounds inclusive; sub-numbers ignored.
      {"東京都甲区丁500-3", "1110021"},
      {"東京都甲区丁501", "1110022"},
      // Open-ended lot numbers: where two rows' ranges both hold the number, the address
      // does not tell them apart.
      {"東京都甲区戊150", "1110031"},
      {"東京都甲区戊350", "***"},
      {"東京都甲区己250", "1110041"},
      {"東京都甲区己150", "1110042"},
      // Two town areas, one a prefix of the other: the longer wins.
      {"東京都甲区新田西5", "1110052"},
      {"東京都甲区新田5", "1110051"},
      // 大字.
      {"岩手県乙郡丙村大字上原5", "2220001"},
      {"岩手県乙郡丙村上原中居5", "2220002"},
      // Block number right after the municipality.
      {"岐阜県丁郡戊町123", "3330001"},
      // Unknown town area: the municipality's catch-all rows.
      {"東京都甲区無名町1", "1110000"},
      {"静岡県丙市無名町1", "***"},
      {"静岡県丁市無名町1", "5550000"},
      // Municipality without prefecture, in two prefectures.
      {"府中市本町1", "1830001"},
      {"府中市元町1", "7260001"},
      // County left out.
      {"北海道東神楽町東3線36番13号", "0711563"},
      {"東神楽町東三線３６", "0711563"},
      {"北海道森町本町1", "0490001"},
      {"福島県郡山市駅前1", "9630001"},
      // Unknown municipality, empty text.
      {"東京都無名区本町1", "---"},
      {"", "---"},
  };
  for (const auto& [address, expected] : cases) EXPECT_EQ(lookup(address), expected) << address;
}

// The number part as "chome=3 lot=5 sub=2", its parts in a fixed order.
std::string numbers_text(const tavoru::engine::NumberPart& n) {
  std::vector<std::string> parts;
  const auto add = [&](const char* name, const std::optional<std::uint32_t>& v) {
    if (!v) return;
    std::string part(name);
    part += '=';
    part += std::to_string(*v);
    parts.push_back(std::move(part));
  };
  add("jyo", n.jyo);
  add("chome", n.chome);
  add("chiwari", n.chiwari);
  if (!n.lot_letter.empty()) parts.push_back(std::string("letter=").append(n.lot_letter));
  add("lot", n.lot);
  add("sub", n.sub_number);
  std::string out;
  for (const std::string& part : parts) {
    if (!out.empty()) out.push_back(' ');
    out.append(part);
  }
  return out;
}

TEST_F(AddressLookupTest, ReadsTheAddressIntoItsParts) {
  using tavoru::engine::MunicipalityFound;
  const struct {
    const char* address;
    const char* prefecture;
    const char* municipality;  // "" when none is found
    MunicipalityFound how;
    const char* town_text;
    const char* place;
    const char* numbers;
    const char* building;
    const char* floor;
    const char* room;
    const char* rest;
  } cases[] = {
      {"東京都甲区乙3-5-2", "東京都", "東京都甲区", MunicipalityFound::written_in_full, "乙3-5-2", "東京都甲区乙",
       "chome=3 lot=5 sub=2", "", "", "", ""},
      {"甲区乙三丁目5番2号", "", "甲区", MunicipalityFound::written_in_full, "乙3丁目5番2号", "甲区乙",
       "chome=3 lot=5 sub=2", "", "", "", ""},
      {"東神楽町東三線３６", "", "上川郡東神楽町", MunicipalityFound::county_or_prefecture_left_out, "東3線36",
       "上川郡東神楽町東3線", "lot=36", "", "", "", ""},
      {"岩手県乙郡丙村大字上原第3地割イ12-4", "岩手県", "岩手県乙郡丙村", MunicipalityFound::written_in_full,
       "上原第3地割イ12-4", "岩手県乙郡丙村大字上原", "chiwari=3 letter=イ lot=12 sub=4", "", "", "", ""},
      // The building as the index names it at its town address; digits that end it are no number part.
      {"大阪府大阪市北区梅田タワー６０ 12階", "大阪府", "大阪府大阪市北区", MunicipalityFound::written_in_full,
       "梅田タワー6012階", "大阪府大阪市北区梅田タワー", "", "タワー60", "12", "", ""},
      {"東京都甲区本町5-1 本町ハイツ305号室", "東京都", "東京都甲区", MunicipalityFound::written_in_full,
       "本町5-1本町ハイツ305号室", "東京都甲区本町", "lot=5 sub=1", "本町ハイツ", "", "305", ""},
      // A fourth number has no part of the number part left: a room written without 号室.
      {"東京都甲区本町5-1-2-405", "東京都", "東京都甲区", MunicipalityFound::written_in_full, "本町5-1-2-405",
       "東京都甲区本町", "chome=5 lot=1 sub=2", "", "", "405", ""},
      {"東京都甲区本町5丁目1番2号405", "東京都", "東京都甲区", MunicipalityFound::written_in_full,
       "本町5丁目1番2号405", "東京都甲区本町", "chome=5 lot=1 sub=2", "", "", "405", ""},
      // Nothing follows 号 in the number part: a numeral after it names the building.
      {"東京都甲区本町3丁目5号 一番館", "東京都", "東京都甲区", MunicipalityFound::written_in_full,
       "本町3丁目5号一番館", "東京都甲区本町", "chome=3 sub=5", "1番館", "", "", ""},
      {"東京都甲区本町5-1 B2F", "東京都", "東京都甲区", MunicipalityFound::written_in_full, "本町5-1B2F",
       "東京都甲区本町", "lot=5 sub=1", "", "B2", "", ""},
      {"東京都無名区本町1", "東京都", "", MunicipalityFound::written_in_full, "", "東京都無名区本町", "lot=1", "",
       "", "", ""},
  };
  for (const auto& c : cases) {
    const tavoru::engine::ParsedAddress parsed = AddressLookup(*index_).read(c.address);
    EXPECT_EQ(parsed.written, c.address);
    EXPECT_EQ(parsed.prefecture, c.prefecture) << c.address;
    const bool none = *c.municipality == '\0';
    ASSERT_EQ(parsed.municipalities.size(), none ? 0u : 1u) << c.address;
    if (!none) {
      EXPECT_EQ(parsed.municipalities.front().name, c.municipality) << c.address;
      EXPECT_EQ(parsed.municipalities.front().how, c.how) << c.address;
    }
    EXPECT_EQ(parsed.town_text, c.town_text) << c.address;
    EXPECT_EQ(parsed.place, c.place) << c.address;
    EXPECT_EQ(numbers_text(parsed.numbers), c.numbers) << c.address;
    EXPECT_EQ(parsed.building.name, c.building) << c.address;
    EXPECT_EQ(parsed.building.floor, c.floor) << c.address;
    EXPECT_EQ(parsed.building.room, c.room) << c.address;
    EXPECT_EQ(parsed.rest, c.rest) << c.address;
  }
}

TEST_F(AddressLookupTest, TheTownCandidatesAreTheRowsWhoseTownBeginsTheText) {
  const auto parsed = AddressLookup(*index_).read("東京都甲区新田西5");
  std::vector<std::string> towns;
  for (const auto& town : parsed.towns) towns.emplace_back((*index_)[town.row].town_area_no_aza);
  // The catch-all row, and both towns the text begins with, in table order.
  EXPECT_EQ(towns, (std::vector<std::string>{"", "新田", "新田西"}));
}

TEST_F(AddressLookupTest, TheResultNamesItsRowsAndTheReadingThatDecided) {
  const AddressLookup lookup(*index_);
  const auto found = lookup.find(lookup.read("東京都甲区新田西5"));
  ASSERT_EQ(found.rows().size(), 1u);
  EXPECT_EQ((*index_)[found.rows().front()].zipcode, "1110052");
  EXPECT_EQ(found.reading, 0u);
  const auto several = lookup.find("静岡県丙市無名町1");
  EXPECT_EQ(several.outcome, Outcome::several);
  EXPECT_EQ(several.rows().size(), 2u);
  EXPECT_TRUE(lookup.find("東京都無名区本町1").rows().empty());
}

TEST(AddressLookupReadings, ATownNameEndingInANumeralIsDecidedByItsReading) {
  const auto index = testsupport::build_address_index({
      {"0980000", "北海道", "甲郡乙町", "以下に掲載がない場合"},
      {"0980001", "北海道", "甲郡乙町", "古豊千"},
  });
  const AddressLookup lookup(*index);
  const auto parsed = lookup.read("北海道甲郡乙町古豊千四十四番地");
  // As written, 千四十四 reads as lot 1044 of an unlisted 古豊.
  EXPECT_EQ(parsed.numbers.lot, 1044u);
  ASSERT_EQ(parsed.numeral_name_end_readings.size(), 3u);
  EXPECT_EQ(parsed.numeral_name_end_readings.front().written, "北海道甲郡乙町古豊千44番地");
  const auto result = lookup.find(parsed);
  EXPECT_EQ(result.code, "0980001");
  EXPECT_EQ(result.reading, 1u);
}

TEST_F(AddressLookupTest, ShortNameSeveralMunicipalitiesShare) {
  const struct {
    const char* address;
    const char* expected;
    AddressStep step;
  } cases[] = {
      // Only one 森町 lists the town: the lookup goes on through it.
      {"森町本町1", "0490001", AddressStep::exact_place},
      {"森町森123", "4370201", AddressStep::exact_place},
      {"森町円田2-3", "4370212", AddressStep::chome_of_block_number},
      // 本町西 begins with 本町: the longer listed town wins.
      {"森町本町西5", "4370202", AddressStep::exact_place},
      {"森町本町西北5", "4370202", AddressStep::longest_town_area},
      // Both list the town.
      {"森町中央1", "***", AddressStep::shared_municipality},
      // Neither lists it: the catch-all rows do not count.
      {"森町無名1", "---", AddressStep::municipality},
      // With the prefecture the name is one municipality's.
      {"静岡県森町中央1", "4370203", AddressStep::exact_place},
      {"北海道森町無名1", "0490000", AddressStep::municipality_catch_all},
  };
  for (const auto& c : cases) {
    const auto result = AddressLookup(*index_).find(c.address);
    EXPECT_EQ(cell(result), c.expected) << c.address;
    EXPECT_EQ(result.step, c.step) << c.address;
  }
  log_.clear();
  EXPECT_EQ(lookup("森町中央1"), "***");
  const std::vector<std::string> candidates = {
      "INFO 該当する郵便番号が複数あります： 森町中央1",
      "INFO 0490002 : 北海道茅部郡森町中央",
      "INFO 4370203 : 静岡県周智郡森町中央",
  };
  EXPECT_EQ(log_.lines(), candidates);
}

TEST_F(AddressLookupTest, WardNameSeveralCitiesShare) {
  const std::pair<const char*, const char*> cases[] = {
      // One of the wards lists the town, the Tokyo ward or another city's.
      {"北区赤羽1-2", "1150045"},
      {"北区北十条西3", "0010010"},
      {"北区梅田1-1", "5300001"},
      // Two list it.
      {"北区新川1", "***"},
      // None lists it: the Tokyo ward's catch-all is no more likely than another's.
      {"北区無名町1", "---"},
      {"東京都北区無名町1", "1140000"},
      // The ward with its city or prefecture is one ward.
      {"札幌市北区新川1", "0010003"},
      {"北海道北区新川1", "0010003"},
      {"東京都北区新川1", "1140003"},
      {"大阪府北区梅田1-1", "5300001"},
      // Written in full, the address is a building's, or a Kyoto street's with its junction forms.
      {"北区梅田1-1梅田タワー60 12階", "5306012"},
      {"中京区河原町通三条下ル藁屋町12", "6040001"},
      {"中京区藁屋町165番地", "6040001"},
  };
  for (const auto& [address, expected] : cases) EXPECT_EQ(lookup(address), expected) << address;
  // A Kyoto ward's catch-all is noted once, by the street step, as for the ward written with its city.
  log_.clear();
  EXPECT_EQ(lookup("中京区寺町通区役所前1"), "6040000");
  const std::vector<std::string> kyoto_catch_all = {
      "INFO 「町域」に該当がない住所の郵便番号です： 中京区寺町通区役所前1",
  };
  EXPECT_EQ(log_.lines(), kyoto_catch_all);
  log_.clear();
  EXPECT_EQ(lookup("北区新川1"), "***");
  const std::vector<std::string> candidates = {
      "INFO 該当する郵便番号が複数あります： 北区新川1",
      "INFO 1140003 : 東京都北区新川",
      "INFO 0010003 : 北海道札幌市北区新川",
  };
  EXPECT_EQ(log_.lines(), candidates);
}

TEST_F(AddressLookupTest, LotNumberInATownWithChome) {
  const std::pair<const char*, const char*> cases[] = {
      // 番地 after the number, or 大字 written: a lot, so the rows besides the chome decide.
      {"岩手県乙郡丙村前田6番地28", "2220011"},
      {"岩手県乙郡丙村前田6番地", "2220011"},
      {"岩手県乙郡丙村大字前田6-28", "2220011"},
      {"岩手県乙郡丙村大字前田6番28号", "2220011"},
      {"岩手県乙郡丙村大山六番地二十八", "2220021"},
      {"岩手県乙郡丙村五番町2番地5", "2220031"},
      // Chome rows that list no numbers: no chome beyond 30.
      {"岩手県乙郡丙村大山72-10", "2220021"},
      // Two numbers without 大字 read as the chome or as a lot of the 大字: the address does not
      // decide; three numbers are a chome's.
      {"岩手県乙郡丙村前田6-28", "***"},
      {"岩手県乙郡丙村前田18-37", "***"},
      {"岩手県乙郡丙村前田", "***"},
      {"岩手県乙郡丙村大字前田", "2220011"},
      {"岩手県乙郡丙村前田45-3", "2220011"},
      {"岩手県乙郡丙村前田九番", "2220011"},
      // Traps: block numbers and a written chome still find the chome, in a town named with 番 too.
      {"岩手県乙郡丙村前田1-2-3", "2220012"},
      {"岩手県乙郡丙村前田3丁目5", "2220012"},
      {"岩手県乙郡丙村大山3丁目5番地2", "2220022"},
      {"岩手県乙郡丙村五番町2-5-1", "2220033"},
      {"岩手県乙郡丙村五番町二丁目5番地", "2220033"},
      // A town of chome rows alone: 番地 marks nothing there.
      {"岩手県乙郡丙村中野2番地5", "2220042"},
      // One chome row answers for its own chome only.
      {"岩手県乙郡丙村本郷16-33", "2220052"},
      {"岩手県乙郡丙村本郷2-5", "2220052"},
      {"岩手県乙郡丙村本郷1-3-3", "2220051"},
  };
  for (const auto& [address, expected] : cases) EXPECT_EQ(lookup(address), expected) << address;
}

TEST_F(AddressLookupTest, BuildingFloors) {
  const std::pair<const char*, const char*> cases[] = {
      {"大阪府大阪市北区梅田1-1梅田タワー60 12階", "5306012"},
      {"大阪市北区梅田1-1梅田タワー６０　１２Ｆ", "5306012"},
      // The name's own digits never join the floor.
      {"大阪市北区梅田タワー60 1階", "5306001"},
      {"大阪市北区梅田1-1梅田タワー60", "5306090"},
      {"大阪市北区梅田1-1梅田タワー60 地下1階", "5306090"},
      {"大阪市北区梅田1-1梅田タワー60 地階", "5306090"},
      // Floors below ground are published as one row, however written.
      {"大阪市北区梅田1-1梅田タワー60 B1F", "5306090"},
      {"大阪市北区梅田1-1梅田タワー60Ｂ２", "5306090"},
      {"大阪市北区梅田1-1梅田タワー60 B1階", "5306090"},
      {"大阪市北区梅田1-1梅田タワー60 12f", "5306012"},
      // A name that ends in B: its B is no basement.
      {"大阪市北区梅田1-1梅田タワーＢ７Ｆ", "5307007"},
      {"大阪市北区梅田1-1梅田タワーB B1F", "5307090"},
      {"大阪市北区梅田1-1梅田タワー60 99階", "5306090"},
      // Both buildings' 5th floors are candidates: the shorter town area wins.
      {"大阪市北区梅田1-1梅田タワー60別館5階", "5306005"},
      // The building name without its address is no building match.
      {"梅田タワー60 12階", "---"},
  };
  for (const auto& [address, expected] : cases) EXPECT_EQ(lookup(address), expected) << address;
}

TEST_F(AddressLookupTest, ListedTownWrittenDifferently) {
  const std::pair<const char*, const char*> cases[] = {
      {"兵庫県庚市高田5", "6660001"},          // a variant character
      {"兵庫県庚市9番丁5", "6660002"},         // digits for the name's numeral
      {"兵庫県庚市木之本石道123", "6660003"},  // the 町 of a former town left out
      {"兵庫県庚市坂町1-2", "6660004"},        // the end of the name written alone
      {"兵庫県庚市横町1", "***"},              // two names end so: the address does not decide
      // A listed town and an unlisted 字, or a longer town with 町 left out: the address does
      // not decide.
      {"兵庫県庚市阿弥陀魚橋5", "***"},
      {"兵庫県庚市阿弥陀魚橋", "***"},
      // Traps: an unlisted town keeps the catch-all row; a listed town followed by a name
      // no town fits is that town; with 町 written, the longer town.
      {"兵庫県庚市無名町1", "6660000"},
      // A name one kanji from two listed towns (富田, 髙田) may be a slip of either: "***".
      {"兵庫県庚市本田1", "***"},
      {"兵庫県庚市阿弥陀北山5", "6660007"},
      {"兵庫県庚市阿弥陀町魚橋5", "6660008"},
      // A variant character right after a shorter listed town leads to the longer one.
      {"兵庫県庚市磯鶏石﨑38番地", "6660012"},
      {"兵庫県庚市磯鶏38番地", "6660011"},
      {"兵庫県庚市磯鶏嶋田5", "6660011"},
      // The variant inside the listed name, or its other form written.
      {"兵庫県庚市門前町舘分2609番地18", "6660016"},
      {"兵庫県庚市門前町舘2609", "6660015"},
      {"兵庫県庚市室生向淵1184", "6660018"},
      // Digits for a name's numeral are no house number to add 町 before.
      {"兵庫県庚市山田3番町51", "6660020"},
      {"兵庫県庚市山田51", "6660019"},
      // The name written with variants alone before the name with 町 left out.
      {"兵庫県庚市冨田82-32", "6660013"},
      {"兵庫県庚市冨田町82", "6660014"},
      // With 町 left out, the name that leaves out fewest, and only 町, is the closer writing.
      {"兵庫県庚市角館川原933番地", "6660021"},
      {"兵庫県庚市角館川原町2047", "6660022"},
      // Variant characters alone before 町 added: 富任 is 冨任; written with 町, 富任町.
      {"兵庫県庚市富任121番地", "6660023"},
      {"兵庫県庚市富任町121番地", "6660024"},
      // Digits for a numeral after a shorter listed town: the longer town; none listed, the shorter.
      {"兵庫県庚市四方1番町2196", "6660026"},
      {"兵庫県庚市四方2196", "6660025"},
      {"兵庫県庚市四方3番町5", "6660025"},
  };
  for (const auto& [address, expected] : cases) EXPECT_EQ(lookup(address), expected) << address;
  EXPECT_EQ(AddressLookup(*index_).find("兵庫県庚市高田5").step, AddressStep::town_written_differently);
}

TEST_F(AddressLookupTest, KyotoStreets) {
  const std::pair<const char*, const char*> cases[] = {
      {"京都市中京区河原町通三条下ル藁屋町12", "6040001"},
      {"京都府京都市中京区河原町通三条下がる藁屋町12", "6040001"},
      {"京都市中京区本町2丁目5", "6040004"},
      // The longer name ending the address wins over 竹屋町.
      {"京都市中京区御幸町通竹屋町下る松本町3", "6040002"},
      // The town written without its street: the rows ending with it decide.
      {"京都市中京区藁屋町165番地", "6040001"},
      {"京都市中京区松本町165番地", "***"},
      // Two rows of one name: ambiguous even with one code.
      {"京都市中京区寺町通三条下る東町5", "***"},
      // A second 区 after the ward selects no ward rows: the catch-all code stays.
      {"京都市中京区寺町通区役所前1", "6040000"},
      // 町通 inside a listed town's name is no street, also before an unlisted 字.
      {"京都府京都市中京区深草町通町字萩蓮54番地", "6040007"},
      {"京都市中京区深草町通町54", "6040007"},
  };
  for (const auto& [address, expected] : cases) EXPECT_EQ(lookup(address), expected) << address;
}

TEST_F(AddressLookupTest, LogLinesOfAmbiguousAndMissingResults) {
  EXPECT_EQ(lookup("静岡県丙市無名町1"), "***");
  const std::vector<std::string> ambiguous = {
      "INFO 該当する郵便番号が複数あります： 静岡県丙市無名町1",
      "INFO 4440000 : 静岡県丙市",
      "INFO 4440009 : 静岡県丙市",
  };
  EXPECT_EQ(log_.lines(), ambiguous);
  log_.clear();
  // The rows of both readings, in table order.
  EXPECT_EQ(lookup("兵庫県庚市阿弥陀魚橋5"), "***");
  const std::vector<std::string> two_readings = {
      "INFO 該当する郵便番号が複数あります： 兵庫県庚市阿弥陀魚橋5",
      "INFO 6660007 : 兵庫県庚市阿弥陀",
      "INFO 6660008 : 兵庫県庚市阿弥陀町魚橋",
  };
  EXPECT_EQ(log_.lines(), two_readings);
  log_.clear();
  EXPECT_EQ(lookup("岩手県乙郡丙村前田18-37"), "***");
  const std::vector<std::string> lot_or_chome = {
      "INFO 該当する郵便番号が複数あります： 岩手県乙郡丙村前田18-37",
      "INFO 2220011 : 岩手県乙郡丙村前田",
      "INFO 2220012 : 岩手県乙郡丙村前田丁目",
  };
  EXPECT_EQ(log_.lines(), lot_or_chome);
  log_.clear();
  EXPECT_EQ(lookup("東京都無名区　本町1"), "---");
  EXPECT_EQ(log_.lines(), std::vector<std::string>{"INFO 該当する郵便番号が見つかりませんでした： 東京都無名区　本町1"});
  log_.clear();
  EXPECT_EQ(lookup(""), "---");
  EXPECT_EQ(log_.lines(), std::vector<std::string>{"INFO 該当する郵便番号が見つかりませんでした： "});
  log_.clear();
  EXPECT_EQ(lookup("東京都甲区無名町1"), "1110000");
  const std::vector<std::string> catch_all = {
      "INFO 「町域」に該当がない住所の郵便番号です： 東京都甲区無名町1",
      "INFO 1110000 : 東京都甲区",
  };
  EXPECT_EQ(log_.lines(), catch_all);
  log_.clear();
  EXPECT_EQ(lookup("東京都甲区本町5-1"), "1110001");
  EXPECT_TRUE(log_.lines().empty()) << "a found code logs nothing";
}

TEST_F(AddressLookupTest, TheDecidingStep) {
  const std::pair<const char*, AddressStep> cases[] = {
      {"東京都甲区本町5-1", AddressStep::exact_place},
      {"東京都甲区乙3-5-2", AddressStep::chome_of_block_number},
      {"東京都甲区丁500-3", AddressStep::house_number_range},
      {"東京都甲区戊150", AddressStep::house_number_range},
      {"東京都甲区新田西北5", AddressStep::longest_town_area},
      {"岩手県乙郡丙村大字上原北5", AddressStep::oaza},
      {"東京都甲区無名町1", AddressStep::municipality_catch_all},
      {"東京都無名区本町1", AddressStep::municipality},
      {"大阪市北区梅田1-1梅田タワー60 12階", AddressStep::building},
      {"京都市中京区藁屋町165番地", AddressStep::kyoto_street},
  };
  for (const auto& [address, step] : cases) EXPECT_EQ(AddressLookup(*index_).find(address).step, step) << address;
}

TEST_F(AddressLookupTest, ThreadsShareOneIndex) {
  const std::vector<std::string> addresses = {
      "東京都甲区乙3-5-2", "静岡県丙市無名町1", "大阪市北区梅田1-1梅田タワー60 12階", "京都市中京区松本町165番地",
      "北海道東神楽町東3線36番13号", "東京都甲区己150", "東京都無名区本町1", "岩手県乙郡丙村大字上原5",
  };
  const AddressLookup lookup(*index_);
  std::vector<std::string> expected;
  for (const auto& a : addresses) expected.push_back(cell(lookup.find(a)));
  std::vector<std::vector<std::string>> answers(4);
  std::vector<std::thread> threads;
  for (auto& out : answers) {
    threads.emplace_back([&] {
      for (int round = 0; round < 50; ++round) {
        out.clear();
        for (const auto& a : addresses) out.push_back(cell(lookup.find(a)));
      }
    });
  }
  for (auto& t : threads) t.join();
  for (const auto& out : answers) EXPECT_EQ(out, expected);
}

TEST(AddressLookupKoaza, PrefixesAndNumbers) {
  // Rows Y, Y東 and 立原3 of one town area; koaza that begin alike; a koaza
  // written with ノ beside the town's own row; a town whose name is another's
  // name and the start of one of its koaza.
  const auto index = testsupport::build_address_index({
      {"8880001", "沖縄県", "丁村", "辺土名（Ｙ）"},
      {"8880002", "沖縄県", "丁村", "辺土名（Ｙ東）"},
      {"8880003", "沖縄県", "丁村", "辺土名（立原３）"},
      {"8880003", "沖縄県", "丁村", "辺土名（立原４）"},
      {"8880011", "沖縄県", "丁村", "大脇（大脇）"},
      {"8880012", "沖縄県", "丁村", "大脇（大脇ノ谷）"},
      {"8880013", "沖縄県", "丁村", "脇町（段、段名）"},
      {"8880014", "沖縄県", "丁村", "脇町（中段）"},
      {"8880015", "沖縄県", "丁村", "脇町中段"},
      {"8880020", "沖縄県", "丁村", "太田"},
      {"8880021", "沖縄県", "丁村", "太田（辰ノ口）"},
      {"8880022", "沖縄県", "丁村", "太田（中村）"},
      {"8880031", "沖縄県", "丁村", "生野屋（西村）"},
      {"8880031", "沖縄県", "丁村", "生野屋（時宗）"},
      {"8880032", "沖縄県", "丁村", "生野屋西"},
      {"8880041", "沖縄県", "丁村", "下地町（若宮）"},
      {"8880042", "沖縄県", "丁村", "下地町（丁目）"},
      {"8880043", "沖縄県", "丁村", "下地町（その他）"},
  });
  const struct {
    const char* address;
    const char* expected;
    AddressStep step;
  } cases[] = {
      // The koaza that begins the rest, once the place matches no row.
      // 立原４ is read as lot 4 of the koaza 立原 (the remark's numbers).
      {"沖縄県丁村辺土名字立原4番5", "8880003", AddressStep::house_number_range},
      // The longest koaza the text begins with, as with towns.
      {"沖縄県丁村辺土名Y東南5", "8880002", AddressStep::koaza},
      // Koaza 立原3 is no prefix of 立原39.
      {"沖縄県丁村辺土名字立原39番", "***", AddressStep::without_koaza},
      // An unlisted 字 after a listed koaza.
      {"沖縄県丁村大脇大脇ノ谷字蓮池978番地", "8880012", AddressStep::koaza},
      {"沖縄県丁村大脇大脇字蓮池978番地", "8880011", AddressStep::koaza},
      {"沖縄県丁村脇町段名字燕75-30", "8880013", AddressStep::koaza},
      {"沖縄県丁村太田辰ノ口字石田247番地32", "8880021", AddressStep::koaza},
      {"沖縄県丁村生野屋西村字柊38-18", "8880031", AddressStep::koaza},
      // A town and its koaza that spell just as much as another town: the address does not decide.
      {"沖縄県丁村脇町中段字燕5番地", "***", AddressStep::koaza},
      // Block numbers after a listed koaza are its lot, not a chome.
      {"沖縄県丁村下地町若宮字萩燕3-32", "8880041", AddressStep::koaza},
      {"沖縄県丁村下地町3-32", "8880042", AddressStep::chome_of_block_number},
      // Traps: a lot number or an unlisted 字 after a listed town keeps that town.
      {"沖縄県丁村太田字石田247番地32", "8880020", AddressStep::without_koaza},
      {"沖縄県丁村生野屋西字柊38-18", "8880032", AddressStep::longest_town_area},
      {"沖縄県丁村生野屋西12", "8880032", AddressStep::exact_place},
  };
  for (const auto& c : cases) {
    const auto result = AddressLookup(*index).find(c.address);
    EXPECT_EQ(cell(result), c.expected) << c.address;
    EXPECT_EQ(result.step, c.step) << c.address;
  }
}

TEST(AddressLookupChome, TownNamedOnAfterItsChome) {
  // Towns whose names hold a chome and go on, beside the chome's own row.
  const auto index = testsupport::build_address_index({
      {"9480073", "新潟県", "丙市", "稲荷町（３丁目本通り）"},
      {"9480073", "新潟県", "丙市", "稲荷町二丁目"},
      {"9480091", "新潟県", "丙市", "稲荷町三丁目"},
      {"9480092", "新潟県", "丙市", "稲荷町三丁目北"},
      {"9480093", "新潟県", "丙市", "稲荷町三丁目南"},
  });
  const std::pair<const char*, const char*> cases[] = {
      {"新潟県丙市稲荷町三丁目南800", "9480093"},
      {"新潟県丙市稲荷町3丁目南千六百九十七番地", "9480093"},
      {"新潟県丙市稲荷町三丁目北字椿翠52番地29", "9480092"},
      {"新潟県丙市稲荷町三丁目本通り55番地", "9480073"},
      // Traps: the chome alone, or followed by a name no row lists, is the chome's row.
      {"新潟県丙市稲荷町三丁目5", "9480091"},
      {"新潟県丙市稲荷町三丁目", "9480091"},
      {"新潟県丙市稲荷町三丁目西8", "9480091"},
      {"新潟県丙市稲荷町二丁目4", "9480073"},
  };
  for (const auto& [address, expected] : cases) {
    EXPECT_EQ(cell(AddressLookup(*index).find(address)), expected) << address;
  }
}

TEST(AddressLookupNumerals, TownNameEndingInANumeralBeforeAKanjiLot) {
  const auto index = testsupport::build_address_index({
      {"6830000", "鳥取県", "丙市", "以下に掲載がない場合"},
      {"6893537", "鳥取県", "丙市", "古豊千"},
      {"7202108", "鳥取県", "丙市", "新十九"},
      {"1000001", "鳥取県", "丙市", "千代田"},
      {"1000002", "鳥取県", "丙市", "新田"},
  });
  const std::pair<const char*, const char*> cases[] = {
      {"鳥取県丙市古豊千四十四番地十四", "6893537"},
      {"鳥取県丙市新十九千三百六十番地五", "7202108"},
      {"鳥取県丙市新十九三百六十番地五", "7202108"},
      // Traps: a listed town read as written keeps its lot's 千, and an unlisted town keeps the catch-all.
      {"鳥取県丙市千代田千二百番地", "1000001"},
      {"鳥取県丙市新田千二百番地", "1000002"},
      {"鳥取県丙市無名千二百番地", "6830000"},
  };
  for (const auto& [address, expected] : cases) {
    EXPECT_EQ(cell(AddressLookup(*index).find(address)), expected) << address;
  }
}

TEST(AddressLookupNo, TownWrittenWithoutNoBesideATownOfThatName) {
  const auto index = testsupport::build_address_index({
      {"3550000", "埼玉県", "丙町", "以下に掲載がない場合"},
      {"3550813", "埼玉県", "丙町", "月輪"},
      {"3550815", "埼玉県", "丙町", "月の輪"},
      {"3550821", "埼玉県", "丙町", "木ノ谷"},
      {"3550831", "埼玉県", "丙町", "大野（下ノ沢）"},
      {"3550832", "埼玉県", "丙町", "大野（下沢）"},
      {"3550833", "埼玉県", "丙町", "大野（上ノ沢）"},
  });
  const std::pair<const char*, const char*> cases[] = {
      // Written without の, the name of a town or koaza listed as such is that row's.
      {"埼玉県丙町月輪9-9", "3550813"},
      {"埼玉県丙町月の輪9-9", "3550815"},
      {"埼玉県丙町月ノ輪9", "3550815"},
      {"埼玉県丙町大野下沢5", "3550832"},
      {"埼玉県丙町大野下ノ沢5", "3550831"},
      // Traps: with no namesake listed, the name without の still finds its row.
      {"埼玉県丙町木谷93番地", "3550821"},
      {"埼玉県丙町大野上沢5", "3550833"},
  };
  for (const auto& [address, expected] : cases) {
    EXPECT_EQ(cell(AddressLookup(*index).find(address)), expected) << address;
  }
}

TEST(RemoveNumberFromKyotoAddress, TheTableOfForms) {
  struct Case {
    const char* t;
    const char* kept;
    const char* dropped;
  } cases[] = {
      {"A通4条下るB町620", "A通4条下るB町", "A通4条下るB町"},
      {"A通2条上る3条下るB町5", "A通2条上る3条下るB町", "A通2条上る3条下るB町"},
      {"B町4丁目12", "B町4丁目", "B町"},
      {"B町4丁目", "B町4丁目", "B町4丁目"},
      {"A通4条下る4丁目B町123", "A通4条下る4丁目B町", "A通4条下る"},
      {"A通1丁目2筋目上る8", "A通1丁目2筋目上る", "A通1丁目2筋目上る"},
      {"B町3筋目10", "B町3筋目", "B町3筋目"},
      {"B町15", "B町", "B町"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tavoru::engine::remove_number_from_kyoto_town(c.t, true), c.kept) << c.t;
    EXPECT_EQ(tavoru::engine::remove_number_from_kyoto_town(c.t, false), c.dropped) << c.t;
  }
}

}  // namespace

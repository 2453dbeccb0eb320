// Address → postal code lookups on the real snapshot: one real address for each
// path a lookup can end on.
#include <gtest/gtest.h>

#include "support/real_data.h"
#include "support/test_support.h"
#include "tavoru_engine/address/address_build.h"
#include "tavoru_engine/address/address_lookup.h"

namespace {

// Builds one address index from the real postal data for the whole suite and shares it, with one
// captured log, among all tests; every helper is static so lookup needs no fixture instance.
class AddressLookupOnRealData : public ::testing::Test {
 protected:
  // Runs before any test, so index_ is set whenever lookup or read dereferences it.
  static void SetUpTestSuite() { index_ = tavoru::engine::build_address_index(testsupport::real_postal_lines()); }
  // The lookup's cell text; its log lines go to log_.
  static std::string lookup(const std::string& address) {
    // Each call builds a fresh AddressLookup over the shared index and logs through
    // log_address_lookup with that same result, so the log lines describe exactly the answer
    // returned.
    const auto result = tavoru::engine::AddressLookup(*index_).find(address);
    // log_ is static and only grows: a test that compares log lines clears it first and looks up
    // one address before comparing.
    tavoru::engine::log_address_lookup(log_.logger(), *index_, address, result);
    // Turns the outcome into the cell text the tables expect: --- when nothing matched, *** when
    // several codes did, otherwise the single code, e.g. 1000001.
    if (result.outcome == tavoru::engine::Outcome::not_found) return "---";
    if (result.outcome == tavoru::engine::Outcome::several) return "***";
    return result.code;
  }
  // One case of a table: what the row shows, the address, the expected cell text.
  struct CodeCase {
    // Description of the case, shown only when the comparison fails.
    const char* path;
    // The address as a user writes it, full-width forms and all.
    const char* address;
    // Expected cell text: a code, *** for several or --- for none.
    const char* zipcode;
  };
  // EXPECT_EQ does not end the test, so every case of the list is looked up and each mismatch is
  // reported with its description and address.
  static void expect_codes(std::initializer_list<CodeCase> cases) {
    for (const CodeCase& c : cases) EXPECT_EQ(lookup(c.address), c.zipcode) << c.path << ": " << c.address;
  }
  // Static so the static lookup can write to it; inline static members need no out-of-class
  // definition.
  static inline testsupport::CapturedLog log_;
  // Pointer to a const index: tests only read it.
  static inline std::shared_ptr<const tavoru::engine::AddressIndex> index_;
};

TEST_F(AddressLookupOnRealData, OneRealAddressPerPath) {
  // The written postal code never decides: 〒100-0001 and a different 100-0005 before the same
  // address both give 1000001. Ranges are probed on both sides, as 常盤100 inside the lot range
  // gives 0050865 and 常盤200 outside gives 0050863. Building floors pick their own code, 12階 giving
  // 1706012 and no floor 1706090. Shared names give *** when two municipalities list the town and
  // --- when none does.
  expect_codes({
      {"exact match", "東京都千代田区千代田1-1", "1000001"},
      {"exact match, full-width, no prefecture", "千代田区千代田１－１", "1000001"},
      {"the postal code written before the address", "〒100-0001 東京都千代田区千代田1-1", "1000001"},
      {"another code written before it: the address decides", "１００－０００５　千代田区千代田１－１", "1000001"},
      {"町 toggle", "北海道苫小牧市あけぼの3丁目5", "0530056"},
      {"chome as a bare number", "北海道苫小牧市あけぼの町3-5-2", "0530056"},
      {"chome range row", "北海道札幌市中央区大通西25-1", "0640820"},
      {"chome in kanji", "北海道札幌市中央区大通西十丁目", "0600042"},
      {"catch-all row", "北海道札幌市中央区存在しない町1-1", "0600000"},
      {"lot-number range", "北海道札幌市南区常盤100", "0050865"},
      {"lot number outside the range", "北海道札幌市南区常盤200", "0050863"},
      {"open-ended 以降", "佐賀県神埼市神埼町鶴3500", "8420007"},
      {"open-ended 以上", "宮城県気仙沼市唐桑町西舞根250", "9880927"},
      {"below the open-ended bound", "宮城県気仙沼市唐桑町西舞根150", "9880527"},
      {"大字", "東京都日野市大字豊田123", "1910051"},
      {"koaza", "青森県八戸市櫛引土橋東5", "0310007"},
      {"no koaza matched", "青森県八戸市櫛引無名5", "0391107"},
      {"building floor", "東京都豊島区東池袋3-1-1サンシャイン60 12階", "1706012"},
      {"building floor written F", "東京都豊島区東池袋３丁目１−１サンシャイン６０　５０Ｆ", "1706050"},
      {"building without floor", "東京都豊島区東池袋3-1-1サンシャイン60", "1706090"},
      {"building written with ビル for its ビルディング", "東京都千代田区丸の内2-4-1 丸の内ビル 10階", "1006310"},
      {"ビル for ビルディング, the longer name of two", "東京都千代田区丸の内1-5-1 新丸の内ビル 10階", "1006510"},
      {"ビル for ビルディング right after 号", "東京都千代田区丸の内1丁目5番1号新丸の内ビル10階", "1006510"},
      {"ビル for ビルディング inside another name is no such building", "東京都千代田区丸の内3-3-1 新東京ビル 5階",
       "1000005"},
      {"building in a town without 次のビルを除く", "東京都港区海岸1-1東京ポートシティ竹芝オフィスタワー 8階", "1057508"},
      {"building published from the 7th floor",
       "東京都渋谷区桜丘町1-1渋谷サクラステージＳＨＩＢＵＹＡサイドＳＨＩＢＵＹＡタワー10階", "1506210"},
      {"Kyoto street", "京都府京都市中京区蛸薬師通麸屋町西入油屋町123", "6048063"},
      {"Kyoto 町通", "京都市中京区河原町通御池下る下丸屋町1", "6048006"},
      {"Kyoto town without its street, several codes", "京都市中京区油屋町123", "***"},
      {"county left out", "北海道東神楽町東3線36番13号", "0711563"},
      {"a shared name, only one of its municipalities lists the town", "朝日町大滝1304", "9901431"},
      {"a shared name, two of its municipalities list the town", "池田町池田123", "***"},
      {"a shared name, none of its municipalities lists the town", "朝日町霞台1", "---"},
      {"a ward name several cities share, only one lists the town", "北区梅田1-1", "5300001"},
      {"a ward name several cities share, two list the town", "中央区明石町8-1", "***"},
      {"a ward name alone, the Tokyo ward lists the town", "中央区銀座4-6-16", "1040061"},
      {"線 in kanji", "北海道上川郡東神楽町東三線36", "0711563"},
      {"sub-numbers written with U+2212", "長野県須坂市仁礼3153-50", "3862211"},
      {"name-final ケ", "岡山県久米郡久米南町上二ケ123", "7093615"},
      {"name-final ノ", "福井県丹生郡越前町米ノ5", "9160426"},
      {"a town named 一円", "滋賀県犬上郡多賀町一円12", "5220317"},
      {"kanji lot before a bare 番", "北海道札幌市南区常盤九十三番三十三号", "0050865"},
      {"kanji lot with 千 and 百", "千葉県いすみ市岬町和泉四千六百十三番地", "2994611"},
      {"a town name ending in 千 before a kanji lot", "鳥取県米子市古豊千四十四番地十四", "6893537"},
      {"a town name ending in numerals before a kanji lot with 千", "広島県福山市神辺町新十九千三百六十番地五", "7202108"},
      {"a town named with 番 and a numeral", "東京都千代田区一番町十番地", "1020082"},
      {"a town named with 番 and a numeral, its lot in kanji", "宮城県仙台市青葉区一番町二丁目三番", "9800811"},
      {"the end of a listed name", "東京都新宿区坂町１－２", "1600002"},
      {"町 of a former town left out", "滋賀県長浜市木之本石道１２３", "5290412"},
      {"digits for a name's numeral", "和歌山県和歌山市9番丁5", "6408155"},
      {"a variant character", "京都府宇治市菟道森本8−10", "6110013"},
      {"a variant character after a shorter listed town", "岩手県宮古市磯鶏石﨑38番地", "0270022"},
      {"a variant character, 町 not left out", "青森県弘前市冨田82-32", "0368186"},
      {"a variant character inside a listed name", "石川県輪島市門前町舘分2609番地18", "9272333"},
      {"digits for a numeral, beside a town with 町", "愛知県豊橋市山田3番町51", "4418103"},
      {"a row of listed lots", "北海道夕張郡由仁町西三川十七番", "0691214"},
      {"a lot not listed", "北海道夕張郡由仁町西三川18", "0691135"},
      {"a row of one lot", "北海道川上郡標茶町多和120-16", "0883141"},
      {"a lot marked by 番地 beside chome rows", "福岡県北九州市八幡東区大字前田6番地28", "8050058"},
      {"a lot marked by 大字 beside chome rows", "大分県日田市大字田島20—27", "8770023"},
      {"a chome beside 大字 rows", "福岡県北九州市八幡東区前田1-2-3", "8050069"},
      {"an unlisted 字 after a koaza written with ノ", "富山県高岡市太田辰ノ口字石田247番地32", "9330134"},
      {"a town and its koaza longer than another town", "山口県下松市生野屋西村字柊38―18", "7440031"},
      {"block numbers beside one chome row and the rest", "兵庫県小野市本町16‒33", "6751372"},
      {"a town named on after its chome", "新潟県十日町市稲荷町三丁目南800", "9480093"},
      {"a name without の listed beside the name with の", "埼玉県比企郡滑川町月輪９−９", "3550813"},
      {"町 left out, the closest writing", "秋田県仙北市角館川原町2047", "0140333"},
      {"町 left out before a lot letter", "小松市串ヌ10", "9230965"},
      {"町 left out inside a name, before a lot letter", "白山市河内内尾ロ97", "9202318"},
      {"町 left out before a lot letter and block numbers", "白山市三ツ屋野ト3-7", "9202345"},
      {"a listed town before its lot letter", "小松市串町ヌ10", "9230965"},
      {"a town and its koaza spelling as much as another town", "徳島県美馬市脇町上ノ原字榊雫943番地", "***"},
      {"町通 inside a Kyoto town's name", "京都府京都市伏見区深草町通町字萩蓮54番地", "6120023"},
      {"a lot or a chome, 大字 not written", "東京都日野市豊田18－37", "***"},
      {"a town of 大字 and chome rows written alone", "福岡県北九州市八幡東区前田", "***"},
      {"a lot beyond every chome, 大字 not written", "福岡県北九州市八幡東区前田45-3", "8050058"},
      {"a listed town and an unlisted 字, or a longer town with 町 left out", "静岡県浜松市天竜区佐久間大井11-17", "***"},
      {"a chome town and a 字, or a town with 町 left out", "佐賀県佐賀市鍋島鍋島2634番地20", "***"},
      {"the longer town with its 町 written", "静岡県浜松市天竜区佐久間町大井11-17", "4313902"},
      {"a listed town's name as written", "福島県郡山市安積荒井43-4", "9630117"},
      {"unknown municipality", "東京都存在しない区1-1", "---"},
  });
}

// A several outcome must log each candidate, not only the heading.
TEST_F(AddressLookupOnRealData, KyotoTownWithoutStreetLogsEveryCandidate) {
  log_.clear();
  // A Kyoto town written without the street it is listed under cannot be told apart, so the answer
  // is several.
  EXPECT_EQ(lookup("京都市中京区松本町165番地"), "***");
  const auto lines = log_.lines();
  ASSERT_FALSE(lines.empty());
  // The first line reports that several codes match (該当する郵便番号が複数あります) and repeats the address as
  // written.
  EXPECT_EQ(lines.front(), "INFO 該当する郵便番号が複数あります： 京都市中京区松本町165番地");
  // Nine lines in all: that heading and eight more, so each candidate row gets its own line.
  EXPECT_EQ(lines.size(), 9u);
}

// A municipality named otherwise than the records name it: the town written
// after it is looked for in the municipalities it stands for now.
TEST_F(AddressLookupOnRealData, MunicipalityNamedOtherwise) {
  // 浜松市東区 is read as every current ward of the city, and 半田山 is found in one of them, giving
  // 4313125. Where two wards list the town, as 三橋 in さいたま市, the result is ***. 日出町 and 日の出町 show
  // each ward keeping its own writing: 4200837 and 4240922.
  expect_codes({
      {"a ward of before the 2024 reorganisation", "静岡県浜松市東区半田山1-20-1", "4313125"},
      {"a designated city without its ward", "岡山市表町1-1", "7000822"},
      {"a designated city without 市", "横浜鶴見区朝日町1-1", "2300033"},
      {"a town two wards of the city list", "さいたま市三橋1-1", "***"},
      // 清水区 lists 日の出町, which the index keeps without its の too.
      {"a town one ward lists as written, another without its の", "静岡県静岡市日出町48", "4200837"},
      {"the other ward's town with its の", "静岡県静岡市日の出町48", "4240922"},
      {"a town no ward of the city lists", "浜松市東区存在しない町1", "---"},
      // Kyoto lists some towns only after their streets: such a ward lists the town as written too.
      {"a Kyoto town one ward lists alone and another after its streets", "京都市柏屋町228", "***"},
      {"the same with the ward that lists it alone", "京都市中京区柏屋町228", "6048014"},
      {"a Kyoto town one ward lists after its street, written with that street", "京都市万寿寺通柳馬場西入柏屋町1",
       "6008066"},
      {"a merged town, its name kept as a town without 町", "千葉県香取郡小見川町小見川123", "2890313"},
      {"a merged town written without its county", "小見川町小見川123", "2890313"},
      {"a merged town whose name the new municipality keeps in its towns", "富山県八尾町西町1276番地3", "9392355"},
      {"a merged town whose name has 郡 inside", "小郡町緑町63番地21", "7540013"},
      {"a merged city, its name kept without 市", "鹿児島県国分市姫城57番地", "8994354"},
      {"a merged city, its name kept as a ward", "原町市区本町2097-6", "9750008"},
      // A city of wards: the ward whose town keeps the old name, not the others' towns of that end.
      {"a merged city's town, kept with its name in one ward of several", "新潟県白根市東町2489", "9501222"},
      {"a merged town's town, the same", "亀田町東町7", "9500124"},
      {"the name kept, where another ward lists the town alone", "岡山県赤磐郡瀬戸町下629番地", "7090856"},
      {"a town no other ward lists", "新潟県白根市日の出町88-28", "9501223"},
      // Two prefectures had the name: kept in one (郡上市白鳥町白鳥), alone in the other (東かがわ市白鳥).
      {"a merged town's name two prefectures had", "白鳥町白鳥600", "***"},
      {"a merged town, a listed town and a name or the stem and a listed town", "黒瀬町楢原東1796", "7392628"},
      {"a merged town whose change row writes its prefecture again", "栃木県下都賀郡岩舟町上岡124番地", "3294313"},
      {"a merged village of a county whose name begins with 郡", "郡上郡和良村土京50番地", "5014518"},
      // Two prefectures had the name: the town as written in one, only with 町 left out in the other.
      {"a merged town's name two prefectures had, the town listed as written in one", "高島町高島1番地21",
       "5201141"},
      {"the other prefecture's town of that name", "長崎県高島町1", "8511315"},
      {"a merged village and the row of a lot and its koaza", "山梨県大泉村西井出８２４０−１美森98番地26", "4070311"},
      {"the same with its prefecture", "香川県白鳥町白鳥600", "7692705"},
  });
}

// The reader records the municipalities such a name stands for, and how it was named.
TEST_F(AddressLookupOnRealData, ReadsHowTheMunicipalityWasNamed) {
  using tavoru::engine::MunicipalityFound;
  // One case for read: the address and what the parsed municipalities must show.
  struct Case {
    // Text given to read, not to find.
    const char* address;
    // How each municipality in the result must have been found; one value per case covers all
    // candidates.
    MunicipalityFound how;
    const char* municipalities;  // the candidates' names, joined by " "
  } cases[] = {
      {"東京都千代田区千代田1-1", MunicipalityFound::written_in_full, "東京都千代田区"},
      {"千葉県香取郡小見川町小見川123", MunicipalityFound::former_name, "千葉県香取市"},
      {"小見川町小見川123", MunicipalityFound::former_name, "香取市"},
      {"岡山市表町1-1", MunicipalityFound::ward_left_out, "岡山市北区 岡山市中区 岡山市東区 岡山市南区"},
      // A ward of before the 2024 reorganisation: every ward of the city now.
      {"静岡県浜松市東区半田山1-20-1", MunicipalityFound::ward_left_out,
       "静岡県浜松市中央区 静岡県浜松市浜名区 静岡県浜松市天竜区"},
      {"横浜鶴見区朝日町1-1", MunicipalityFound::ward_left_out, "横浜市鶴見区"},
      {"東京都無名区本町1", MunicipalityFound::written_in_full, ""},
  };
  // read only parses the address and returns every municipality the name may stand for. An empty
  // expectation, as for 東京都無名区, holds only if that list is empty, since then the loop body never
  // runs.
  for (const auto& c : cases) {
    const tavoru::engine::ParsedAddress parsed = tavoru::engine::AddressLookup(*index_).read(c.address);
    // Candidates' names joined with single spaces, to compare with the expected string in one
    // assertion.
    std::string names;
    for (const auto& m : parsed.municipalities) {
      EXPECT_EQ(m.how, c.how) << c.address << ": " << m.name;
      // Every candidate read from the address must come with at least one row of the index.
      EXPECT_FALSE(m.rows.empty()) << c.address << ": " << m.name;
      // Names are joined in the order read returns them, so the expected strings also fix that
      // order, e.g. 岡山市北区 before 岡山市中区.
      names += (names.empty() ? "" : " ") + m.name;
    }
    EXPECT_EQ(names, c.municipalities) << c.address;
  }
}

// A town written otherwise than listed in a way only the municipality's towns
// can tell; a town listed as written keeps its own code.
TEST_F(AddressLookupOnRealData, TownWrittenOtherwiseThanListed) {
  // Repeated municipality names are passed over: 佐賀市佐賀市城内 gives 8400041, and 蘭越町蘭越町 still works
  // where the town is named like its municipality. Grid towns: 南1西5-1, with 条 and 丁目 left out,
  // gives 0600061. For 平岡 the count of numbers decides: 2-3-5-10 takes the first as 条 (0040872),
  // 2-3-5 reads the bare town's chome, lot and number (0040889), and a 条 the town lacks, 99, also
  // gives 0040889.
  expect_codes({
      {"the municipality written twice", "佐賀市佐賀市城内1-1-59", "8400041"},
      {"twice, with the prefecture", "三重県四日市市四日市市栄町1710", "5100084"},
      {"twice, a ward", "広島県広島市佐伯区広島市佐伯区八幡が丘73-39", "7315117"},
      {"a town whose name is its municipality's", "北海道磯谷郡蘭越町蘭越町123", "0481301"},
      {"twice, beside a town whose name begins with the municipality's", "兵庫県養父市養父市八鹿町九鹿90", "6670031"},
      {"a town whose name begins with its municipality's", "兵庫県養父市養父市場123", "6670112"},
      {"a koaza in brackets as the data writes it", "恵那市明智町（市場町）123", "5097703"},
      {"a koaza in brackets beside the town's own row", "鹿児島県大島郡喜界町花良治（蒲生）1437番地7", "8916163"},
      {"brackets holding no koaza of the town", "鹿児島県大島郡喜界町花良治（東京）1437番地7", "8916164"},
      {"ガ left out", "鎌倉市由比浜2-1", "2480014"},
      {"ケ left out after a listed town's name", "福井県坂井市丸岡町八郷69", "9100224"},
      {"ガ written", "鎌倉市由比ガ浜2-1", "2480014"},
      {"ケ left out and の kept", "愛知県尾張旭市旭丘町山の手36", "4880084"},
      {"ケ and の left out", "愛知県尾張旭市旭丘町山手36", "4880084"},
      {"ケ left out of a name with no の", "愛知県尾張旭市旭丘町森1", "4880082"},
      {"ケ left out of a name holding 字 (阿字ケ浦町)", "茨城県ひたちなか市阿字浦町99", "3111201"},
      {"ケ left out of a name holding 大字 (那加桐野外二ケ所大字入会地)", "岐阜県各務原市那加桐野外二所大字入会地15番地",
       "5040906"},
      {"the name holding 字 as listed", "茨城県ひたちなか市阿字ケ浦町99", "3111201"},
      {"a 字 after it still an aza mark", "茨城県ひたちなか市阿字ケ浦町字柊99", "3111201"},
      {"the short form is a listed town", "宮城県仙台市宮城野区榴岡1-1", "9830852"},
      {"the short form with its ケ", "宮城県仙台市宮城野区榴ケ岡1", "9830851"},
      {"the side of a town split into sides, after the chome", "北海道札幌市白石区南郷通5丁目南3-1", "0030022"},
      {"the side after the chome, full-width", "北海道札幌市白石区平和通１丁目南４番１５号", "0030028"},
      {"the side before the chome", "北海道札幌市白石区南郷通北5丁目3-1", "0030023"},
      {"the side after the chome, nothing after it", "北海道札幌市白石区南郷通5丁目南", "0030022"},
      {"a name after the chome beginning with a side is no side", "北海道札幌市白石区南郷通5丁目南郷ビル", "***"},
      {"a grid town with its 条 and 丁目 left out", "北海道札幌市中央区南1西5-1", "0600061"},
      {"条 and 丁目 left out, no number after the chome", "札幌市東区北16東1", "0650016"},
      {"条 and 丁目 left out, a chome in the town's other row", "札幌市中央区南1西25", "0640801"},
      {"条 and 丁目 left out, the other order of directions", "北海道帯広市西5南7-1", "0800015"},
      {"a chome written alone after a town of chome rows", "札幌市中央区大通西4", "0600042"},
      {"a chome alone, the town's other row", "札幌市中央区大通西25", "0640820"},
      {"条 written as 条", "北海道札幌市清田区平岡二条3丁目5-10", "0040872"},
      {"条 first where the bare town is listed too: four numbers", "北海道札幌市清田区平岡2-3-5-10", "0040872"},
      {"three numbers are the bare town's chome, lot and number", "北海道札幌市清田区平岡2-3-5", "0040889"},
      {"a 条 number the town does not have", "北海道札幌市清田区平岡99-3-5-10", "0040889"},
      {"a base that is no listed town", "北海道石狩市花川南6-8-22-6", "0613206"},
      {"one name of a town listed as 「甲、乙」, no koaza", "香川県小豆郡土庄町甲８７番地の１", "7614101"},
      {"the other name", "香川県小豆郡土庄町乙87", "7614101"},
      {"one name and a koaza", "香川県小豆郡土庄町甲本町5", "7614106"},
      {"the town written as listed", "香川県小豆郡土庄町甲、乙87", "7614101"},
      {"町 written for the 丁 that ends the name", "和歌山市7番町19", "6408156"},
      {"町 for 丁, the numeral in kanji", "宮城県仙台市若林区東七番町1", "9840074"},
      {"丁 written for the 町 that ends the name", "東京都千代田区一番丁10", "1020082"},
      {"町 for 丁 beside another listed 横町", "青森県黒石市油横町1", "0360302"},
      {"the municipality lists both: each as written", "山形県上山市新町1", "9993158"},
      {"both listed, the other", "山形県上山市新丁1", "9993152"},
  });
}

// A town is taken only where the text can go on after it: a written 字 begins a koaza
// of the town before it, and one more character before the number makes another name
// of a one-character town or of a whole 大字. Beside each, the rows that keep their town.
TEST_F(AddressLookupOnRealData, NoTownTakenInsideAnotherName) {
  // 長町字南町 gives 9820011, the town ending at 長町, while 長町南 without 字 is the longer town, 9820012.
  // For one-character towns the next character counts: 中123 gives 2700153, 中田123 gives 2700100.
  // Under an unlisted 字 the lot is read against the town's ranges, so 212番地 and 500番地 under the
  // same 字 give different codes, 0690867 and 0690805.
  expect_codes({
      {"an unlisted 字 after a town, spelling a longer town", "宮城県仙台市太白区長町字南町４１番地", "9820011"},
      {"the longer town itself", "宮城県仙台市太白区長町南3-1", "9820012"},
      {"a listed 字 of the town", "宮城県仙台市太白区長町字越路5", "9820837"},
      {"a 大字 no town lists, beginning with a one-character town", "大分県大分市大字奥田８３３番地の３", "8700100"},
      {"the one-character town as 大字", "大分県大分市大字奥833", "8797881"},
      {"a name beginning with a one-character town", "千葉県流山市中田123", "2700100"},
      {"the one-character town", "千葉県流山市中123", "2700153"},
      {"a one-character koaza written without 字 after a longer town", "輪島市門前町赤神壱110番", "9272345"},
      {"a side written without 字 after a longer town", "石川県金沢市打木町東３６７番地", "9200377"},
      {"a listed town written with 字 inside", "輪島市三井町字小泉14", "9292378"},
      {"a town read with の left out, the written text beginning a longer town", "富山県富山市藤の木烏8", "9300934"},
      {"the town read with の left out before a number", "富山県富山市藤の木8", "9300936"},
      {"the town read with の left out before 字", "富山県富山市藤の木字烏8", "9300936"},
      {"the longer town", "富山県富山市藤の木台1", "9300934"},
      // A 字 the data does not list: the lot is the town's, read against the remarks' lot ranges.
      {"an unlisted 字, its lot inside the town's range", "北海道江別市元野幌字鶫翠212番地", "0690867"},
      {"an unlisted 字, its lot outside it", "北海道江別市元野幌字鶫翠500番地", "0690805"},
      {"an unlisted 字, its lot in a list of lots", "宮崎県小林市東方字蓮萩5741番地25", "8860101"},
      {"an unlisted 字, its lot beside the list", "小林市東方字蓮萩5742", "8860001"},
      {"an unlisted 字, its lot a lone one after the ranges", "新潟県上越市頸城区西福島字菫椿1060番地", "9420091"},
      {"an unlisted 字 after a town that longer towns go on from", "秋田県秋田市手形字葵雫1717番地", "0100851"},
      {"a listed longer town written with 字 inside", "秋田市手形字学園町1", "0100852"},
  });
}

// A town whose lots are written right after it (大島町の次に番地がくる場合) beside towns whose
// names go on from it: a name written after it that none of those towns is does not decide.
TEST_F(AddressLookupOnRealData, NameAfterTownOfLotsIsSeveral) {
  // The town alone and the town with a lot both give 8572427. A name that no listed town spells,
  // with or without 字, gives ***, while listed towns that go on from 大島町, such as 中央地区 and 黒瀬区,
  // give their own codes.
  expect_codes({
      {"an unlisted name after the town", "長崎県西海市大島町中央宮区46", "***"},
      {"an unlisted name after 字", "長崎県西海市大島町字中央1", "***"},
      {"a lot right after the town", "長崎県西海市大島町46", "8572427"},
      {"the town alone", "長崎県西海市大島町", "8572427"},
      {"a listed town going on from it", "長崎県西海市大島町中央地区12", "8572405"},
      {"a listed town going on from it, a name after it", "長崎県西海市大島町黒瀬区12", "8572401"},
  });
}

// A town whose rows are told apart by their remarks: the numbers written, read at the
// levels the remarks count, against the ranges each remark covers; numbers none covers
// are the town's row without a sub-area.
TEST_F(AddressLookupOnRealData, RemarkRangesDecideTheRow) {
  // Kanji numerals are read as numbers: 六百二十六番地十 gives 0691215 like 626番地10, and 六百二十七 beside the
  // list gives 0691136. For 江戸川 the remark 「１〜３丁目、４丁目１〜１４番」 covers whole chome 1 to 3 and blocks 1
  // to 14 of chome 4, so 4-10 and 2-1 give 1320013 and 4-23 or 5-1 give 1340013. In 「１−９７〜１１６」 the
  // range is of sub-numbers of lot 1: 1-100 inside, 1-50 outside, and lot 1 with no sub-number is
  // ***.
  expect_codes({
      {"a lot and sub-number in kanji numerals, the lot in a list of lots", "北海道夕張郡由仁町熊本六百二十六番地十",
       "0691215"},
      {"the same in digits", "北海道夕張郡由仁町熊本626番地10", "0691215"},
      {"a lot in kanji numerals beside the list", "北海道夕張郡由仁町熊本六百二十七番地十", "0691136"},
      {"a lot of thousands in kanji numerals", "鹿児島県日置市日吉町吉利五千六百五十三番地二", "8993103"},
      {"a chome and 番 outside 「１〜３丁目、４丁目１〜１４番」", "東京都江戸川区江戸川4-23", "1340013"},
      {"a chome and 番 inside it", "東京都江戸川区江戸川4-10", "1320013"},
      {"written with 丁目 and 番, outside", "東京都江戸川区江戸川4丁目23番", "1340013"},
      {"a whole chome inside it", "東京都江戸川区江戸川2-1", "1320013"},
      {"a chome no remark names", "東京都江戸川区江戸川5-1", "1340013"},
      {"番 ranges inside a chome, the second range", "東京都江戸川区西瑞江4-12-3", "1340015"},
      {"番 ranges inside a chome, the other row's range", "東京都江戸川区西瑞江4-5-3", "1320015"},
      {"番 ranges inside a chome, the first range", "東京都江戸川区西瑞江4-2", "1340015"},
      {"「１−９７〜１１６」: lot 1, a sub-number inside", "秋田県能代市中嶋1-100", "0160812"},
      {"「１−９７〜１１６」: lot 1, a sub-number outside", "秋田県能代市中嶋1-50", "0160112"},
      {"「１−９７〜１１６」 is no range of lots", "秋田県能代市中嶋50", "0160112"},
      {"lot 1 without its sub-number: in that row or the rest", "秋田県能代市中嶋1", "***"},
      {"「５３６３−７〜８」: 5363-7", "北海道石狩郡当別町川下5363-7", "0613774"},
      {"「５３６３−７〜８」: 5363-9 is none of it", "北海道石狩郡当別町川下5363-9", "0610206"},
      {"a range from one sub-number to another lot's", "北海道中川郡本別町追名牛100", "0893672"},
      {"before that range's first sub-number", "北海道中川郡本別町追名牛67-3", "0893327"},
      {"以上 with sub-numbers left out: inside", "山形県最上郡大蔵村南山500", "9960301"},
      {"以上 with sub-numbers left out: one left out", "山形県最上郡大蔵村南山1770-1", "9960201"},
      {"以上 with sub-numbers left out: below", "山形県最上郡大蔵村南山100", "9960201"},
      {"a koaza written wins over another koaza's lot range", "北海道深川市音江町字音江32番", "0741273"},
      {"the other koaza's lot range", "北海道深川市音江町国見25", "0741164"},
      {"a 地割 inside 「第４０地割「５７番地１２５、１７６を除く」〜第４５地割」", "岩手県岩手郡葛巻町葛巻41-3", "0285102"},
      {"a lot of its first 地割", "岩手県岩手郡葛巻町葛巻40-57-124", "0285102"},
      {"a sub-number its first 地割 leaves out", "岩手県岩手郡葛巻町葛巻40-57-176", "0285402"},
      {"a 地割 after the range", "岩手県岩手郡葛巻町葛巻46-3", "0285402"},
      {"the first 地割's lot written without the sub-numbers it leaves out", "岩手県岩手郡葛巻町葛巻40-57", "***"},
      {"a koaza's lot its remark does not leave out", "青森県上北郡六戸町折茂今熊1198", "0330072"},
      {"a koaza's lot its remark leaves out", "青森県上北郡六戸町折茂今熊1199", "0392372"},
      {"a koaza's sub-number its remark does not leave out", "青森県上北郡六戸町折茂上折茂1-12", "0330072"},
      {"a koaza's lot listed in a remark", "愛知県豊橋市高師町北原1", "4418156"},
      {"a koaza's lot beside the listed ones: the koaza's own row", "愛知県豊橋市大岩町北山5", "4413141"},
      {"a koaza's lot in its numbered row", "愛知県豊橋市大岩町北山6", "4413146"},
      {"a koaza the other row limits to two lots", "兵庫県神戸市北区山田町下谷上中一里山11", "6511102"},
      {"one of those two lots", "兵庫県神戸市北区山田町下谷上中一里山12", "6520071"},
      {"a koaza written as a row lists it, a sub-number that row does not", "宮城県仙台市太白区山田山田山24-1", "9820814"},
      {"the sub-number that row lists", "宮城県仙台市太白区山田山田山24-2", "9820214"},
      {"a koaza written as listed, a lot outside its range", "宮城県刈田郡蔵王町円田土浮山6", "9890821"},
      {"a lot inside its range", "宮城県刈田郡蔵王町円田土浮山3", "9890921"},
      {"a koaza's numbers after its lot and sub-number", "岩手県二戸郡一戸町中山新田17-1", "0285133"},
      {"its lot and sub-number", "岩手県二戸郡一戸町中山新田17-2", "0285233"},
      {"a koaza's lot beside its range, its その他 row", "北海道深川市音江町国見22", "0741272"},
  });
}

// Rows split from one remark share its code: the row found is the one of the koaza written.
TEST_F(AddressLookupOnRealData, RemarkRangesFindTheRowOfTheKoazaWritten) {
  // Both koaza rows share one code, so comparing the code alone would not show which row was
  // found; the row must be the written koaza's.
  for (const char* address : {"青森県上北郡六戸町折茂上折茂1-12", "青森県上北郡六戸町折茂今熊1198"}) {
    const auto result = tavoru::engine::AddressLookup(*index_).find(address);
    // ASSERT ends the test at the first address with no row, before *result.row is read.
    ASSERT_TRUE(result.row.has_value()) << address;
    // Keeps the koaza name up to its first 「, dropping what follows, and requires that prefix in
    // the address; with no 「 find gives npos and substr keeps the whole name.
    const std::string koaza((*index_)[*result.row].koaza_no_aza);
    EXPECT_TRUE(std::string(address).find(koaza.substr(0, koaza.find("「"))) != std::string::npos)
        << address << " found the row of " << koaza;
  }
}

// A municipality merged into the one written, named after it (加賀市山中町下谷町) or
// as a ward the municipality does not have (奥州市水沢区東町): its towns are listed
// under the old name's stem or a name of its area.
TEST_F(AddressLookupOnRealData, FormerAreaWrittenAfterTheMunicipality) {
  // The old name 山中町 is read and its towns found under the area's listed name 山中温泉: 下谷町ニ340 gives
  // 9220127 written either way. With no town after the old name, or one not listed, 9220000
  // results. A ward the city lacks, 水沢区, is read as the old city's area (0230818), while 無名区 gives
  // 0230000. 中村区2440, a bare number after the area, is ***.
  expect_codes({
      {"the old name, the area listed under another name", "石川県加賀市山中町下谷町ニ340", "9220127"},
      {"the same without the prefecture", "加賀市山中町下谷町ニ340", "9220127"},
      {"the area's town as listed", "石川県加賀市山中温泉下谷町ニ340", "9220127"},
      {"the old name with no town after it", "加賀市山中町1", "9220000"},
      {"a town the municipality does not list", "加賀市無名町1", "9220000"},
      {"the old city's area written as a ward", "岩手県奥州市水沢区東町5", "0230818"},
      {"another old town's area as a ward", "岩手県奥州市前沢区七日町1", "0294208"},
      {"a ward that is no old municipality's", "奥州市無名区東町5", "0230000"},
      {"an old village whose towns are listed with 町", "青森県つがる市森田村下相野1", "0382812"},
      {"a ward the city has", "新潟県新潟市西区坂井1", "9502042"},
      {"an old village of two characters, its first before the town's end", "熊本県球磨郡あさぎり町上村南2604番地",
       "8680423"},
      {"the same written as a ward", "新潟県上越市牧村区山口286番地8", "9430643"},
      {"a town whose name begins with a numeral after the old city's area", "高知県四万十市中村区一条通2440",
       "7870025"},
      {"a number after the old city's area", "高知県四万十市中村区2440", "***"},
      {"a town listed under the old town's name, written after that name as a listed town",
       "松阪市嬉野町森本町74番地", "5152402"},
      {"the listed town of the old town's name", "松阪市嬉野町1", "5152324"},
      {"a name after it that no town of the old town's area has", "三重県松阪市嬉野町無名5", "5152324"},
      {"an old village of two characters with no name after it", "熊本県球磨郡あさぎり町上村2604", "8680400"},
      {"a name after it that no town of the first character ends with", "熊本県球磨郡あさぎり町上村南原1", "8680400"},
      // The old name is longer than a listed town it begins with (大 of 白河市).
      {"an old village whose name begins with a one-character town", "福島県白河市大信村上新城1991番地32", "9690301"},
      {"the same, another of its towns", "白河市大信村田園町府2572", "9690305"},
      {"the one-character town itself", "白河市大1", "9610051"},
      {"the one-character town and a name no old municipality has", "白河市大無名1", "9610051"},
      // The old town's 大字 of the stem's name: the town as written, not a town that ends in it.
      {"the old town's 大字 that is the stem", "長野県安曇野市穂高町穂高18番地", "3998303"},
      {"another 大字 of that old town", "安曇野市穂高町北穂高18", "3998302"},
      // Written as listed, the town is one of two; the old town's stem before it decides.
      {"a listed town and a name, or the stem and a listed town", "東広島市黒瀬町楢原東80番地", "7392628"},
      {"the listed town of that name itself", "東広島市黒瀬町楢原80番地", "7392613"},
      {"a name of kana after the listed town, or the stem and a listed town", "東広島市黒瀬町切田が丘20-32",
       "7392619"},
      {"町 moved, or the stem and a listed town ending in 町", "本吉郡南三陸町志津川町大森町11番地1", "9860732"},
      {"the same without the last 町", "本吉郡南三陸町志津川町大森82", "9860731"},
      {"a listed town ending in 町 and a name, or the stem and a listed town", "吉野川市山川町町流289番地",
       "7793402"},
      {"a renamed town's old name and a town of its stem", "みよし市三好町丘3番地2", "4700202"},
      {"the listed town of the old name", "みよし市三好町3番地2", "4700224"},
      // The row of the lot and its koaza, written with 町 left out.
      {"the old village's name for the town, the koaza after the lot", "山梨県北杜市大泉村西井出８２４０−１清泉寮5",
       "4070311"},
      {"the town with 町 left out, the koaza after the lot", "北杜市大泉西井出8240-1美森98番地26", "4070311"},
      {"the town with 町 left out and another lot", "北杜市大泉西井出8240", "4091501"},
  });
  // Drops lines from earlier lookups so the comparison sees only this one.
  log_.clear();
  EXPECT_EQ(lookup("岩手県奥州市水沢区東町5"), "0230818");
  // Two lines: a note that the text was read through a former municipality name (旧市町村名として読みました),
  // then the code with the address as the data writes it, 水沢東町 without 区.
  EXPECT_EQ(log_.lines(), (std::vector<std::string>{"INFO 旧市町村名として読みました： 岩手県奥州市水沢区東町5",
                                                    "INFO 0230818 : 岩手県奥州市水沢東町"}));
}

// A town the data lists on its own, written after the 大字 it lies in; beside it, the
// koaza that only share a name with another listed town.
TEST_F(AddressLookupOnRealData, TownWrittenAfterItsOaza) {
  // 天狗平 after the 大字 芦峅寺 is a town listed on its own, 9301413, while 芦峅寺 alone gives 9301406. In
  // 合子沢字松森 the written 字 makes 松森 a koaza of the 大字 (0300134). 連島亀島新田 fits two readings and gives
  // ***, while 連島亀島38 and 連島町亀島新田 each give one code.
  expect_codes({
      {"a town listed on its own after its 大字", "富山県中新川郡立山町芦峅寺天狗平1", "9301413"},
      {"the 大字 alone", "富山県中新川郡立山町芦峅寺1", "9301406"},
      {"a town of 大字南長野 listed on its own", "長野県長野市大字南長野末広町１３５８", "3800825"},
      {"字 written before it: a koaza of the 大字", "青森県青森市大字合子沢字松森２５９番地１９", "0300134"},
      {"a koaza named as a town of another delivery area", "青森県むつ市大畑町本町８番地", "0394401"},
      {"a koaza of the town as the data lists it", "青森県八戸市櫛引土橋東5", "0310007"},
      // 亀島 is listed on its own, but a name follows it: 連島町亀島新田 with 町 left out, or 連島.
      {"a town listed on its own that a name follows", "岡山県倉敷市連島亀島新田38番地19", "***"},
      {"that town as written, a number after it", "倉敷市連島亀島38番地19", "7128013"},
      {"the longer town as listed", "倉敷市連島町亀島新田38番地19", "7128002"},
  });
}

// A listed name written with another spelling: read as the listed one where the data
// decides; beside each, a row the reading must leave as it is.
TEST_F(AddressLookupOnRealData, SpellingReadAsListed) {
  // A variant kanji inside a building name still reaches the building's rows: 髙島屋 gives 1036117
  // with 17階 and 1036190 without, but 髙島屋 alone is no building name and gives 1030027. A one-kanji
  // slip is read as the single town it fits, 行廷 as 行延 (9270623); 烏内 fits both 桃内 and 色内 and gives
  // ***. 鰀目町 reads kanji for the kana the data uses, while 鰀町 leaves four towns and gives ***.
  expect_codes({
      {"a variant kanji in a building's name, its floor",
       "東京都中央区日本橋二丁目5番1号 日本橋髙島屋三井ビルディング17階", "1036117"},
      {"a variant kanji in a building's name, no floor", "東京都中央区日本橋二丁目5番1号 日本橋髙島屋三井ビルディング",
       "1036190"},
      {"the building's name as listed", "東京都中央区日本橋2-5-1 日本橋高島屋三井ビルディング17階", "1036117"},
      {"a variant kanji in what is no building's name", "東京都中央区日本橋2-5-1 髙島屋", "1030027"},
      {"町 left out before 字", "輪島市上大沢字甲", "9280055"},
      {"町 left out before a number in kanji and its 字", "輪島市上大沢四字甲", "9280055"},
      {"町 written before 字", "輪島市上大沢町字甲", "9280055"},
      {"before 字, a name no town is with 町 left out", "輪島市上大字甲1", "9280000"},
      {"one kanji slipped, one town fits", "大阪府大阪市天王寺区鳥ヶ辻2－1－4", "5430042"},
      {"one kanji slipped in a two-character town", "鳳珠郡能登町行廷260", "9270623"},
      {"a variant the fold table does not hold, read as a slip", "松江市白潟本町23", "6900061"},
      {"the town as listed", "鳳珠郡能登町行延260", "9270623"},
      {"one kanji slipped, two towns fit (桃内, 色内): either", "北海道小樽市烏内1", "***"},
      {"one of those towns as listed", "北海道小樽市桃内1", "0482673"},
      {"the other one", "北海道小樽市色内1", "0470031"},
      {"a name the data lists elsewhere, one kanji from a town here", "長野県上高井郡高山村大字中山981", "3820800"},
      {"kanji for the data's kana", "七尾市能登島鰀目町33－72－2", "9260203"},
      {"kanji for the data's kana, one of two towns the kana begins", "高知県南国市大埇乙２３１４番地の５５", "7830005"},
      // 鰀 for えの目 leaves 町 where 目町 is listed; as a one-kanji slip it fits four towns
      // (通町, 閨町, 曲町, 南町), each by that kanji: one of them or a name of its own.
      {"kanji for kana where what follows differs, a slip of four towns", "七尾市能登島鰀町33", "***"},
      {"a variant kanji the fold table holds (梼 for 檮)", "高岡郡檮原町梼原1444-1", "7850610"},
      {"a variant kanji the fold table holds (皷 for 鼓)", "新潟県胎内市皷岡672番地", "9592826"},
      {"kanji for the kana of a longer town a listed town begins", "愛媛県松山市三津埠頭1-1", "7918060"},
      {"the shorter town as written", "愛媛県松山市三津1-1", "7918061"},
      {"the longer town as listed", "愛媛県松山市三津ふ頭1-1", "7918060"},
      {"a koaza after the town that no longer town's kana spell", "青森県八戸市櫛引土橋東5", "0310007"},
      // Kana that begin a listed name leave only its end to compare: another name, the catch-all's.
      {"kanji where a listed name begins with kana", "長崎県長崎市蓮霞台町1402", "8500000"},
      {"kanji where two listed names begin with kana", "福井県敦賀市榊鶫丘町", "9140000"},
      {"that listed name as written", "長崎県長崎市けやき台町1", "8528146"},
  });
}

// A one-kanji slip read where the writing is no name of its own: the longest written name
// a town fits decides, and a name counts as another town's only as the data writes it.
TEST_F(AddressLookupOnRealData, OneKanjiSlipOfAListedTown) {
  // A slip gives one town's code when one fits and *** when two or four fit, but 天田 fits six towns
  // by different kanji and is taken as a name of its own, giving 6200000; 霞榊, in no town at all,
  // gives 3000000. 廷岡五条 with 廷 for 平 still gives 0040875, the same as 平岡五条 as listed.
  expect_codes({
      {"a slip of a 条 town, its shorter town fitting too", "北海道札幌市清田区廷岡五条57番地", "0040875"},
      {"the 条 town as listed", "北海道札幌市清田区平岡五条57番地", "0040875"},
      {"a slip of a 条 town whose shorter writing names a town elsewhere", "北海道札幌市北区延川二条99", "0010922"},
      {"a slip of a lot-letter town whose shorter writing names a town elsewhere", "茨城県下妻市下末戊1029", "3040062"},
      {"a writing another town has only without its の (宮の郷)", "茨城県土浦市宮郷1052番地24", "3004102"},
      {"a slip of 条 after a number", "北海道旭川市東１宮45番地", "0700021"},
      {"a slip of 号 after a number, the numeral name elsewhere (七鳥)", "北海道上川郡東神楽町７鳥24番地6", "0711537"},
      {"a name the data lists elsewhere as written, no slip", "長野県上高井郡高山村大字中山981", "3820800"},
      {"a name only another prefecture lists (鳥が丘), one town fits", "青森県むつ市鳥ヶ丘1399", "0350066"},
      {"four towns fit by the same kanji (幸が丘, 城が丘, 緑が丘, 夢が丘): them or the catch-all",
       "山口県周南市官ヶ丘40-25", "***"},
      {"six towns fit by different kanji (天座, 池田…): a name of its own", "京都府福知山市字天田１１８－１", "6200000"},
      {"many towns fit by the same kanji, a name other prefectures list (奥田)", "大分県大分市大字奥田８３３番地の３",
       "8700100"},
      {"a name in no town of the data: the catch-all", "茨城県土浦市霞榊1052", "3000000"},
      {"two towns fit (桃内, 色内): either", "北海道小樽市烏内1", "***"},
      {"a slip of 線 after a number, not 東町 with the rest as numbers", "北海道空知郡中富良野町東５未北87番地", "0710775"},
      {"a slip of 線 after a number, 西町 listed", "北海道夕張郡長沼町西６廷南45番地19", "0691476"},
      {"a slip after an old town's name, not a town without it (別宮町)", "愛媛県今治市大西町別宮1942番地", "7992209"},
      {"a slip of a chome after an old town's name", "福島県伊達市保原町１０丁官817-37", "9600607"},
      {"a slip after an old town's name, not a town spelling less of it (海道上)", "秋田県能代市二ツ井町道上延坪234番地38",
       "0183145"},
      {"an old village's name, its stem and the town as listed before a slip", "滋賀県高島市朽木村柏46-36", "5201415"},
      {"a slip of one town, not of another's copy without its の (木ノ下町)", "岐阜県岐阜市延下町64番地", "5008013"},
      {"a slip of one town, not kana read into two kanji (清里区みらい)", "新潟県上越市清里区宮沢59", "9430533"},
      {"a slip of two towns, ケ read as が (南ケ丘, 桜ガ丘): either", "秋田県秋田市未ガ丘77番地39", "***"},
      {"a slip of 通 before the り of 通り", "岩手県北上市さくら鳥り5-5", "0240084"},
      {"通り as listed", "岩手県北上市さくら通り5-5", "0240084"},
      {"a slip of a name whose 字 is cut elsewhere (一文字町)", "広島県福山市一文末町42番地", "7210953"},
      {"a slip of 線 after a number, not 山部東町 with 町 left out and 宮 unread", "北海道富良野市山部東２４宮4番地37",
       "0791582"},
      {"町 left out before a number that goes on as one", "北海道富良野市山部東4番地37", "0791563"},
  });
}

// Kana written for the data's kanji, read through the town's reading in the data.
TEST_F(AddressLookupOnRealData, KanaReadAsTheTownsReading) {
  // The reading in the data lets kana stand for kanji: みつふとう and ミツフトウ give 7918060 like 三津ふとう,
  // while 三津 alone is the shorter town 7918061. A reading shared by two towns, とおや for 遠野 and 遠矢,
  // gives ***, and とおやま, no town's reading, gives 0880600. Kana for one kanji work (ゆき延, 行のべ), but
  // のべ延, not the reading there, gives 9270400.
  expect_codes({
      {"kana for a longer town's kanji after a listed town", "愛媛県松山市三津ふとう1-1", "7918060"},
      {"the whole town in hiragana", "愛媛県松山市みつふとう1-1", "7918060"},
      {"the whole town in katakana", "愛媛県松山市ミツフトウ1-1", "7918060"},
      {"the shorter listed town as written", "愛媛県松山市三津1-1", "7918061"},
      {"kana for a numeral's kanji after a listed town (角, 角三島)", "富山県高岡市角みしま2251", "9330006"},
      {"kana for 町 after a listed town with a variant kanji (富士見, 富士見町)", "埼玉県川越市富士見ちょう68番地",
       "3500033"},
      {"kana after a listed town that are the rest of one longer town's reading (ヤガ + マチ, not ヤガシンマチ)",
       "広島県広島市東区矢賀まち2443-16", "7320041"},
      {"the other longer town of that listed town", "広島県広島市東区矢賀しんまち1", "7320044"},
      {"kana after a listed town, the longer town's rest holding kana (岩ケ根)", "岐阜県多治見市小名田町いわがね52番地30",
       "5070005"},
      {"the rest of the reading, not 大雄向田東", "秋田県横手市大雄向ひがし2114番地31", "0130357"},
      {"kana for the first kanji", "鳳珠郡能登町ゆき延260", "9270623"},
      {"katakana for the first kanji", "鳳珠郡能登町ユキ延260", "9270623"},
      {"kana for the last kanji", "鳳珠郡能登町行のべ260", "9270623"},
      {"kana that are not the reading there", "鳳珠郡能登町のべ延260", "9270400"},
      {"a town listed in kana, as listed", "北海道稚内市こまどり1", "0970003"},
      {"a town listed in hiragana, in katakana", "北海道稚内市コマドリ1", "0970003"},
      {"two towns with one reading (遠野, 遠矢): either", "北海道釧路郡釧路町とおや1", "***"},
      {"two towns with one reading (仲町, 中町), 町 kept: either", "山形県酒田市なか町1", "***"},
      {"kana no town of the municipality is read as", "北海道釧路郡釧路町とおやま1", "0880600"},
      {"a whole town in kana that other municipalities list as a name (いせの without の)", "山梨県甲府市いせ1971番地",
       "4000856"},
      {"a one-kanji town in kana", "京都府京田辺市ひがし2365", "6100362"},
      {"町 read as the town's other rows read it (森岡町: モリオカマチ, its chome モリオカチョウ)",
       "愛知県大府市もりおかまち2621-31", "4740031"},
      {"the chome rows' reading", "愛知県大府市もりおかちょう1-1-1", "4740038"},
      {"a chome after the reading of the town's other rows (共和町)", "愛知県大府市きょうわまち3-14-20", "4740061"},
      {"kana that are a town's reading, not the end of another name (四方津, not コモアしおつ)",
       "山梨県上野原市しおつ46番地", "4090121"},
      {"the longer name as listed", "山梨県上野原市コモアしおつ1-2", "4090126"},
      {"kana that are no town's reading: the end of a listed name (深川町メム)", "北海道深川市メム4558", "0740015"},
      {"a town whose name holds 字, in kana (逢隈十文字)", "宮城県亘理郡亘理町おおくまじゅうもんじ808番地39", "9892303"},
      {"the rest of it after the listed shorter town", "宮城県亘理郡亘理町逢隈じゅうもんじ10番地", "9892303"},
      {"the shorter town as written", "宮城県亘理郡亘理町逢隈10番地", "9892385"},
      {"a town whose name holds 字 in its first part, in kana", "秋田県横手市じゅうもんじまちきじた1836", "0190517"},
      {"a town whose name holds 大字, in kana", "岐阜県各務原市なかきりのほかにかしょおおあざにゅうかいち973", "5040906"},
      {"kana for part of a name whose 字 the index cuts: only the whole reading is read (no 栗沢町西万字)",
       "北海道岩見沢市栗沢町まんじ1", "0680000"},
      {"a town that a shorter town and its koaza spell too (脇町上ノ原, 脇町's 上ノ原), in kana: either",
       "徳島県美馬市脇町うえのはら2743", "***"},
      {"the same in kanji: either", "徳島県美馬市脇町上ノ原14", "***"},
  });
  // Only this lookup's lines are compared.
  log_.clear();
  EXPECT_EQ(lookup("鳳珠郡能登町ゆき延260"), "9270623");
  // The kana reading logs the same note as a slip, 表記の違う町域として読みました, then the code and the listed
  // spelling 行延 rather than the kana written.
  EXPECT_EQ(log_.lines(), (std::vector<std::string>{"INFO 表記の違う町域として読みました： 鳳珠郡能登町ゆき延260",
                                                    "INFO 9270623 : 石川県鳳珠郡能登町行延"}));
  // The result's step tells the two readings apart: this kana reading reports 町域のかな漢字, while the
  // slip 行廷 in SpellingIsLogged reports 町域の誤記.
  const auto kana = tavoru::engine::AddressLookup(*index_).find("愛媛県松山市みつふとう1-1");
  EXPECT_EQ(tavoru::engine::address_step_name(kana.step), "町域のかな漢字");
}


// Towns the data splits by numbered subdivisions (地割 ranges in remarks or in the town's name,
// 線 and 条 ranges in brackets): the numbers written read at that level, whether or not
// 第, 地割, 線 or 条 is written; numbers outside every range keep the town's other row.
TEST_F(AddressLookupOnRealData, NumberedSubdivisionsDecideTheRow) {
  // Block numbers are taken at the 地割 level whether or not 第 and 地割 are written: 川井10-25, 第10地割25
  // and 10地割25番地 all give 0282402, as does 10-178-8, while 5-25 outside the remark gives 0282302.
  // Bounds written as lots are exact: 箱石2-80 is past the first bound (0282504), 2-50 before it
  // (0282304). 士幌東7条3 is in no row and gives ***.
  expect_codes({
      {"地割 remark, the 地割 as the first block number", "岩手県宮古市川井10-25", "0282402"},
      {"地割 remark, 第 and 地割 written", "岩手県宮古市川井第10地割25", "0282402"},
      {"地割 remark, 地割 and 番地 written", "岩手県宮古市川井10地割25番地", "0282402"},
      {"地割 remark, a 地割 outside it", "岩手県宮古市川井5-25", "0282302"},
      {"地割 remark, the 地割, a lot and its sub-number as block numbers", "岩手県宮古市川井10-178-8", "0282402"},
      {"地割 remark, three block numbers, a 地割 outside it", "岩手県宮古市川井5-178-8", "0282302"},
      {"地割 range bounded by lots, a 地割 inside", "岩手県宮古市箱石3-5", "0282504"},
      {"地割 range bounded by lots, past the first bound", "岩手県宮古市箱石2-80", "0282504"},
      {"地割 range bounded by lots, before the first bound", "岩手県宮古市箱石2-50", "0282304"},
      {"town named by a 地割 range, block numbers", "岩手県九戸郡洋野町種市16-12", "0287915"},
      {"town named by a 地割 range, 第 and 地割 written", "岩手県九戸郡洋野町種市第16地割12番地", "0287915"},
      {"town named by a 地割 range, its koaza after it", "岩手県九戸郡洋野町種市第2地割八木南町5", "0287903"},
      {"no town names that 地割", "岩手県九戸郡洋野町種市75-1", "0287900"},
      {"town named by one 地割, block numbers", "岩手県和賀郡西和賀町杉名畑44-12", "0295513"},
      {"town named by one 地割, as listed", "岩手県和賀郡西和賀町杉名畑44地割12", "0295513"},
      {"town named by a range of names", "岩手県和賀郡西和賀町越中畑65-10", "0295523"},
      {"線 range", "北海道河東郡士幌町字士幌西１線１５８番地", "0801219"},
      {"条 range of the same town", "北海道河東郡士幌町士幌西1条158", "0801218"},
      {"線 range of another town", "北海道河東郡士幌町士幌東5線20", "0801210"},
      {"no row holds that 条", "北海道河東郡士幌町士幌東7条3", "***"},
      {"線 and lot ranges in one koaza", "北海道帯広市美栄町西6線90", "0802333"},
  });
}

// Remarks that count 線 with the lots of each, chome-block-house lists, and lot ranges
// before a note: numbers inside, at the ends and just outside.
TEST_F(AddressLookupOnRealData, RemarkShapesReadExactly) {
  // Each range is probed at its ends and one step outside: 西5線79 and 西8線110番地 give 0802333, while
  // 西5線78, 西9線100 and 西4線100 give 0802106. 西6 without a lot could be either row, so ***. 名駅1-1-8
  // is a listed house and gives 4530002, 1-1-9 beside it 4500002, and block 1-1 alone *** since
  // only part of its houses are listed.
  expect_codes({
      // 美栄町（西５〜８線７９〜１１０番地） beside 美栄町（その他）.
      {"the first 線, the first lot", "北海道帯広市美栄町西5線79", "0802333"},
      {"the last 線, the last lot", "北海道帯広市美栄町西8線110番地", "0802333"},
      {"a lot past the range on a 線 inside it", "北海道帯広市美栄町西6線200", "0802106"},
      {"a lot before the range", "北海道帯広市美栄町西5線78", "0802106"},
      {"a 線 past the range", "北海道帯広市美栄町西9線100", "0802106"},
      {"a 線 before the range", "北海道帯広市美栄町西4線100", "0802106"},
      {"線 and lot as block numbers", "北海道帯広市美栄町西6-100", "0802333"},
      {"a 線 without its lot: either row", "北海道帯広市美栄町西6", "***"},
      {"富士町: the first lot", "北海道帯広市富士町西4線49", "0802332"},
      {"富士町: just before it", "北海道帯広市富士町西4線48", "0891251"},
      // 留萌原野（１〜１２線） beside 留萌原野（その他）.
      {"a 線 inside", "北海道留萌市留萌原野12線5", "0770013"},
      {"a 線 just outside", "北海道留萌市留萌原野13線5", "0783165"},
      // 士幌東（１条〜６条）, 士幌東（１線〜１９線）: a bare number is neither 条 nor 線.
      {"a number without 条 or 線", "北海道河東郡士幌町士幌東5", "***"},
      {"the last 条", "北海道河東郡士幌町士幌東6条1", "0801209"},
      {"the last 線", "北海道河東郡士幌町士幌東19線1", "0801210"},
      // 名駅（１−１−８、１−１−１２、…、１−３−７） beside 名駅（その他）.
      {"a listed chome, block and house", "愛知県名古屋市中村区名駅1-1-8", "4530002"},
      {"the same written with 丁目, 番 and 号", "愛知県名古屋市中村区名駅1丁目3番4号", "4530002"},
      {"a house beside a listed one", "愛知県名古屋市中村区名駅1-1-9", "4500002"},
      {"a block whose houses are listed in part", "愛知県名古屋市中村区名駅1-1", "***"},
      {"a chome none of them is in", "愛知県名古屋市中村区名駅3-5-2", "4500002"},
      {"花畑（１−７−１）", "茨城県つくば市花畑1-7-1", "3050805"},
      {"beside it", "茨城県つくば市花畑1-7-2", "3003261"},
      // 毛萱（前川原２３２〜２４４、３１１、３１２、３３７〜８６２番地〔…〕） beside 毛萱（その他）.
      {"the first lot of the koaza's range", "福島県双葉郡富岡町毛萱前川原232", "9790622"},
      {"just before it", "福島県双葉郡富岡町毛萱前川原231", "9791122"},
      {"a listed lot", "福島県双葉郡富岡町毛萱前川原312", "9790622"},
      {"between the listed lots and the last range", "福島県双葉郡富岡町毛萱前川原313", "9791122"},
      {"the last lot", "福島県双葉郡富岡町毛萱前川原862", "9790622"},
      {"past it", "福島県双葉郡富岡町毛萱前川原863", "9791122"},
      {"a lot of the koaza's range, the koaza not written", "福島県双葉郡富岡町毛萱240", "***"},
      {"a lot of no range, the koaza not written", "福島県双葉郡富岡町毛萱100", "9791122"},
  });
}

// Where the numbers written leave several codes, the log lists the rows they fit: of a remark
// split into one row per item of its list, only the items the numbers can be.
TEST_F(AddressLookupOnRealData, SeveralCodesListTheItemsTheNumbersFit) {
  // One address whose lookup must give several codes, with the candidate rows the log must list.
  struct Case {
    // Description, shown with a failure.
    const char* path;
    const char* address;
    // The candidate lines expected after the heading, without their INFO prefix, in the order the
    // log must list them; the town's own row comes first in each.
    std::vector<std::string> candidates;
  } cases[] = {
      // 名駅（１−１−８、１−１−１２、１−１−１３、１−１−１４、１−３−４、１−３−７） beside 名駅（その他）.
      {"a block whose houses are listed in part, and a building",
       "愛知県名古屋市中村区名駅1-1ミッドランドスクエア（高層棟）",
       {"4500002 : 愛知県名古屋市中村区名駅", "4530002 : 愛知県名古屋市中村区名駅1-1-8",
        "4530002 : 愛知県名古屋市中村区名駅1-1-12", "4530002 : 愛知県名古屋市中村区名駅1-1-13",
        "4530002 : 愛知県名古屋市中村区名駅1-1-14"}},
      {"the other block", "愛知県名古屋市中村区名駅1-3",
       {"4500002 : 愛知県名古屋市中村区名駅", "4530002 : 愛知県名古屋市中村区名駅1-3-4",
        "4530002 : 愛知県名古屋市中村区名駅1-3-7"}},
      // 毛萱（前川原２３２〜２４４、３１１、３１２、３３７〜８６２番地〔…〕） beside 毛萱（その他）.
      {"a lot of the koaza's first range, the koaza not written", "福島県双葉郡富岡町毛萱240",
       {"9791122 : 福島県双葉郡富岡町毛萱", "9790622 : 福島県双葉郡富岡町毛萱前川原232～244"}},
  };
  // Each case starts from an empty log and must end several; the whole log must then equal the
  // heading with the address followed by these candidates.
  for (const auto& c : cases) {
    log_.clear();
    // For 名駅1-3 only the items of chome 1 block 3, 1-3-4 and 1-3-7, follow the town's own row; the
    // 1-1 items are absent because the numbers written cannot be them.
    EXPECT_EQ(lookup(c.address), "***") << c.path << ": " << c.address;
    std::vector<std::string> expected{"INFO 該当する郵便番号が複数あります： " + std::string(c.address)};
    for (const std::string& line : c.candidates) expected.push_back("INFO " + line);
    // Comparing the whole vector also fails on extra candidates, so the log may list no row the
    // numbers cannot fit.
    EXPECT_EQ(log_.lines(), expected) << c.path;
  }
}

// A town's own row beside rows of named sub-areas (福光 and 福光（旭町）…): a lot written with no
// sub-area may be in any of them, and so may three numbers that can be no chome and block.
TEST_F(AddressLookupOnRealData, LotBesideNamedSubAreasIsSeveral) {
  // A lot alone, 福光6793, could be in the town's own row or any named sub-area, so ***; writing the
  // sub-area, 福光本町, gives 9391643 and the town alone 9391610. Three numbers read as a chome where
  // the town has chome (長町5-3-1 gives 9820011), but 山代温泉10-106-1 stays ***.
  expect_codes({
      {"a lot alone", "富山県南砺市福光6793", "***"},
      {"a lot in kanji", "北海道美唄市上美唄町二十八番", "***"},
      {"a sub-area written", "富山県南砺市福光本町6793", "9391643"},
      {"the town alone", "富山県南砺市福光", "9391610"},
      {"an unlisted 字 before the lot", "愛媛県大洲市米津字楓柊39番地", "7950042"},
      {"a town whose other row is （その他）", "岩手県宮古市川井5-25", "0282302"},
      {"three numbers that can be no chome and block", "石川県加賀市山代温泉10-106-1", "***"},
      {"three numbers, the first no chome of such a town", "石川県加賀市山代温泉18-59-1", "***"},
      {"three numbers read as a chome", "宮城県仙台市太白区長町5-3-1", "9820011"},
      {"a chome written", "石川県加賀市山代温泉18丁目59-1", "9220242"},
  });
  // Starts from an empty log so only the next lookup's lines are compared.
  log_.clear();
  EXPECT_EQ(lookup("北海道美唄市上美唄町47番地"), "***");
  // Three candidates follow the heading: the town's own row 0720051 and two named sub-areas that
  // share 0790177, each on its own line although their codes coincide.
  EXPECT_EQ(log_.lines(), (std::vector<std::string>{"INFO 該当する郵便番号が複数あります： 北海道美唄市上美唄町47番地",
                                                    "INFO 0720051 : 北海道美唄市上美唄町",
                                                    "INFO 0790177 : 北海道美唄市上美唄町協和",
                                                    "INFO 0790177 : 北海道美唄市上美唄町南"}));
}

// A merged municipality's old name must be both resolved and reported in the log as read through a
// former name.
TEST_F(AddressLookupOnRealData, FormerMunicipalityIsLogged) {
  log_.clear();
  // 小見川町, now part of 香取市, is logged as read through a former name, and the address shown is the
  // current one, 千葉県香取市小見川.
  EXPECT_EQ(lookup("千葉県香取郡小見川町小見川123"), "2890313");
  EXPECT_EQ(log_.lines(), (std::vector<std::string>{"INFO 旧市町村名として読みました： 千葉県香取郡小見川町小見川123",
                                                    "INFO 2890313 : 千葉県香取市小見川"}));
}

// A one-kanji slip must resolve, log its own note, and record a step distinct from the kana
// reading.
TEST_F(AddressLookupOnRealData, SpellingIsLogged) {
  log_.clear();
  // 廷 written for the listed 延, one kanji slipped.
  EXPECT_EQ(lookup("鳳珠郡能登町行廷260"), "9270623");
  EXPECT_EQ(log_.lines(), (std::vector<std::string>{"INFO 表記の違う町域として読みました： 鳳珠郡能登町行廷260",
                                                    "INFO 9270623 : 石川県鳳珠郡能登町行延"}));
  // The slip's step is 町域の誤記; 鰀目町, kanji for the kana the data lists, gives 町域のかな漢字, so the step
  // separates the two readings.
  const auto slip = tavoru::engine::AddressLookup(*index_).find("鳳珠郡能登町行廷260");
  EXPECT_EQ(tavoru::engine::address_step_name(slip.step), "町域の誤記");
  const auto kana = tavoru::engine::AddressLookup(*index_).find("七尾市能登島鰀目町33");
  EXPECT_EQ(tavoru::engine::address_step_name(kana.step), "町域のかな漢字");
}

// A designated city written without its ward must log every ward's candidate, not only the answer
// ***.
TEST_F(AddressLookupOnRealData, WardLeftOutLogsEveryCandidate) {
  log_.clear();
  // さいたま市 is written without its ward; 三橋 is listed in both 西区 and 大宮区, so the result is *** and
  // each candidate is logged under its full name, 西区 first.
  EXPECT_EQ(lookup("さいたま市三橋1-1"), "***");
  EXPECT_EQ(log_.lines(), (std::vector<std::string>{"INFO 該当する郵便番号が複数あります： さいたま市三橋1-1",
                                                    "INFO 3310052 : 埼玉県さいたま市西区三橋",
                                                    "INFO 3300856 : 埼玉県さいたま市大宮区三橋"}));
}

}  // namespace

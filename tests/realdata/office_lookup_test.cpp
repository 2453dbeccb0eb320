// The office index built from the real snapshot, and office lookups in both
// directions with names and addresses written the way lists hold them.
#include <gtest/gtest.h>

#include "support/real_data.h"
#include "support/test_support.h"
#include "tavoru_engine/office/office_lookup.h"
#include "tavoru_engine/office/office_text.h"

namespace {

using Pair = std::pair<std::string, std::string>;

using tavoru::engine::Outcome;

std::string cell(Outcome outcome, const std::string& value) {
  if (outcome == Outcome::not_found) return "---";
  if (outcome == Outcome::several) return "***";
  return value;
}

// Both indexes built once for the whole suite.
class OfficesOnRealData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    by_name_ = tavoru::engine::build_office_index(testsupport::real_office_lines(),
                                                  tavoru::engine::Direction::address_to_code);
    by_code_ = tavoru::engine::build_office_index(testsupport::real_office_lines(),
                                                  tavoru::engine::Direction::code_to_address);
  }
  void SetUp() override { log_->clear(); }
  static std::string lookup(const char* address, const char* name) {
    const auto result = tavoru::engine::find_office_code(*by_name_, address, name);
    tavoru::engine::log_office_lookup(log_->logger(), *by_name_, address, name, result);
    return cell(result.outcome, result.code);
  }
  static Pair office(const char* code) {
    const auto r = tavoru::engine::find_office(*by_code_, code);
    return {cell(r.outcome, r.address), cell(r.outcome, r.office_name)};
  }
  static inline testsupport::CapturedLog* log_ = new testsupport::CapturedLog();
  static inline std::shared_ptr<const tavoru::engine::OfficeIndex> by_name_;
  static inline std::shared_ptr<const tavoru::engine::OfficeIndex> by_code_;
};

TEST_F(OfficesOnRealData, TableAndNameLists) {
  EXPECT_EQ(by_name_->size(), 22416u);
  EXPECT_EQ(by_name_->pref_city_names().size(), 1657u);
  EXPECT_EQ(by_name_->city_names().size(), 1655u);
  const tavoru::engine::OfficeRow& first = (*by_name_)[0];
  EXPECT_EQ(first.office_name, "株式会社日本経済新聞社札幌支社");
  EXPECT_EQ(first.address, "北海道札幌市中央区北1条西6丁目1-2アーバンネツト札幌ビル2F");
  EXPECT_EQ(first.published_address, "北海道札幌市中央区北一条西６丁目１－２アーバンネット札幌ビル２Ｆ");
}

TEST_F(OfficesOnRealData, OfficesFoundByNameWrittenDifferently) {
  const struct {
    const char* address;
    const char* name;
    const char* zipcode;
  } cases[] = {
      // (株) for 株式会社, spaces gone, numerals and block numbers written otherwise.
      {"北海道札幌市中央区北1条西6丁目1-2", "(株)日本経済新聞社 札幌支社", "0608621"},
      // Without the prefecture; 株式会社 for the published （株）.
      {"札幌市中央区北四条西四丁目1番地", "伊藤組土建株式会社", "0608554"},
      // Half-width letters for the published full-width ones.
      {"北海道札幌市中央区北1条西4-2-2", "AIGエジソン生命保険(株)北海道事務センター", "0608613"},
      // Half-width katakana, part of the name only.
      {"東京都町田市西成瀬２－４６－１", "ｵｰﾃﾞｨｵﾃｸﾆｶ", "1948666"},
      {"東京都町田市原町田6-12-20", "小田急百貨店　町田店", "1948550"},
      // (財) for 財団法人; a sibling office at the same address differs by name.
      {"東京都清瀬市松山3-1-24", "(財)結核予防会 複十字病院", "2048522"},
      // Exactly named, although 明治薬科大学 図書館 at the same address passes the loose test.
      {"東京都清瀬市野塩2-522-1", "明治薬科大学", "2048588"},
      {"東京都世田谷区玉堤1-28-1", "東京都市大学", "1588557"},
      // One office with three codes: the first of them.
      {"東京都千代田区飯田橋3-10-10", "KDDI株式会社", "1028460"},
      {"東京都千代田区飯田橋3-10-10", "鈴木物産", "---"},
      // The number part written otherwise: 27－1 for ２７番１号.
      {"北海道室蘭市水元町27－1", "室蘭工業大学", "0508585"},
      // A campus: the office named as its university (with a legal form), at that lot.
      {"秋田県秋田市手形学園町1－1", "秋田大学 手形キャンパス", "0108502"},
      // A bracket note: 弘前大学（本部） among the offices of the university at that lot.
      {"青森県弘前市文京町1", "弘前大学", "0368560"},
      // A unit of a list: 東北大学 文学部・文学研究科.
      {"宮城県仙台市青葉区川内27－1", "東北大学 文学部・教育学部・法学部・経済学部", "9808576"},
      // The school corporation's name before the university's.
      {"石川県金沢市御所町丑10－1", "金沢星稜大学", "9208620"},
      // Lots that only begin alike, and names that only resemble an office's.
      {"大阪府豊中市待兼山町1－31", "大阪大学", "---"},
      {"京都府京都市左京区下鴨半木町1－5", "京都府立医科大学 下鴨キャンパス", "---"},
      {"三重県四日市市萱生町1200", "四日市看護医療大学", "---"},
      {"奈良県奈良市雑司町４０６番地の１", "東大寺塔頭龍藏院", "---"},
      {"宮崎県北諸県郡三股町五本松１－１", "三股町", "---"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lookup(c.address, c.name), c.zipcode) << c.name;
  }
}

TEST_F(OfficesOnRealData, SeveralCodesAreLoggedWithThePublishedTexts) {
  EXPECT_EQ(lookup("東京都文京区本郷7－3－1", "東京大学 本郷地区キャンパス"), "***");
  EXPECT_EQ(log_->lines(), (std::vector<std::string>{
                               "INFO 該当する郵便番号が複数あります : 東京大学 本郷地区キャンパス",
                               "INFO 　1138656 | 東京大学　工学部 | 東京都文京区本郷７丁目３－１",
                               "INFO 　1138654 | 東京大学　本部事務組織 | 東京都文京区本郷７丁目３－１",
                               "INFO 　1138655 | 東京大学医学部附属病院 | 東京都文京区本郷７丁目３－１",
                               "INFO 　1138485 | 東京大学南研究棟 | 東京都文京区本郷７丁目３番１号",
                           }));
}

TEST_F(OfficesOnRealData, MunicipalitiesWithMachiNarrowToTheirOffices) {
  const tavoru::engine::OfficeRowSpan rows =
      by_name_->rows_of_municipality(tavoru::engine::normalize_office_address("東京都町田市原町田6-12-20"));
  EXPECT_EQ(rows.size(), 41u);
  for (const std::uint32_t id : rows) EXPECT_EQ((*by_name_)[id].city, "町田市");
  const tavoru::engine::OfficeRowSpan muroran =
      by_name_->rows_of_municipality(tavoru::engine::normalize_office_address("室蘭市日の出町2-2-10"));
  ASSERT_FALSE(muroran.empty());
  EXPECT_LT(muroran.size(), by_name_->size());
  for (const std::uint32_t id : muroran) EXPECT_EQ((*by_name_)[id].city, "室蘭市");
}

TEST_F(OfficesOnRealData, ReverseLookups) {
  const Pair nikkei{"北海道札幌市中央区北一条西６丁目１－２アーバンネット札幌ビル２Ｆ",
                    "株式会社　日本経済新聞社　札幌支社"};
  for (const char* code : {"0608621", "060-8621", "０６０８６２１", " 060 8621 "}) {
    EXPECT_EQ(office(code), nikkei) << code;
  }
  // 自衛隊札幌病院 and 陸上自衛隊 真駒内駐屯地 share one code.
  EXPECT_EQ(office("005-8543"), (Pair{"***", "***"}));
  EXPECT_EQ(office("1000001"), (Pair{"---", "---"}));
}

}  // namespace

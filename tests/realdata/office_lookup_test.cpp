// The office table built from the real snapshot, and office lookups in both
// directions with names and addresses written the way lists hold them.
#include <gtest/gtest.h>

#include "support/test_support.h"
#include "tavoru_engine/jigyosyo_searcher.h"
#include "tavoru_engine/zip_extract.h"

namespace {

using Pair = std::pair<std::string, std::string>;

// Both tables built once for the whole suite.
class OfficesOnRealData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const auto result = tavoru::engine::extract_zip((testsupport::data_dir() / "japanpost/jigyosyo.zip").string(),
                                            dir_->path().string());
    ASSERT_TRUE(result.ok);
    const std::string csv = (dir_->path() / "JIGYOSYO.CSV").string();
    for (const bool get_zipcode : {true, false}) {
      JigyosyoSearcher*& searcher = get_zipcode ? by_name_ : by_code_;
      searcher = new JigyosyoSearcher(log_->logger());
      auto lines = searcher->_read_jigyosyo_data(csv);
      ASSERT_TRUE(lines);
      searcher->_process_data(std::move(*lines), get_zipcode);
    }
  }
  static void TearDownTestSuite() {
    delete by_name_;
    delete by_code_;
  }
  void SetUp() override { log_->clear(); }
  static inline testsupport::TempDir* dir_ = new testsupport::TempDir();
  static inline testsupport::CapturedLog* log_ = new testsupport::CapturedLog();
  static inline JigyosyoSearcher* by_name_ = nullptr;
  static inline JigyosyoSearcher* by_code_ = nullptr;
};

TEST_F(OfficesOnRealData, TableAndNameLists) {
  EXPECT_EQ(by_name_->table()->size(), 22416u);
  EXPECT_EQ(by_name_->pref_city_names().size(), 1657u);
  EXPECT_EQ(by_name_->city_names().size(), 1655u);
  const tavoru::engine::OfficeRow& first = (*by_name_->table())[0];
  EXPECT_EQ(first.OfficeName, "株式会社日本経済新聞社札幌支社");
  EXPECT_EQ(first.Address, "北海道札幌市中央区北1条西6丁目1-2アーバンネツト札幌ビル2F");
  EXPECT_EQ(first.OriginalAddress, "北海道札幌市中央区北一条西６丁目１－２アーバンネット札幌ビル２Ｆ");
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
      // One office with three codes.
      {"東京都千代田区飯田橋3-10-10", "KDDI株式会社", "***"},
      {"東京都千代田区飯田橋3-10-10", "鈴木物産", "---"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(by_name_->get_zipcode_from_office_name(c.address, c.name), c.zipcode) << c.name;
  }
}

TEST_F(OfficesOnRealData, SeveralCodesAreLoggedWithThePublishedTexts) {
  EXPECT_EQ(by_name_->get_zipcode_from_office_name("東京都千代田区飯田橋3-10-10", "ＫＤＤＩ", true), "***");
  EXPECT_EQ(log_->lines(), (std::vector<std::string>{
                               "INFO 該当する郵便番号が複数あります : ＫＤＤＩ",
                               "INFO 　1028461 | ＫＤＤＩ　株式会社 | 東京都千代田区飯田橋３丁目１０－１０",
                               "INFO 　1028460 | ＫＤＤＩ　株式会社 | 東京都千代田区飯田橋３丁目１０－１０",
                               "INFO 　1028462 | ＫＤＤＩ　株式会社 | 東京都千代田区飯田橋３丁目１０－１０",
                           }));
}

TEST_F(OfficesOnRealData, MunicipalitiesWithMachiNarrowToTheirOffices) {
  const tavoru::engine::OfficeRowSpan rows =
      by_name_->_narrow_to_municipality(by_name_->_normalize_office_address("東京都町田市原町田6-12-20"));
  EXPECT_EQ(rows.size(), 41u);
  for (const std::uint32_t id : rows) EXPECT_EQ((*by_name_->table())[id].City, "町田市");
  const tavoru::engine::OfficeRowSpan muroran =
      by_name_->_narrow_to_municipality(by_name_->_normalize_office_address("室蘭市日の出町2-2-10"));
  ASSERT_FALSE(muroran.empty());
  EXPECT_LT(muroran.size(), by_name_->table()->size());
  for (const std::uint32_t id : muroran) EXPECT_EQ((*by_name_->table())[id].City, "室蘭市");
}

TEST_F(OfficesOnRealData, ReverseLookups) {
  const Pair nikkei{"北海道札幌市中央区北一条西６丁目１－２アーバンネット札幌ビル２Ｆ",
                    "株式会社　日本経済新聞社　札幌支社"};
  for (const char* code : {"0608621", "060-8621", "０６０８６２１", " 060 8621 "}) {
    EXPECT_EQ(by_code_->get_office_name_from_zipcode(code), nikkei) << code;
  }
  // 自衛隊札幌病院 and 陸上自衛隊 真駒内駐屯地 share one code.
  EXPECT_EQ(by_code_->get_office_name_from_zipcode("005-8543"), (Pair{"***", "***"}));
  EXPECT_EQ(by_code_->get_office_name_from_zipcode("1000001"), (Pair{"---", "---"}));
}

}  // namespace

// Office lookups on a small hand-made table: the character test, the address
// separating candidates, municipality narrowing, the exact-name tie-break,
// the reverse lookup and the log lines.
#include <gtest/gtest.h>

#include "support/office_fixture.h"
#include "support/test_support.h"
#include "tavoru_engine/office/office_lookup.h"
#include "tavoru_engine/office/office_text.h"

namespace {

using testsupport::CapturedLog;
using testsupport::office_line;
using tavoru::engine::Outcome;

std::string cell(Outcome outcome, const std::string& value) {
  if (outcome == Outcome::not_found) return "---";
  if (outcome == Outcome::several) return "***";
  return value;
}

const std::string kCsv =
    office_line("株式会社　山田商事", "東京都", "千代田区", "丸の内", "１丁目１－１", "1008601") +
    // Two offices of one chain in one ward.
    office_line("株式会社　ヤマダ電機　新宿西口店", "東京都", "新宿区", "西新宿", "１丁目１－１", "1608601") +
    office_line("株式会社　ヤマダ電機　新宿東口店", "東京都", "新宿区", "新宿", "３丁目３－３", "1608602") +
    // A name that passes the loose test for a longer one.
    office_line("明治薬科大学", "東京都", "清瀬市", "野塩", "２丁目５２２－１", "2048588") +
    office_line("明治薬科大学　図書館", "東京都", "清瀬市", "野塩", "２丁目５２２－１", "2048589") +
    // Municipalities whose names differ only by 市 and 町.
    office_line("府中郵便局", "東京都", "府中市", "府中町", "１－１", "1838799") +
    office_line("府中郵便局", "広島県", "府中町", "本町", "１－１", "7358799") +
    office_line("町田商会", "東京都", "町田市", "中町", "１－２－３", "1948601") +
    // Two offices under one code.
    office_line("共同ビル管理組合", "大阪府", "大阪市北区", "梅田", "１－１", "5308799") +
    office_line("共同ビル管理組合　別館", "大阪府", "大阪市北区", "梅田", "１－１", "5308799");

class OfficeLookup : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    by_name_ = tavoru::engine::build_office_index(tavoru::engine::CsvLines(kCsv),
                                                  tavoru::engine::Direction::address_to_code);
  }
  void SetUp() override { log_->clear(); }
  // The lookup's cell text; its log lines go to log_.
  static std::string lookup(const std::string& address, const std::string& name) {
    const auto result = tavoru::engine::find_office_code(*by_name_, address, name);
    tavoru::engine::log_office_lookup(log_->logger(), *by_name_, address, name, result);
    return cell(result.outcome, result.code);
  }
  static std::vector<std::string> log_lines() { return log_->lines(); }
  static inline CapturedLog* log_ = new CapturedLog();
  static inline std::shared_ptr<const tavoru::engine::OfficeIndex> by_name_;
};

TEST_F(OfficeLookup, NameCharactersAsSubsetEitherWay) {
  const struct {
    const char* name;
    const char* expected;
  } cases[] = {
      {"(株)山田商事", "1008601"},                // legal form written differently
      {"山田商事", "1008601"},                    // fewer characters than the stored name
      {"株式会社山田商事　丸の内本社", "1008601"},  // more characters
      {"事商田山社会式株", "1008601"},            // same characters, another order
      {"ﾔﾏﾀﾞｼｮｳｼﾞ", "---"},                      // different characters
  };
  for (const auto& c : cases) EXPECT_EQ(lookup("東京都千代田区丸の内1-1-1", c.name), c.expected) << c.name;
}

TEST_F(OfficeLookup, TheAddressSeparatesOfficesOfOneChain) {
  EXPECT_EQ(lookup("東京都新宿区西新宿１丁目１番地１", "ヤマダ電機"), "1608601");
  EXPECT_EQ(lookup("東京都新宿区新宿三丁目３－３", "ヤマダ電機"), "1608602");
  EXPECT_EQ(lookup("東京都新宿区歌舞伎町1-1", "ヤマダ電機"), "---");
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"INFO 事業所の住所 に該当する郵便番号がありません。",
                                                   "INFO 　東京都新宿区歌舞伎町1-1 | ヤマダ電機"}));
}

TEST_F(OfficeLookup, SeveralCandidatesWithoutAddressAreAmbiguous) {
  EXPECT_EQ(lookup("", "ヤマダ電機"), "***");
  EXPECT_EQ(log_lines(), (std::vector<std::string>{
                             "INFO 該当する郵便番号が複数あります : ヤマダ電機",
                             "INFO 　1608601 | 株式会社　ヤマダ電機　新宿西口店 | 東京都新宿区西新宿１丁目１－１",
                             "INFO 　1608602 | 株式会社　ヤマダ電機　新宿東口店 | 東京都新宿区新宿３丁目３－３",
                         }));
}

TEST_F(OfficeLookup, OneCandidateNeedsItsAddressToPass) {
  EXPECT_EQ(lookup("", "山田商事"), "1008601");  // an empty address passes every address
  EXPECT_EQ(lookup("東京都千代田区丸の内", "山田商事"), "1008601");
  EXPECT_EQ(lookup("東京都千代田区大手町1-1", "山田商事"), "---");
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"INFO 事業所の住所 に該当する郵便番号がありません。",
                                                   "INFO 　東京都千代田区大手町1-1 | 山田商事"}));
}

TEST_F(OfficeLookup, NoNameCandidate) {
  EXPECT_EQ(lookup("東京都千代田区丸の内1-1-1", "鈴木物産"), "---");
  // A name of punctuation only names no office.
  EXPECT_EQ(lookup("東京都千代田区丸の内1-1-1", "（・）"), "---");
  EXPECT_EQ(log_lines(), (std::vector<std::string>{
                             "INFO 事業所名 に該当する郵便番号がありません。",
                             "INFO 　東京都千代田区丸の内1-1-1 | 鈴木物産",
                             "INFO 事業所名 に該当する郵便番号がありません。",
                             "INFO 　東京都千代田区丸の内1-1-1 | （・）",
                         }));
}

TEST_F(OfficeLookup, AnOfficeNamedExactlyWinsOverLooseMatches) {
  EXPECT_EQ(lookup("東京都清瀬市野塩2-522-1", "明治薬科大学"), "2048588");
  EXPECT_EQ(lookup("東京都清瀬市野塩2-522-1", "明治薬科大学 図書館"), "2048589");
  EXPECT_EQ(lookup("", "明治薬科大学"), "2048588");
  EXPECT_TRUE(log_lines().empty());
  EXPECT_EQ(lookup("東京都清瀬市野塩2-522-1", "薬科大学明治"), "***");
  EXPECT_EQ(log_lines().size(), 3u);
}

TEST_F(OfficeLookup, CandidatesSharingOneCodeGiveThatCode) {
  EXPECT_EQ(lookup("大阪府大阪市北区梅田1-1", "共同ビル管理組合"), "5308799");
  EXPECT_EQ(lookup("", "共同ビル"), "5308799");
}

TEST_F(OfficeLookup, NarrowsToTheLongestMunicipalityNameNormalisedLikeAddresses) {
  const auto zipcodes = [](tavoru::engine::OfficeRowSpan rows) {
    std::vector<std::string> out;
    for (const std::uint32_t id : rows) out.emplace_back((*by_name_)[id].zipcode);
    return out;
  };
  const auto narrow = [&](const char* address) {
    return zipcodes(by_name_->rows_of_municipality(tavoru::engine::normalize_office_address(address)));
  };
  // 町田市 holds 町, which the address loses; the names lose it too.
  EXPECT_EQ(narrow("東京都町田市中町１－２－３"), std::vector<std::string>{"1948601"});
  // Without the prefecture both 府中市 and 府中町 (府中 once 町 is gone) begin the address; the longer wins.
  EXPECT_EQ(narrow("府中市府中町1-1"), std::vector<std::string>{"1838799"});
  EXPECT_EQ(narrow("府中町本町1-1"), std::vector<std::string>{"7358799"});
  EXPECT_EQ(narrow("広島県府中町本町1-1"), std::vector<std::string>{"7358799"});
  EXPECT_EQ(narrow("北海道札幌市").size(), by_name_->size());
  EXPECT_EQ(narrow("").size(), by_name_->size());
  EXPECT_EQ(lookup("府中市府中町1-1", "府中郵便局"), "1838799");
  EXPECT_EQ(lookup("広島県府中町本町１－１", "府中郵便局"), "7358799");
}

TEST_F(OfficeLookup, ReverseLookupByDigitsOnly) {
  using Pair = std::pair<std::string, std::string>;
  const auto office = [](const char* code) {
    const auto r = tavoru::engine::find_office(*by_name_, code);
    return Pair{cell(r.outcome, r.address), cell(r.outcome, r.office_name)};
  };
  for (const char* code : {"100-8601", "１００８６０１", " 1008601 ", "〒100-8601"}) {
    EXPECT_EQ(office(code), (Pair{"東京都千代田区丸内1丁目1-1", "株式会社山田商事"})) << code;
  }
  EXPECT_EQ(office("530-8799"), (Pair{"***", "***"}));
  EXPECT_EQ(office("1000000"), (Pair{"---", "---"}));
  EXPECT_EQ(office(""), (Pair{"---", "---"}));
}

TEST_F(OfficeLookup, NothingIsLoggedWithoutALogger) {
  const auto result = tavoru::engine::find_office_code(*by_name_, "", "ヤマダ電機");
  EXPECT_EQ(result.outcome, Outcome::several);
  EXPECT_EQ(result.rows.size(), 2u);
  tavoru::engine::log_office_lookup({}, *by_name_, "", "ヤマダ電機", result);
  EXPECT_TRUE(log_lines().empty());
}

bool is_all_contains(std::string_view parts, std::string_view whole) {
  return tavoru::engine::is_subset(tavoru::engine::CharSet(parts).view(), tavoru::engine::CharSet(whole).view());
}

TEST(IsSubset, EveryCharacterOfPartsInWhole) {
  EXPECT_TRUE(is_all_contains("", "abc"));
  EXPECT_TRUE(is_all_contains("", ""));
  EXPECT_TRUE(is_all_contains("cba", "abc"));
  EXPECT_TRUE(is_all_contains("aaa", "a"));
  EXPECT_TRUE(is_all_contains("山田", "株式会社山田商事"));
  EXPECT_FALSE(is_all_contains("山田", "山川"));
  EXPECT_FALSE(is_all_contains("a", ""));
  // Characters 64 apart share a summary bit; the full comparison still tells them apart.
  EXPECT_FALSE(is_all_contains("¡", "a"));
}

}  // namespace

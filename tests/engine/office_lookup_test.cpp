// Office lookups on a small hand-made table: names written differently, the
// address separating candidates, municipality narrowing, the closest name
// first, several offices at one lot, short and place names, the reverse
// lookup and the log lines.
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
    office_line("共同ビル管理組合　別館", "大阪府", "大阪市北区", "梅田", "１－１", "5308799") +
    // A university whose address is written with 丁目, 番 and 号.
    office_line("青嵐大学", "東京都", "八王子市", "本町", "３丁目２番１号", "1928501") +
    // Legal forms on one side only, and a company named like a foundation.
    office_line("学校法人　緑丘大学", "東京都", "八王子市", "緑丘", "１－１", "1928502") +
    office_line("株式会社　緑丘会", "東京都", "八王子市", "緑丘", "２－２", "1928503") +
    // Bracket notes: the head office, and a list of the faculties at one address.
    office_line("桜川大学　（本部）", "東京都", "八王子市", "桜川", "５－５", "1928504") +
    office_line("霞ヶ丘大学（事務局）（理学部）（附属図書館）", "東京都", "八王子市", "霞ヶ丘", "１－２－３", "1928505") +
    office_line("東雲大学　文学部・文学研究科", "東京都", "八王子市", "東雲", "２７－１", "1928506") +
    // A school whose code is listed under its corporation; a mall hosting shops.
    office_line("学校法人　若葉学園", "東京都", "八王子市", "若葉", "１－４１－１", "1928507") +
    office_line("学校法人　若草学園　若草女子大学", "東京都", "八王子市", "若草", "８", "1928508") +
    office_line("株式会社　若葉モール", "東京都", "八王子市", "若葉", "２－１", "1928509") +
    // Several offices of one university at one lot, and nested ones at another.
    office_line("白鷺大学　本部", "東京都", "八王子市", "白鷺", "１－１", "1928510") +
    office_line("白鷺大学　医学部", "東京都", "八王子市", "白鷺", "１－１", "1928511") +
    office_line("白鷺大学　病院", "東京都", "八王子市", "白鷺", "１－１", "1928512") +
    office_line("白鷺大学", "東京都", "八王子市", "白鷺", "２－１", "1928513") +
    office_line("白鷺大学　医学部", "東京都", "八王子市", "白鷺", "２－１", "1928514") +
    office_line("白鷺大学附属図書館", "東京都", "八王子市", "白鷺", "３－１", "1928515") +
    // One office with three codes, the first of them a post-office box.
    office_line("白鷺電機　株式会社", "東京都", "八王子市", "白鷺", "５－１", "1928530", true, 1) +
    office_line("白鷺電機　株式会社", "東京都", "八王子市", "白鷺", "５－１", "1928532", false, 3) +
    office_line("白鷺電機　株式会社", "東京都", "八王子市", "白鷺", "５－１", "1928531", false, 2) +
    office_line("白鷺電機　株式会社", "東京都", "八王子市", "白鷺", "５－１（八王子郵便局私書箱第１２号）", "1928533", true) +
    // Variant characters.
    office_line("髙﨑ヶ原商会", "東京都", "八王子市", "白鷺", "６－１", "1928516") +
    // Offices named after a station, a place and with a short name inside a long one.
    office_line("住吉税務署", "東京都", "八王子市", "住吉", "１－１", "1928517") +
    office_line("鳥羽商船高等専門学校", "東京都", "八王子市", "鳥羽", "１－１", "1928518") +
    office_line("八王子市住吉出張所", "東京都", "八王子市", "住吉", "２－２", "1928519");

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
  struct Case {
    const char* address;
    const char* name;
    const char* expected;
  };
  static void expect_answers(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(lookup(c.address, c.name), c.expected) << c.address << " | " << c.name;
  }
  static inline CapturedLog* log_ = new CapturedLog();
  static inline std::shared_ptr<const tavoru::engine::OfficeIndex> by_name_;
};

TEST_F(OfficeLookup, NameWrittenDifferently) {
  const struct {
    const char* name;
    const char* expected;
  } cases[] = {
      {"(株)山田商事", "1008601"},                // legal form written differently
      {"山田商事", "1008601"},                    // without the legal form
      {"株式会社山田商事　丸の内本社", "1008601"},  // the company and its site
      {"事商田山社会式株", "---"},                // the same characters in another order name nothing
      {"山田商事　丸の内書店", "---"},            // a shop named after the company is not its office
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
  EXPECT_EQ(lookup("東京都清瀬市野塩2-522-1", "薬科大学明治"), "---");
  EXPECT_EQ(log_lines().size(), 2u);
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

// The number part compared as numbers: 丁目, 番, 号 and dashes alike, a lot
// that begins the other agrees, numbers that differ do not, and a building
// after a space adds no number.
TEST_F(OfficeLookup, NumberPartComparedAsNumbers) {
  const struct {
    const char* address;
    const char* expected;
  } cases[] = {
      {"東京都八王子市本町3-2-1", "1928501"},
      {"東京都八王子市本町三丁目2番1号", "1928501"},
      {"東京都八王子市本町３－２－１", "1928501"},
      {"東京都八王子市本町3-2", "1928501"},
      {"東京都八王子市本町3丁目", "1928501"},
      {"東京都八王子市本町3-2-1 4号館", "1928501"},
      {"東京都八王子市本町3-2-1　青嵐ビル2F", "1928501"},
      {"八王子市本町3-2-1", "1928501"},
      {"東京都八王子市本町3-2-14", "---"},
      {"東京都八王子市本町3-2-11", "---"},
      {"東京都八王子市本町3-21", "---"},
      {"東京都八王子市本町4-2-1", "---"},
      {"東京都八王子市緑丘3-2-1", "---"},
  };
  for (const auto& c : cases) EXPECT_EQ(lookup(c.address, "青嵐大学"), c.expected) << c.address;
}

TEST_F(OfficeLookup, LegalFormsLeftOutUnlessBothNameDifferentOnes) {
  expect_answers({
      {"東京都八王子市緑丘1-1", "緑丘大学", "1928502"},
      {"東京都八王子市緑丘1-1", "（学）緑丘大学", "1928502"},
      {"東京都八王子市緑丘1-1", "緑丘大学 北キャンパス", "1928502"},
      {"東京都八王子市緑丘2-2", "緑丘会", "1928503"},
      {"東京都八王子市緑丘2-2", "㈱緑丘会", "1928503"},
      {"東京都八王子市緑丘2-2", "一般財団法人　緑丘会", "---"},
      {"東京都八王子市緑丘2-2", "医療法人社団　緑丘会", "---"},
  });
}

TEST_F(OfficeLookup, BracketNotesAndListsNameTheOffice) {
  expect_answers({
      {"東京都八王子市桜川5-5", "桜川大学", "1928504"},
      {"東京都八王子市桜川5-5", "桜川大学 本部", "1928504"},
      {"東京都八王子市桜川5-5", "桜川大学 湖畔キャンパス", "1928504"},
      {"東京都八王子市桜川", "桜川大学 湖畔キャンパス", "---"},  // the head of the name only at the lot written
      {"東京都八王子市霞ヶ丘1-2-3", "霞ヶ丘大学 理学部", "1928505"},
      {"東京都八王子市霞ヶ丘1-2-3", "霞ケ丘大学付属図書館", "1928505"},
      {"東京都八王子市東雲27-1", "東雲大学 文学部・教育学部・法学部", "1928506"},
      {"東京都八王子市東雲27-1", "東雲大学 文学研究科", "1928506"},
  });
}

TEST_F(OfficeLookup, TheSchoolCorporationAtTheSameLot) {
  expect_answers({
      {"東京都八王子市若葉1-41-1", "若葉高等学校", "1928507"},
      {"東京都八王子市若葉1-41-1", "若葉大学 南キャンパス", "1928507"},
      {"東京都八王子市若葉1-41-2", "若葉高等学校", "---"},
      {"東京都八王子市若葉", "若葉高等学校", "---"},
      {"東京都八王子市若草8", "若草女子大学", "1928508"},
      {"東京都八王子市若草8", "若草女子大学 若草キャンパス", "1928508"},
      // A shop in a mall keeps the town's code.
      {"東京都八王子市若葉2-1", "若葉モール 書店", "---"},
      {"東京都八王子市若葉2-1", "若葉モール　若葉書店", "---"},
  });
}

TEST_F(OfficeLookup, SeveralOfficesAtOneLot) {
  expect_answers({
      {"東京都八王子市白鷺1-1", "白鷺大学", "1928510"},             // the bare name: its head office
      {"東京都八王子市白鷺1-1", "白鷺大学 医学部", "1928511"},
      {"東京都八王子市白鷺1-1", "白鷺大学 北キャンパス", "***"},   // a site: any of them
      {"東京都八王子市白鷺2-1", "白鷺大学医学部付属病院", "1928514"},  // nested: the most specific
      {"東京都八王子市白鷺2-1", "白鷺大学", "1928513"},
      {"東京都八王子市白鷺5-1", "白鷺電機", "1928531"},             // one office: its first code that is no box
      {"東京都八王子市白鷺5-1（八王子郵便局私書箱第12号）", "白鷺電機", "1928533"},  // the box written: its code
      {"東京都八王子市白鷺5-1（八王子郵便局私書箱第13号）", "白鷺電機", "1928531"},
  });
  // Every "***" logs its candidates.
  log_->clear();
  EXPECT_EQ(lookup("東京都八王子市白鷺1-1", "白鷺大学 北キャンパス"), "***");
  EXPECT_EQ(log_lines(), (std::vector<std::string>{
                             "INFO 該当する郵便番号が複数あります : 白鷺大学 北キャンパス",
                             "INFO 　1928510 | 白鷺大学　本部 | 東京都八王子市白鷺１－１",
                             "INFO 　1928511 | 白鷺大学　医学部 | 東京都八王子市白鷺１－１",
                             "INFO 　1928512 | 白鷺大学　病院 | 東京都八王子市白鷺１－１",
                         }));
}

TEST_F(OfficeLookup, VariantCharactersFolded) {
  EXPECT_EQ(lookup("東京都八王子市白鷺3-1", "白鷺大学付属図書館"), "1928515");
  EXPECT_EQ(lookup("東京都八王子市白鷺3-1", "白鷺大学附属図書館"), "1928515");
  for (const char* name : {"髙﨑ヶ原商会", "高崎ケ原商会", "高﨑ヶ原商会", "髙崎ケ原商会"}) {
    EXPECT_EQ(lookup("東京都八王子市白鷺6-1", name), "1928516") << name;
  }
}

// A short name, a station or a place of the address is no office's name.
TEST_F(OfficeLookup, ShortAndPlaceNamesMatchOnlyExactly) {
  expect_answers({
      {"東京都八王子市住吉1-1", "住吉", "---"},
      {"東京都八王子市住吉1-1", "住吉駅", "---"},
      {"東京都八王子市住吉1-1", "税務署", "---"},
      {"東京都八王子市住吉1-1", "住吉税務署", "1928517"},
      {"東京都八王子市鳥羽1-1", "鳥羽", "---"},
      {"東京都八王子市鳥羽1-1", "鳥羽商船", "1928518"},  // four characters: the office named after them
      {"東京都八王子市住吉2-2", "八王子市住吉", "---"},     // the place of the address
      {"東京都八王子市住吉2-2", "八王子市住吉出張所", "1928519"},
  });
}

}  // namespace

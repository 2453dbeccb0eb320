/*
 * Tests mailing_address, which turns a published town-area address into a form for mail. It drops
 * remark phrases and bracketed lists of block numbers or exceptions, and turns a bracketed floor
 * into ASCII digits followed by 階. A table of handpicked cases comes first. A second test runs
 * every row of the real postal data, read from a zip archive with libzip and split with
 * DelimitedReader, against properties every result must keep.
 */
#include "app/list/mailing_address.h"

#include <gtest/gtest.h>
#include <zip.h>

#include "app/list/delimited_text.h"
#include "support/test_support.h"

namespace {

using tavoru::app::mailing_address;

// The one member of a zip archive.
std::string only_member(const std::filesystem::path& archive) {
  // Any failure in opening, stat or reading yields an empty string, which the caller turns into a
  // test failure; once opened, the archive is closed on every path.
  int error = 0;
  zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, &error);
  if (zip == nullptr) return {};
  zip_stat_t stat;
  std::string bytes;
  if (zip_stat_index(zip, 0, 0, &stat) == 0) {
    if (zip_file_t* file = zip_fopen_index(zip, 0, 0)) {
      bytes.resize(stat.size);
      // A short read clears the buffer rather than returning part of the member.
      if (zip_fread(file, bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size)) bytes.clear();
      zip_fclose(file);
    }
  }
  zip_close(zip);
  return bytes;
}

// One row for each kind of remark and bracket in the published town areas,
// each an address the postal code → address direction returns.
TEST(MailingAddress, RemovesRemarksAndBracketedListsAndKeepsFloors) {
  // Floors lose their brackets and get ASCII digits while digits elsewhere stay full-width
  // (サンシャイン６０12階). A bracketed 地階・階層不明 is dropped entirely. A bracket with no text before it is
  // left untouched.
  struct Case {
    const char* published;
    const char* mailing;
  } cases[] = {
      // remarks
      {"東京都千代田区以下に掲載がない場合", "東京都千代田区"},
      {"東京都利島村利島村一円", "東京都利島村"},
      {"長野県上伊那郡南箕輪村南箕輪村一円", "長野県上伊那郡南箕輪村"},
      {"滋賀県犬上郡多賀町一円", "滋賀県犬上郡多賀町一円"},  // 一円 the place, not the remark
      {"茨城県猿島郡境町境町の次に番地がくる場合", "茨城県猿島郡境町"},
      {"高知県吾川郡いの町いの町の次に番地がくる場合", "高知県吾川郡いの町"},
      {"長崎県西海市大島町の次に番地がくる場合", "長崎県西海市大島町"},
      // bracketed lists and exceptions
      {"東京都千代田区丸の内（次のビルを除く）", "東京都千代田区丸の内"},
      {"北海道札幌市南区常盤（１〜１３１番地）", "北海道札幌市南区常盤"},
      {"北海道札幌市中央区大通西（２０〜２８丁目）", "北海道札幌市中央区大通西"},
      {"北海道札幌市南区藤野（４００、４００−２番地）", "北海道札幌市南区藤野"},
      {"北海道千歳市協和（その他）", "北海道千歳市協和"},
      {"宮城県仙台市青葉区一番町（丁目）", "宮城県仙台市青葉区一番町"},
      {"千葉県成田市古込（成田国際空港内）", "千葉県成田市古込"},
      {"宮城県仙台市青葉区土樋（１丁目「１１を除く」）", "宮城県仙台市青葉区土樋"},
      {"北海道余市郡仁木町大江（１丁目、２丁目「６５１、６６２、６６８番地」以外、３丁目５、１３−４、２０、６７８、６８７番地）",
       "北海道余市郡仁木町大江"},
      {"福島県双葉郡富岡町毛萱（前川原２３２〜２４４、３１１、３１２、３３７〜８６２番地〔東京電力福島第二原子力発電所構内〕）",
       "福島県双葉郡富岡町毛萱"},
      // building floors
      {"東京都港区六本木六本木ヒルズ森タワー（１階）", "東京都港区六本木六本木ヒルズ森タワー1階"},
      {"東京都豊島区東池袋サンシャイン６０（１２階）", "東京都豊島区東池袋サンシャイン６０12階"},
      {"東京都港区六本木六本木ヒルズ森タワー（地階・階層不明）", "東京都港区六本木六本木ヒルズ森タワー"},
      {"愛知県名古屋市中村区名駅ミッドランドスクエア（高層棟）（４７階）", "愛知県名古屋市中村区名駅ミッドランドスクエア47階"},
      {"愛知県名古屋市中村区名駅ミッドランドスクエア（高層棟）（地階・階層不明）", "愛知県名古屋市中村区名駅ミッドランドスクエア"},
      // nothing to remove
      {"東京都千代田区千代田", "東京都千代田区千代田"},
      {"---", "---"},
      {"***", "***"},
      {"", ""},
      {"（１階）", "（１階）"},
  };
  for (const auto& c : cases) EXPECT_EQ(mailing_address(c.published), c.mailing) << c.published;
}

// Every address of the real data: no remark and no bracket is left, and a floor stays a floor.
TEST(MailingAddress, EveryPublishedAddressOfTheRealData) {
  // Any open or read failure gives empty text here, stopping the test.
  const std::string text = only_member(testsupport::data_dir() / "japanpost/utf_ken_all.zip");
  ASSERT_FALSE(text.empty());
  tavoru::app::DelimitedReader reader(text, ',');
  std::vector<std::string> fields;
  std::size_t rows = 0;
  while (reader.next(fields) == tavoru::app::DelimitedReader::Status::kRecord) {
    // Fewer than nine fields stops the test and reports the reader's current line.
    ASSERT_GE(fields.size(), 9u) << reader.line();
    // Fields 6, 7 and 8 joined form the published address, and fields 6 and 7 are the prefix every
    // result must keep.
    const std::string published = fields[6] + fields[7] + fields[8];
    const std::string mailing = mailing_address(published);
    ++rows;
    for (const char* left : {"（", "）", "「", "〔", "以下に掲載がない場合", "の次に番地がくる場合"}) {
      EXPECT_EQ(mailing.find(left), std::string::npos) << published << " → " << mailing;
    }
    EXPECT_TRUE(mailing.starts_with(fields[6] + fields[7])) << published << " → " << mailing;
    // A town area like 利島村一円 is a remark and must shrink to the municipality; a town area that is
    // exactly 一円 is the place-name case and is skipped.
    if (fields[8].ends_with("一円") && fields[8] != "一円") {
      EXPECT_TRUE(mailing.ends_with(fields[7])) << published << " → " << mailing;
    }
    if (published.ends_with("階）") && !published.ends_with("階層不明）")) {
      // 階 takes three bytes in UTF-8, so size-4 is the byte before it and must be an ASCII digit,
      // e.g. …（４７階） → …47階 ends in '7' then 階.
      EXPECT_TRUE(mailing.ends_with("階") && mailing[mailing.size() - 4] >= '0' && mailing[mailing.size() - 4] <= '9')
          << published << " → " << mailing;
    }
  }
  // Requiring over 120000 rows keeps a truncated or wrong archive from passing with few checks.
  EXPECT_GT(rows, 120000u);
}

}  // namespace

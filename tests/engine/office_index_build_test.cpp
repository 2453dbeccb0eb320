// The office index build: office names and addresses, both directions, name
// lists, and the acquisition of the office dataset (Shift JIS, empty file).
#include <gtest/gtest.h>

#include <filesystem>

#include "support/local_http_server.h"
#include "support/office_fixture.h"
#include "support/test_support.h"
#include "tavoru_engine/dataset/dataset_date.h"
#include "tavoru_engine/dataset/datasets.h"
#include "tavoru_engine/office/office_lookup.h"
#include "tavoru_engine/office/office_text.h"
#include "tavoru_engine/text/unicode.h"

namespace {

namespace fs = std::filesystem;
using testsupport::CapturedLog;
using testsupport::office_line;
using testsupport::StatusRecorder;
using testsupport::TempDir;
using tavoru::engine::Direction;
using tavoru::engine::Outcome;

// Three published offices in the fixture's CSV form, built into rows in this order. Two share
// 東京都町田市, so the name lists must drop the duplicate, and the second carries 大字, ヶ and a kanji 一丁目
// for the address normaliser.
const std::string kCsv =
    office_line("（株）山田商事　町田営業所", "東京都", "町田市", "中町", "１－２－３", "1948601") +
    office_line("霞ヶ浦商会", "茨城県", "土浦市", "大字霞ヶ浦", "一丁目２番地３", "3008601") +
    office_line("山田商事　株式会社", "東京都", "町田市", "原町田", "４－５", "1948602");

// Each published name has one normalised form. Abbreviated legal forms, bracketed or closed by a
// lone bracket, are expanded. Punctuation, brackets and spaces are dropped. Full-width letters and
// digits become ASCII, and variant characters fold (ヶ to ケ, 會 to 会).
TEST(OfficeName, LegalFormsPunctuationSpacesAndKanji) {
  const struct {
    const char* published;
    const char* normalized;
  } cases[] = {
      {"(株)山田商事", "株式会社山田商事"},
      {"山田商事(株)", "山田商事株式会社"},
      {"（株）山田商事", "株式会社山田商事"},
      {"株)山田商事", "株式会社山田商事"},
      {"カ)ヤマダ", "株式会社ヤマダ"},
      {"ｶ)ﾔﾏﾀﾞ", "株式会社ヤマダ"},
      {"山田 株)", "山田株式会社"},
      {"山田株)", "山田株"},  // a closing bracket alone counts only at the start or after a space
      {"㈱山田", "株式会社山田"},
      {"㈲山田", "有限会社山田"},
      {"(有)山田", "有限会社山田"},
      {"有)山田", "有限会社山田"},
      {"(独)山田機構", "独立行政法人山田機構"},
      {"(財)山田財団", "財団法人山田財団"},
      {"(学)山田学園", "学校法人山田学園"},
      {"(医)山田会", "医療法人山田会"},
      {"(社)山田協会", "社団法人山田協会"},
      {"(宗)山田寺", "宗教法人山田寺"},
      {"山田・商事", "山田商事"},
      {"【本社】山田商事", "本社山田商事"},
      {"「山田」『商事』〈本〉《店》〔一〕、。", "山田商事本店一"},
      {"山田 商事　本店\t第一", "山田商事本店第一"},
      {"A.B-C<D>:;/,_~{E}[F]\\G", "ABCDEFG"},
      {"ＡＢＣ－１～２―３", "ABC123"},
      {"霞ヶ浦商会", "霞ケ浦商会"},
      {"霞ヵ浦商会", "霞カ浦商会"},
      {"山田會館", "山田会館"},
      {"", ""},
  };
  // The published text is printed with a failure so a broken case can be found in the list.
  for (const auto& c : cases) EXPECT_EQ(tavoru::engine::normalize_office_name(c.published), c.normalized) << c.published;
}

// Office addresses are normalised like other addresses, and 大字, の or ノ, and every 町 are also
// dropped. The last applies even inside a city name, so 町田市 becomes 田市.
TEST(OfficeAddress, NormalisedAsAddressesWithoutAzaNoAndMachi) {
  using tavoru::engine::normalize_office_address;
  // Both 町 go, the one in 町田市 and the one in 中町, and the full-width block numbers become 1-2-3.
  EXPECT_EQ(normalize_office_address("東京都町田市中町１－２－３"), "東京都田市中1-2-3");
  // The kanji 一 becomes 1, 番地 followed by a number becomes a dash, and ヶ becomes が here, while the
  // name normaliser gives ケ.
  EXPECT_EQ(normalize_office_address("茨城県土浦市大字霞ヶ浦一丁目２番地３"), "茨城県土浦市霞が浦1丁目2-3");
  // ノ between numbers joins them with a dash, and の inside the place name 丸の内 is dropped.
  EXPECT_EQ(normalize_office_address("東京都千代田区丸の内１丁目１ノ１"), "東京都千代田区丸内1丁目1-1");
  EXPECT_EQ(normalize_office_address(""), "");
}

// Each test builds from kCsv unless it passes its own text. The log and status members collect
// what the build reports.
class OfficeBuild : public ::testing::Test {
 protected:
  CapturedLog log;
  StatusRecorder status;
  std::shared_ptr<const tavoru::engine::OfficeIndex> build(Direction direction, const std::string& csv = kCsv) {
    return tavoru::engine::build_office_index(tavoru::engine::CsvLines(csv), direction, log.logger(),
                                              status.callback());
  }
  // Seven fields of each row are joined with '|' in row order, so one comparison covers the code,
  // both the compared and the published texts, and the municipality fields.
  std::vector<std::string> row_texts(Direction direction, const std::string& csv = kCsv) {
    std::vector<std::string> out;
    const auto index = build(direction, csv);
    for (const tavoru::engine::OfficeRow& r : index->rows()) {
      out.push_back(std::string(r.zipcode) + "|" + std::string(r.office_name) + "|" + std::string(r.address) + "|" +
                    std::string(r.pref_city) + "|" + std::string(r.city) + "|" + std::string(r.published_office_name) +
                    "|" + std::string(r.published_address));
    }
    return out;
  }
};

// Reading by code keeps name and address as published. The address joins prefecture, city, town
// and block text, and pref_city joins prefecture and city.
TEST_F(OfficeBuild, PostalCodeToAddressModeKeepsThePublishedTexts) {
  const std::vector<std::string> expected = {
      "1948601|（株）山田商事　町田営業所|東京都町田市中町１－２－３|東京都町田市|町田市|（株）山田商事　町田営業所|"
      "東京都町田市中町１－２－３",
      "3008601|霞ヶ浦商会|茨城県土浦市大字霞ヶ浦一丁目２番地３|茨城県土浦市|土浦市|霞ヶ浦商会|"
      "茨城県土浦市大字霞ヶ浦一丁目２番地３",
      "1948602|山田商事　株式会社|東京都町田市原町田４－５|東京都町田市|町田市|山田商事　株式会社|"
      "東京都町田市原町田４－５",
  };
  EXPECT_EQ(row_texts(Direction::code_to_address), expected);
}

// Only office_name and address are normalised. pref_city, city and both published texts keep 町田市
// as written, while the address shows 田市.
TEST_F(OfficeBuild, AddressToPostalCodeModeNormalisesNameAndAddressOnly) {
  const std::vector<std::string> expected = {
      "1948601|株式会社山田商事町田営業所|東京都田市中1-2-3|東京都町田市|町田市|（株）山田商事　町田営業所|"
      "東京都町田市中町１－２－３",
      "3008601|霞ケ浦商会|茨城県土浦市霞が浦1丁目2-3|茨城県土浦市|土浦市|霞ヶ浦商会|"
      "茨城県土浦市大字霞ヶ浦一丁目２番地３",
      "1948602|山田商事株式会社|東京都田市原田4-5|東京都町田市|町田市|山田商事　株式会社|東京都町田市原町田４－５",
  };
  EXPECT_EQ(row_texts(Direction::address_to_code), expected);
}

// Every quote is removed, the doubled one inside 山田""商事 too. The second line has four fields and
// yields no row. An empty block field leaves the address ending at the town.
TEST_F(OfficeBuild, QuotesRemovedEverywhereAndShortLinesSkipped) {
  const std::string csv = "13209,\"x\",\"山田\"\"商事\",\"東京都\",\"町田市\",\"中町\",\"\",\"1948601\"\n"
                          "13209,\"x\",\"short\",\"東京都\"\n";
  EXPECT_EQ(row_texts(Direction::code_to_address, csv),
            std::vector<std::string>{"1948601|山田商事|東京都町田市中町|東京都町田市|町田市|山田商事|東京都町田市中町"});
}

// Names are listed in the order first seen, each once, even though two rows share 東京都町田市.
TEST_F(OfficeBuild, NameListsHoldEachPublishedNameOnce) {
  const auto index = build(Direction::address_to_code);
  EXPECT_EQ(index->pref_city_names(), (std::vector<std::string>{"東京都町田市", "茨城県土浦市"}));
  EXPECT_EQ(index->city_names(), (std::vector<std::string>{"町田市", "土浦市"}));
}

// A build alone reports exactly two status texts, a start and a finish, and four INFO lines. There
// are no acquisition lines, since CsvLines hands the text straight to the build.
TEST_F(OfficeBuild, StatusTextsAndFinishLines) {
  build(Direction::address_to_code);
  EXPECT_EQ(status.texts(), (std::vector<std::string>{"「事業所の個別郵便番号データ」 を正規化しています...",
                                                       "「事業所の個別郵便番号データ」 の正規化が完了しました。"}));
  EXPECT_EQ(log.lines_without_times(), (std::vector<std::string>{
                                           "INFO 　行のリストから表への変換が完了しました。[T]",
                                           "INFO 　都道府県名と市区郡町村名一覧の生成が完了しました。[T]",
                                           "INFO 　市区郡町村名一覧の生成が完了しました。[T]",
                                           "INFO 　「事業所の個別郵便番号データ」の正規化が完了しました。[T]",
                                       }));
}

// ---- Acquisition of the office dataset ----

std::string cp932(const std::string& utf8) {
  // Encodes UTF-8 text to code page 932 (Shift JIS) bytes. A failed encoding fails the test and
  // yields an empty string.
  auto encoded = tavoru::engine::unicode::encode_cp932(utf8);
  EXPECT_TRUE(encoded.bytes) << encoded.error;
  return encoded.bytes.value_or("");
}

// Paths are relative ("__data"), and each test gets its own TempDir.
class OfficeAcquisition : public ::testing::Test {
 protected:
  TempDir cwd{true};
  CapturedLog log;
  StatusRecorder status;
  std::shared_ptr<const tavoru::engine::OfficeIndex> load(Direction direction) {
    return tavoru::engine::load_office_index(direction, "__data", log.logger(), status.callback());
  }
  // Writes the kept copy of an earlier download. The loader reads it when no fresh file can be
  // had, or when the fresh one is empty.
  void put_previous(const std::string& bytes) {
    testsupport::write_file("__data/jigyosyo/previous/JIGYOSYO.CSV", bytes);
  }
};

// The archive holds the Shift JIS CSV and is served at the published path, and the environment
// variable points the download at this server. After loading, the unpacked member has moved to
// previous and current is left empty.
TEST_F(OfficeAcquisition, DownloadsUnpacksDecodesShiftJisAndBuilds) {
  testsupport::LocalHttpServer server;
  TempDir zips;
  testsupport::make_zip(zips / "jigyosyo.zip", {{"JIGYOSYO.CSV", cp932(kCsv)}});
  server.serve(testsupport::kOfficeArchivePath, testsupport::read_file(zips / "jigyosyo.zip"));
  testsupport::ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", server.base_url());
  const auto index = load(Direction::code_to_address);
  ASSERT_NE(index, nullptr);
  // The hyphenated code is accepted, and reading by code returns the published texts unchanged.
  const auto office = tavoru::engine::find_office(*index, "194-8601");
  EXPECT_EQ(office.address, "東京都町田市中町１－２－３");
  EXPECT_EQ(office.office_name, "（株）山田商事　町田営業所");
  EXPECT_TRUE(fs::is_regular_file("__data/jigyosyo/previous/JIGYOSYO.CSV"));
  EXPECT_TRUE(fs::is_empty("__data/jigyosyo/current"));
  EXPECT_EQ(status.texts(), (std::vector<std::string>{
                                "「事業所の個別郵便番号データ」 をダウンロードしています...",
                                "「事業所の個別郵便番号データ」 の書庫ファイルを展開しています...",
                                "「事業所の個別郵便番号データ」 を読み込んでいます...",
                                "「事業所の個別郵便番号データ」 を正規化しています...",
                                "「事業所の個別郵便番号データ」 の正規化が完了しました。",
                            }));
  // The date of the archive member, which the kept copy has.
  const std::string date = *tavoru::engine::file_date_text("__data/jigyosyo/previous/JIGYOSYO.CSV");
  // The directory and move step is logged twice: once before the download and once after
  // normalising, when the fresh file is moved to previous.
  const std::string rotation =
      "INFO 　ダウンロードしたファイルの保存先ディレクトリの作成、またはダウンロードファイルの移動処理が完了しました。[T]";
  EXPECT_EQ(log.lines_without_times(), (std::vector<std::string>{
                                           "INFO 「事業所の個別郵便番号データ」の取得工程を開始しました。",
                                           rotation,
                                           "INFO 　「事業所の個別郵便番号データ」のダウンロードが完了しました。[T]",
                                           "INFO 　「事業所の個別郵便番号データ」の書庫ファイルの展開が完了しました。[T]",
                                           "INFO 　「事業所の個別郵便番号データ」の読み込みが完了しました。[T]",
                                           "INFO 　行のリストから表への変換が完了しました。[T]",
                                           "INFO 　都道府県名と市区郡町村名一覧の生成が完了しました。[T]",
                                           "INFO 　市区郡町村名一覧の生成が完了しました。[T]",
                                           "INFO 　「事業所の個別郵便番号データ」の正規化が完了しました。[T]",
                                           rotation,
                                           "INFO 　「事業所の個別郵便番号データ」の日付：" + date,
                                           "INFO 「事業所の個別郵便番号データ」の取得工程が完了しました。[T]",
                                       }));
}

// Nothing is served at kOfficeArchivePath, so the first request fails with 404. The archive is
// found at this other path instead.
TEST_F(OfficeAcquisition, FindsTheMovedArchiveAfterA404) {
  testsupport::LocalHttpServer server;
  TempDir zips;
  testsupport::make_zip(zips / "jigyosyo.zip", {{"JIGYOSYO.CSV", cp932(kCsv)}});
  server.serve("/service/search/zipcode/download/office/zip/jigyosyo.zip", testsupport::read_file(zips / "jigyosyo.zip"));
  testsupport::ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", server.base_url());
  const auto index = load(Direction::address_to_code);
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(tavoru::engine::find_office_code(*index, "東京都町田市原町田4-5", "山田商事(株)").code, "1948602");
}

TEST_F(OfficeAcquisition, BytesThatAreNotShiftJisAbort) {
  // Nothing listens on port 1, so the download fails and the loader turns to the kept copy.
  testsupport::ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", "http://127.0.0.1:1");
  // 0x81 0x20: a lead byte whose second byte cannot follow it, in a line of the published width.
  put_previous(cp932(kCsv) + "13209,\"x\",\"\x81\x20\",\"東京都\",a,a,a,a,a,a,a,a,a\r\n");
  // A decoding failure gives no index at all rather than a partial one.
  EXPECT_EQ(load(Direction::code_to_address), nullptr);
  EXPECT_EQ(status.last(), "「事業所の個別郵便番号データ」 をダウンロードできませんでした。");
  const auto lines = log.lines_without_times();
  // The last four lines are the fallback notice, the read error, the decoder's error text and the
  // abort line.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[lines.size() - 4], "INFO 　前回ダウンロードされた「事業所の個別郵便番号データ」を読み込みます。");
  EXPECT_EQ(lines[lines.size() - 3], "ERROR 「事業所の個別郵便番号データ」を読み込めませんでした。");
  EXPECT_EQ(lines[lines.size() - 2].rfind("ERROR UnicodeDecodeError : ", 0), 0u) << lines[lines.size() - 2];
  EXPECT_EQ(lines.back(), "INFO -------- 検索を中断しました --------");
}

TEST_F(OfficeAcquisition, MissingFileAborts) {
  // With no server and no kept copy there is nothing to read, so the load returns null.
  testsupport::ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", "http://127.0.0.1:1");
  EXPECT_EQ(load(Direction::address_to_code), nullptr);
  const auto lines = log.lines_without_times();
  ASSERT_GE(lines.size(), 3u);
  // The missing-file error is the third line from the end, before the closing abort line.
  EXPECT_EQ(lines[lines.size() - 3], "ERROR 「事業所の個別郵便番号データ」ファイルがありません。");
  EXPECT_EQ(lines.back(), "INFO -------- 検索を中断しました --------");
}

// An empty file from the archive is set aside. The kept copy answers the lookup.
TEST_F(OfficeAcquisition, AnEmptyFreshFileIsNotTrustedAndThePreviousCopyAnswers) {
  testsupport::LocalHttpServer server;
  TempDir zips;
  testsupport::make_zip(zips / "jigyosyo.zip", {{"JIGYOSYO.CSV", ""}});
  server.serve(testsupport::kOfficeArchivePath, testsupport::read_file(zips / "jigyosyo.zip"));
  testsupport::ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", server.base_url());
  put_previous(cp932(kCsv));
  const auto index = load(Direction::code_to_address);
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(tavoru::engine::find_office(*index, "194-8601").office_name, "（株）山田商事　町田営業所");
  // The kept copy's bytes are unchanged, so the empty download did not overwrite it.
  EXPECT_EQ(testsupport::read_file("__data/jigyosyo/previous/JIGYOSYO.CSV"), cp932(kCsv));
}

TEST_F(OfficeAcquisition, AnEmptyFileGivesAnEmptyIndex) {
  testsupport::ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", "http://127.0.0.1:1");
  // A kept copy that is empty is still read, unlike an empty fresh file. It yields an index with
  // no rows rather than null.
  put_previous("");
  const auto index = load(Direction::address_to_code);
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(index->size(), 0u);
  // Both lookup directions give not_found on the empty index, and the acquisition still finishes
  // with its normal closing line and status.
  EXPECT_EQ(tavoru::engine::find_office_code(*index, "東京都町田市", "山田商事").outcome, Outcome::not_found);
  EXPECT_EQ(tavoru::engine::find_office(*index, "1948601").outcome, Outcome::not_found);
  EXPECT_EQ(log.lines_without_times().back(), "INFO 「事業所の個別郵便番号データ」の取得工程が完了しました。[T]");
  EXPECT_EQ(status.last(), "「事業所の個別郵便番号データ」 の正規化が完了しました。");
}

}  // namespace

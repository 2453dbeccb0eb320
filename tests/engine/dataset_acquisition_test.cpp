// Acquisition of the address dataset: download (local HTTP server, file://,
// HTTPS with an untrusted certificate), unpacking, fallback and folder rotation.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/local_http_server.h"
#include "support/test_support.h"
#include "tavoru_engine/address/address_build.h"
#include "tavoru_engine/dataset/dataset_acquirer.h"
#include "tavoru_engine/dataset/dataset_date.h"
#include "tavoru_engine/dataset/dataset_folders.h"
#include "tavoru_engine/dataset/datasets.h"
#include "tavoru_engine/dataset/published_records.h"
#include "tavoru_engine/dataset/zip_extract.h"

// Passed to posix_spawnp so the openssl child gets this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using testsupport::CapturedLog;
using testsupport::LocalHttpServer;
using testsupport::ScopedEnv;
using testsupport::StatusRecorder;
using testsupport::TempDir;

// Four rows of fifteen fields with CRLF ends; the last two share code 0640941, so a lookup of that
// code gives several answers, while 1000001 and 0600000 each give one.
const std::string kCsv =
    "13101,\"100  \",\"1000001\",\"トウキョウト\",\"チヨダク\",\"チヨダ\",\"東京都\",\"千代田区\",\"千代田\",0,0,0,0,0,0\r\n"
    "01101,\"060  \",\"0600000\",\"ホッカイドウ\",\"サッポロシチュウオウク\",\"イカニ\",\"北海道\",\"札幌市中央区\",\"以下に掲載がない場合\",0,0,0,0,0,0\r\n"
    "01101,\"064  \",\"0640941\",\"ホッカイドウ\",\"サッポロシチュウオウク\",\"アサヒガオカ\",\"北海道\",\"札幌市中央区\",\"旭ケ丘\",0,0,1,0,0,0\r\n"
    "01101,\"064  \",\"0640941\",\"ホッカイドウ\",\"サッポロシチュウオウク\",\"アサヒガオカ\",\"北海道\",\"札幌市中央区\",\"旭ケ丘（その他）\",0,0,1,0,0,0\r\n";
// One LF-ended row whose town is 前回の千代田, so an answer of that text shows the previous copy was
// used.
const std::string kOldCsv =
    "13101,\"100  \",\"1000001\",\"トウキョウト\",\"チヨダク\",\"チヨダ\",\"東京都\",\"千代田区\",\"前回の千代田\",0,0,0,0,0,0\n";

// Writes the members into a zip in a throwaway folder and returns the archive's bytes for a server
// to hand out.
std::string zip_bytes(const std::vector<std::pair<std::string, std::string>>& members) {
  TempDir dir;
  testsupport::make_zip(dir / "a.zip", members);
  return testsupport::read_file(dir / "a.zip");
}

// Relative paths of the regular files below dir, at any depth and sorted; folders are not listed,
// so an empty folder and a missing one both give an empty vector.
std::vector<std::string> files_in(const fs::path& dir) {
  std::vector<std::string> names;
  if (!fs::exists(dir)) return names;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (e.is_regular_file()) names.push_back(fs::relative(e.path(), dir).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The address of a code as a list cell writes it.
std::string address_of(const tavoru::engine::PostalCodeIndex& index, const char* zipcode) {
  // Maps the outcomes to the marks a list cell writes: "---" for none, "***" for several,
  // otherwise the address itself.
  const auto r = tavoru::engine::find_address(index, zipcode);
  if (r.outcome == tavoru::engine::Outcome::not_found) return "---";
  if (r.outcome == tavoru::engine::Outcome::several) return "***";
  return r.address;
}

// A working folder "__data" in a fresh current folder.
class Acquisition : public ::testing::Test {
 protected:
  TempDir cwd{true};
  CapturedLog log;
  StatusRecorder status;
  std::shared_ptr<const tavoru::engine::PostalCodeIndex> index;
  // Acquires the address data into the postal code → address index.
  bool load() {
    // The result is kept in index so the test can query it afterwards; nullptr means the
    // acquisition aborted.
    index = tavoru::engine::load_postal_code_index("__data", log.logger(), status.callback());
    return index != nullptr;
  }
  // A file named KEN_ALL.CSV in previous, with no record file beside it, stands for a copy kept by
  // an earlier run.
  void put_previous(const std::string& csv) { testsupport::write_file("__data/zipcode/previous/KEN_ALL.CSV", csv); }
};

// After a good download the fresh copy replaces the previous one: previous holds the unpacked CSV
// and its .record file, KEN_ALL.CSV is gone, and current is left empty.
TEST_F(Acquisition, DownloadsUnpacksBuildsAndKeepsTheCopy) {
  LocalHttpServer server;
  server.serve(testsupport::kPostalArchivePath, zip_bytes({{"utf_ken_all.csv", kCsv}}));
  ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", server.base_url());
  put_previous(kOldCsv);
  ASSERT_TRUE(load());
  EXPECT_EQ(address_of(*index, "100-0001"), "東京都千代田区千代田");
  EXPECT_EQ(files_in("__data/zipcode/current"), std::vector<std::string>{});
  EXPECT_EQ(files_in("__data/zipcode/previous"), (std::vector<std::string>{"utf_ken_all.csv", "utf_ken_all.zip.record"}));
  const std::vector<std::string> expected_status = {
      "「住所の郵便番号データ」 をダウンロードしています...",
      "「住所の郵便番号データ」 の書庫ファイルを展開しています...",
      "「住所の郵便番号データ」 を読み込んでいます...",
      "「住所の郵便番号データ」 を正規化しています...",
      "「住所の郵便番号データ」 の正規化が完了しました。",
  };
  EXPECT_EQ(status.texts(), expected_status);
  const auto lines = log.lines_without_times();
  // At least eight lines are needed before the indexed lines below can be read.
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines.front(), "INFO 「住所の郵便番号データ」の取得工程を開始しました。");
  EXPECT_EQ(lines[2], "INFO 　「住所の郵便番号データ」のダウンロードが完了しました。[T]");
  EXPECT_EQ(lines[3], "INFO 　「住所の郵便番号データ」の書庫ファイルの展開が完了しました。[T]");
  EXPECT_EQ(lines[4], "INFO 　「住所の郵便番号データ」の読み込みが完了しました。[T]");
  EXPECT_EQ(lines.back(), "INFO 「住所の郵便番号データ」の取得工程が完了しました。[T]");
}

// Only the old path is served as missing, so the second request must go to the new path, and the
// log shows the 404 before the completed download.
TEST_F(Acquisition, TriesTheCurrentPathOnlyAfterA404) {
  LocalHttpServer server;
  server.serve("/service/search/zipcode/download/utf/zip/utf_ken_all.zip", zip_bytes({{"utf_ken_all.csv", kCsv}}));
  ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", server.base_url());
  ASSERT_TRUE(load());
  EXPECT_EQ(server.requests(), (std::vector<std::string>{"/zipcode/dl/utf/zip/utf_ken_all.zip",
                                                          "/service/search/zipcode/download/utf/zip/utf_ken_all.zip"}));
  const auto lines = log.lines_without_times();
  EXPECT_EQ(lines[2], "ERROR 「住所の郵便番号データ」をダウンロードできませんでした。");
  // rfind with position 0 is a starts-with test, since the rest of the line carries the server's
  // own text.
  EXPECT_EQ(lines[3].rfind("ERROR HTTPError : HTTP Error 404", 0), 0u) << lines[3];
  EXPECT_EQ(lines[4], "INFO 　「住所の郵便番号データ」のダウンロードが完了しました。[T]");
  EXPECT_EQ(address_of(*index, "1000001"), "東京都千代田区千代田");
}

// A 503 is answered once: the single request shows the second path is not tried, and the previous
// copy answers.
TEST_F(Acquisition, AnotherHttpErrorDoesNotTryTheNextPath) {
  LocalHttpServer server;
  server.serve(testsupport::kPostalArchivePath, "busy", 503);
  ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", server.base_url());
  put_previous(kOldCsv);
  ASSERT_TRUE(load());
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(address_of(*index, "1000001"), "東京都千代田区前回の千代田");
}

// Nothing listening and a 404 on both paths both fall back to the kept KEN_ALL.CSV, and previous
// keeps only that file, so a failed download replaces nothing.
TEST_F(Acquisition, FallsBackToThePreviousCopyWhenTheDownloadFails) {
  struct Case {
    const char* what;
    std::function<std::string(LocalHttpServer&)> base;
  } cases[] = {
      {"server down", [](LocalHttpServer&) { return std::string("http://127.0.0.1:1"); }},
      {"404 everywhere", [](LocalHttpServer& s) { return s.base_url(); }},
  };
  // Each case has its own folder, log and server, so nothing carries over between cases.
  for (const auto& c : cases) {
    TempDir inner(true);
    CapturedLog inner_log;
    LocalHttpServer server;
    ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", c.base(server));
    testsupport::write_file("__data/zipcode/previous/KEN_ALL.CSV", kOldCsv);
    const auto inner_index = tavoru::engine::load_postal_code_index("__data", inner_log.logger(), {});
    ASSERT_NE(inner_index, nullptr) << c.what;
    EXPECT_EQ(address_of(*inner_index, "1000001"), "東京都千代田区前回の千代田") << c.what;
    const auto lines = inner_log.lines_without_times();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "INFO 　前回ダウンロードされた「住所の郵便番号データ」を読み込みます。"),
              lines.end())
        << c.what;
    EXPECT_EQ(files_in("__data/zipcode/previous"), std::vector<std::string>{"KEN_ALL.CSV"}) << c.what;
  }
}

// No server and no kept copy: the working folders are still made, the download error and the
// missing file are logged, and the run aborts after exactly eight lines.
TEST_F(Acquisition, FirstRunOfflineWithoutPreviousCopyAborts) {
  ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", "http://127.0.0.1:1");
  EXPECT_FALSE(load());
  EXPECT_EQ(status.last(), "「住所の郵便番号データ」 をダウンロードできませんでした。");
  const auto lines = log.lines_without_times();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "INFO 「住所の郵便番号データ」の取得工程を開始しました。");
  EXPECT_EQ(lines[1],
            "INFO 　ダウンロードしたファイルの保存先ディレクトリの作成、またはダウンロードファイルの移動処理が完了しました。[T]");
  EXPECT_EQ(lines[2], "ERROR 「住所の郵便番号データ」をダウンロードできませんでした。");
  EXPECT_EQ(lines[3].rfind("ERROR URLError : ", 0), 0u) << lines[3];
  EXPECT_EQ(lines[4], "INFO 　前回ダウンロードされた「住所の郵便番号データ」を読み込みます。");
  EXPECT_EQ(lines[5], "ERROR 「住所の郵便番号データ」ファイルがありません。");
  EXPECT_EQ(lines[6].rfind("ERROR FileNotFoundError : ", 0), 0u) << lines[6];
  EXPECT_EQ(lines[7], "INFO -------- 検索を中断しました --------");
  EXPECT_TRUE(fs::is_directory("__data/zipcode/current"));
  EXPECT_TRUE(fs::is_directory("__data/zipcode/previous"));
}

// An HTML body where a zip is expected: unpacking fails, the archive stays in current, and
// previous keeps its old CSV.
TEST_F(Acquisition, ABodyThatIsNotAZipLeavesTheArchiveAndUsesThePreviousCopy) {
  LocalHttpServer server;
  server.serve(testsupport::kPostalArchivePath, "<html>maintenance</html>");
  ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", server.base_url());
  put_previous(kOldCsv);
  ASSERT_TRUE(load());
  EXPECT_EQ(address_of(*index, "1000001"), "東京都千代田区前回の千代田");
  EXPECT_EQ(files_in("__data/zipcode/current"), std::vector<std::string>{"utf_ken_all.zip"});
  EXPECT_EQ(files_in("__data/zipcode/previous"), std::vector<std::string>{"KEN_ALL.CSV"});
  const auto lines = log.lines_without_times();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "ERROR 「住所の郵便番号データ」の書庫ファイルを展開できませんでした。"),
            lines.end());
}

// Each case serves a fresh copy that must be refused against a kept copy of four lines; the kept
// file must come out byte for byte the same, and the fresh archive stays in current.
TEST_F(Acquisition, ABadFreshCopyIsNeverUsedNorKeptAndThePreviousCopyAnswers) {
  // Four lines, so that a fresh file of one line is implausibly short.
  const std::string previous = kOldCsv + kCsv.substr(kCsv.find('\n') + 1);
  const std::string short_line = "13101,\"100  \",\"1000001\",\"トウキョウト\"\r\n";
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> members;
    const char* error;  // the first ERROR line
    const char* detail;  // how the second one starts
  } cases[] = {
      {"bad UTF-8", {{"utf_ken_all.csv", "13101,\xff\xfe broken\n"}}, "を読み込めませんでした。", "UnicodeDecodeError : "},
      {"no CSV member", {{"readme.txt", kCsv}}, "ファイルがありません。", "FileNotFoundError : "},
      {"empty CSV", {{"utf_ken_all.csv", ""}}, "を読み込めませんでした。", "ValueError : the table has no lines"},
      {"short lines", {{"utf_ken_all.csv", kCsv + short_line}}, "を読み込めませんでした。",
       "ValueError : line 5 does not have 15 fields"},
      {"a quarter of the rows", {{"utf_ken_all.csv", kCsv.substr(0, kCsv.find('\n') + 1)}}, "を読み込めませんでした。",
       "ValueError : 1 lines where the previous copy had 4"},
  };
  for (const auto& c : cases) {
    TempDir inner(true);
    CapturedLog inner_log;
    LocalHttpServer server;
    server.serve(testsupport::kPostalArchivePath, zip_bytes(c.members));
    ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", server.base_url());
    put_previous(previous);
    const auto inner_index = tavoru::engine::load_postal_code_index("__data", inner_log.logger(), {});
    ASSERT_NE(inner_index, nullptr) << c.what;
    EXPECT_EQ(address_of(*inner_index, "1000001"), "東京都千代田区前回の千代田") << c.what;
    const auto lines = inner_log.lines_without_times();
    // The first ERROR line is found by its text; the line right after it carries the error's kind
    // and detail.
    const auto error = std::find(lines.begin(), lines.end(), std::string("ERROR 「住所の郵便番号データ」") + c.error);
    ASSERT_NE(error, lines.end()) << c.what;
    ASSERT_NE(error + 1, lines.end()) << c.what;
    // Starts-with test on the detail line, since the message may go on past the expected start.
    EXPECT_EQ(error[1].rfind(std::string("ERROR ") + c.detail, 0), 0u) << c.what << ": " << error[1];
    EXPECT_NE(std::find(error, lines.end(), "INFO 　前回ダウンロードされた「住所の郵便番号データ」を読み込みます。"),
              lines.end())
        << c.what;
    EXPECT_EQ(lines.back(), "INFO 「住所の郵便番号データ」の取得工程が完了しました。[T]") << c.what;
    EXPECT_EQ(testsupport::read_file("__data/zipcode/previous/KEN_ALL.CSV"), previous) << c.what;
    EXPECT_EQ(files_in("__data/zipcode/current"), std::vector<std::string>{"utf_ken_all.zip"}) << c.what;
  }
}

// kCsv cut before the first 064 row keeps two of the four previous lines and is accepted, where
// the single line of the case above is refused; 0640941 then has no answer and previous holds the
// fresh copy.
TEST_F(Acquisition, AFreshCopyOfHalfThePreviousRowsIsStillPlausible) {
  LocalHttpServer server;
  server.serve(testsupport::kPostalArchivePath, zip_bytes({{"utf_ken_all.csv", kCsv.substr(0, kCsv.find("01101,\"064"))}}));
  ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", server.base_url());
  put_previous(kCsv);
  ASSERT_TRUE(load());
  EXPECT_EQ(address_of(*index, "0640941"), "---");
  EXPECT_EQ(files_in("__data/zipcode/previous"), (std::vector<std::string>{"utf_ken_all.csv", "utf_ken_all.zip.record"}));
}

// Member names that climb out with ".." or start with "/" must not be written outside the unpack
// folder, while the CSV one folder down is still found and used.
TEST_F(Acquisition, MembersNeverLandOutsideTheFolderAndSubFoldersAreSearched) {
  LocalHttpServer server;
  server.serve(testsupport::kPostalArchivePath,
               zip_bytes({{"../evil.txt", "x"}, {"/abs.txt", "y"}, {"data/ken_all.csv", kCsv}}));
  ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", server.base_url());
  ASSERT_TRUE(load());
  EXPECT_FALSE(fs::exists("__data/zipcode/evil.txt"));
  EXPECT_FALSE(fs::exists("/abs.txt"));
  EXPECT_EQ(address_of(*index, "1000001"), "東京都千代田区千代田");
  // The CSV taken from the sub-folder lands directly in the previous folder.
  EXPECT_EQ(files_in("__data/zipcode/previous"), (std::vector<std::string>{"ken_all.csv", "utf_ken_all.zip.record"}));
  EXPECT_EQ(files_in("__data/zipcode/current"), std::vector<std::string>{});
}

// A CSV already in current from an unfinished run is not taken as a fresh copy when the download
// fails: it is cleared away and previous keeps its own file.
TEST_F(Acquisition, ACsvLeftByAnInterruptedRunIsNeverPromoted) {
  testsupport::write_file("__data/zipcode/current/left.csv", "13101,broken\n");
  put_previous(kOldCsv);
  ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", "http://127.0.0.1:1");
  ASSERT_TRUE(load());
  EXPECT_EQ(address_of(*index, "1000001"), "東京都千代田区前回の千代田");
  EXPECT_EQ(files_in("__data/zipcode/previous"), std::vector<std::string>{"KEN_ALL.CSV"});
  EXPECT_EQ(files_in("__data/zipcode/current"), std::vector<std::string>{});
}

// The first load stores the ETag in a .validators file; the second sends it as If-None-Match, and
// the 304 reuses the kept copy with no error line and no file changed.
TEST_F(Acquisition, UnchangedDataIsNotDownloadedAgain) {
  using Response = LocalHttpServer::Response;
  LocalHttpServer server;
  server.serve(testsupport::kPostalArchivePath,
               Response{200, zip_bytes({{"utf_ken_all.csv", kCsv}}), {"ETag: \"v1\""}, Response::Pace::whole});
  ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", server.base_url());
  ASSERT_TRUE(load());
  EXPECT_EQ(files_in("__data/zipcode/previous"),
            (std::vector<std::string>{"utf_ken_all.csv", "utf_ken_all.zip.record", "utf_ken_all.zip.validators"}));

  server.serve(testsupport::kPostalArchivePath, Response{304, "", {}, Response::Pace::whole});
  CapturedLog second;
  index = tavoru::engine::load_postal_code_index("__data", second.logger(), {});
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(address_of(*index, "1000001"), "東京都千代田区千代田");
  // The header is searched with its leading CRLF so it only matches at the start of a header line.
  EXPECT_NE(server.request_heads().back().find("\r\nIf-None-Match: \"v1\""), std::string::npos);
  const auto lines = second.lines_without_times();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "INFO 　「住所の郵便番号データ」は前回から更新されていません。"),
            lines.end());
  for (const auto& line : lines) EXPECT_NE(line.rfind("ERROR", 0), 0u) << line;
  EXPECT_EQ(files_in("__data/zipcode/previous"),
            (std::vector<std::string>{"utf_ken_all.csv", "utf_ken_all.zip.record", "utf_ken_all.zip.validators"}));
  EXPECT_EQ(files_in("__data/zipcode/current"), std::vector<std::string>{});
}

// One server, reconfigured between loads, brings about each CopyUsed value in turn; date reads the
// date kept with the copy, which a failed download leaves as it was.
TEST_F(Acquisition, TellsWhichCopyWasUsedAndItsDate) {
  using tavoru::engine::CopyUsed;
  using Response = LocalHttpServer::Response;
  LocalHttpServer server;
  ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", server.base_url());
  const auto load_copy = [&] {
    // The date starts as "unset", so the comparisons below show the load wrote a date of its own.
    tavoru::engine::AcquiredCopy copy{CopyUsed::fresh, "unset", {}};
    // The logger, status callback and stop token may all be left empty; the last argument receives
    // which copy answered.
    EXPECT_NE(tavoru::engine::load_postal_code_index("__data", {}, {}, {}, &copy), nullptr);
    return copy;
  };
  const auto date = [] {
    return tavoru::engine::kept_copy_date(tavoru::engine::postal_dataset(), "__data").value_or("none");
  };
  server.serve(testsupport::kPostalArchivePath,
               Response{200, zip_bytes({{"utf_ken_all.csv", kCsv}}), {"ETag: \"v1\""}, Response::Pace::whole});
  auto copy = load_copy();
  EXPECT_EQ(copy.copy, CopyUsed::fresh);
  EXPECT_EQ(copy.date, date());
  EXPECT_NE(copy.date, "none");
  server.serve(testsupport::kPostalArchivePath, Response{304, "", {}, Response::Pace::whole});
  EXPECT_EQ(load_copy().copy, CopyUsed::not_modified);
  server.serve(testsupport::kPostalArchivePath, "busy", 503);
  copy = load_copy();
  EXPECT_EQ(copy.copy, CopyUsed::previous_download_failed);
  EXPECT_EQ(copy.date, date());
  // A body that is not a zip and a CSV that is not valid UTF-8 are both counted as an unusable
  // fresh copy.
  server.serve(testsupport::kPostalArchivePath, "<html>maintenance</html>");
  EXPECT_EQ(load_copy().copy, CopyUsed::previous_fresh_unusable);
  server.serve(testsupport::kPostalArchivePath, zip_bytes({{"utf_ken_all.csv", "13101,\xff broken\n"}}));
  EXPECT_EQ(load_copy().copy, CopyUsed::previous_fresh_unusable);
}

// A kept copy that is not what it was when it was kept is never answered
// from: its validators are not sent (a 304 would lead back to it), and when
// no fresh copy can be had the acquisition fails, naming the copy.
TEST_F(Acquisition, ADamagedKeptCopyIsNeverUsed) {
  using Response = LocalHttpServer::Response;
  const std::string kept = "__data/zipcode/previous/utf_ken_all.csv";
  // kCsv up to and including the end of its second line.
  const std::string two_lines = kCsv.substr(0, kCsv.find('\n', kCsv.find('\n') + 1) + 1);
  std::string digit_changed = kCsv;
  // Changing one digit keeps the size, so only the checksum can show the change.
  digit_changed.replace(digit_changed.find("1000001"), 7, "1000007");
  const struct {
    const char* what;
    std::string content;
    bool record_removed;
    std::string problem;
  } cases[] = {
      {"cut in half", kCsv.substr(0, kCsv.size() / 2), false,
       kept + " has " + std::to_string(kCsv.size() / 2) + " bytes where " + std::to_string(kCsv.size()) +
           " were kept"},
      {"two of its lines", two_lines, false,
       kept + " has " + std::to_string(two_lines.size()) + " bytes where " + std::to_string(kCsv.size()) +
           " were kept"},
      {"a digit changed", digit_changed, false, kept + " has the checksum "},
      {"no record, a line cut short", "13101,\"100  \",\"1000001\"\r\n", true,
       "line 1 does not have 15 fields in " + kept},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir inner(true);
    LocalHttpServer server;
    ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", server.base_url());
    server.serve(testsupport::kPostalArchivePath,
                 Response{200, zip_bytes({{"utf_ken_all.csv", kCsv}}), {"ETag: \"v1\""}, Response::Pace::whole});
    ASSERT_NE(tavoru::engine::load_postal_code_index("__data", {}, {}), nullptr);
    EXPECT_EQ(files_in("__data/zipcode/previous"),
              (std::vector<std::string>{"utf_ken_all.csv", "utf_ken_all.zip.record", "utf_ken_all.zip.validators"}));
    // The kept CSV is overwritten after a good load, so it no longer matches what was recorded
    // when it was kept.
    testsupport::write_file(kept, c.content);
    if (c.record_removed) fs::remove("__data/zipcode/previous/utf_ken_all.zip.record");

    // The site down (or answering 304 to anything): nothing to answer from.
    for (const int site_status : {503, 304}) {
      server.serve(testsupport::kPostalArchivePath, Response{site_status, "", {}, Response::Pace::whole});
      CapturedLog failed_log;
      StatusRecorder failed_status;
      tavoru::engine::AcquiredCopy copy;
      EXPECT_EQ(tavoru::engine::load_postal_code_index("__data", failed_log.logger(), failed_status.callback(), {}, &copy),
                nullptr);
      EXPECT_EQ(server.request_heads().back().find("If-None-Match"), std::string::npos);
      // The problem must start with the damage detail and end with the reason it failed; what lies
      // between, such as the checksum value, is not compared.
      EXPECT_EQ(copy.problem.rfind("the kept copy is damaged (" + c.problem, 0), 0u) << copy.problem;
      EXPECT_TRUE(copy.problem.ends_with(") and no fresh copy could be had")) << copy.problem;
      EXPECT_EQ(failed_status.last(), "「住所の郵便番号データ」 をダウンロードできませんでした。");
      const auto lines = failed_log.lines_without_times();
      EXPECT_NE(std::find(lines.begin(), lines.end(), "ERROR 前回ダウンロードされた「住所の郵便番号データ」が壊れています。"),
                lines.end());
      EXPECT_EQ(testsupport::read_file(kept), c.content) << "left for the user to look at";
    }

    // The site back: a fresh copy replaces it.
    server.serve(testsupport::kPostalArchivePath, zip_bytes({{"utf_ken_all.csv", kCsv}}));
    // With the site back a normal download succeeds and the damaged file is overwritten with kCsv.
    ASSERT_TRUE(load());
    EXPECT_EQ(address_of(*index, "1000001"), "東京都千代田区千代田");
    EXPECT_EQ(testsupport::read_file(kept), kCsv);
  }
}

// A working folder this user may not write (tests run as root, so a child
// process drops to nobody) still answers from a sound kept copy, and says why
// no fresh one was tried.
TEST_F(Acquisition, AFolderThatCannotBeWrittenAnswersFromASoundKeptCopy) {
  // The sound kept copy is written before the fork, while the folder can still be written.
  put_previous(kOldCsv);
  ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", "http://127.0.0.1:1");
  const pid_t child = ::fork();
  if (child == 0) {
    // Results travel back as exit codes because gtest checks in a forked child do not reach the
    // parent; access succeeding means the dropped user can still write the folder, so the point
    // cannot be tested.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0 || ::access(".", W_OK) == 0) ::_exit(10);
    tavoru::engine::AcquiredCopy copy;
    const auto kept = tavoru::engine::load_postal_code_index("__data", {}, {}, {}, &copy);
    if (kept == nullptr) ::_exit(11);
    if (copy.copy != tavoru::engine::CopyUsed::previous_folder_unusable) ::_exit(12);
    // The problem names the current folder and the system's reason the folder cannot be used.
    if (copy.problem != "the folder __data/zipcode/current/ cannot be used: Permission denied") ::_exit(13);
    ::_exit(address_of(*kept, "1000001") == "東京都千代田区前回の千代田" ? 0 : 14);
  }
  int ended = -1;
  ::waitpid(child, &ended, 0);
  // WIFEXITED is checked first so a child killed by a signal is not read as an exit code.
  ASSERT_TRUE(WIFEXITED(ended));
  EXPECT_EQ(WEXITSTATUS(ended), 0) << "10: no user to drop to, 11: no table, 12: another copy, 13: another problem";
  // The unwritable run changed nothing: previous still holds only the KEN_ALL.CSV put there before
  // the fork.
  EXPECT_EQ(files_in("__data/zipcode/previous"), std::vector<std::string>{"KEN_ALL.CSV"});
}

// A .validators file with no kept copy beside it must not make the first request conditional,
// since a 304 would leave no copy to load.
TEST_F(Acquisition, ValidatorsWithoutTheirCopyAreNotSent) {
  testsupport::write_file("__data/zipcode/previous/utf_ken_all.zip.validators", "ETag: \"v1\"\n");
  LocalHttpServer server;
  server.serve(testsupport::kPostalArchivePath, zip_bytes({{"utf_ken_all.csv", kCsv}}));
  ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", server.base_url());
  ASSERT_TRUE(load());
  EXPECT_EQ(server.request_heads().front().find("If-None-Match"), std::string::npos);
}

// The body is paced with Pace::trickle, so the download is still running when stop is requested
// after 300 ms; the load must return within 3 s, log no error and leave the previous copy
// untouched.
TEST_F(Acquisition, AStopDuringTheDownloadEndsSoonAndKeepsThePreviousCopy) {
  using Response = LocalHttpServer::Response;
  LocalHttpServer server;
  server.serve(testsupport::kPostalArchivePath, Response{200, "PK", {}, Response::Pace::trickle});
  ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", server.base_url());
  put_previous(kOldCsv);
  std::stop_source stop;
  std::jthread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    stop.request_stop();
  });
  const auto start = std::chrono::steady_clock::now();
  index = tavoru::engine::load_postal_code_index("__data", log.logger(), status.callback(), stop.get_token());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_EQ(index, nullptr);
  EXPECT_EQ(status.last(), "「住所の郵便番号データ」 の取得を中断しました。");
  const auto lines = log.lines_without_times();
  for (const auto& line : lines) EXPECT_NE(line.rfind("ERROR", 0), 0u) << line;
  EXPECT_EQ(lines.back(), "INFO 　「住所の郵便番号データ」の取得を中断しました。");
  EXPECT_EQ(testsupport::read_file("__data/zipcode/previous/KEN_ALL.CSV"), kOldCsv);
}

TEST_F(Acquisition, AStopBeforeTheBuildHandsOutNoTable) {
  TempDir site;
  const std::string base = testsupport::make_file_site(site.path(), {});
  testsupport::make_zip(site / "zipcode/dl/utf/zip/utf_ken_all.zip", {{"utf_ken_all.csv", kCsv}});
  ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", base);
  put_previous(kOldCsv);
  std::stop_source stop;
  // Stopped once the archive is unpacked, while the table is read.
  auto on_status = [&](const std::string& text) {
    if (text.find("を読み込んでいます") != std::string::npos) stop.request_stop();
  };
  index = tavoru::engine::load_postal_code_index("__data", log.logger(), on_status, stop.get_token());
  EXPECT_EQ(index, nullptr);
  EXPECT_EQ(files_in("__data/zipcode/previous"), std::vector<std::string>{"KEN_ALL.CSV"});
  EXPECT_EQ(log.lines_without_times().back(), "INFO 　「住所の郵便番号データ」の取得を中断しました。");
}

// With the real archive, once as a fresh copy on the site and once with only the kept copy, stop
// is requested while the table is normalised; the kept CSV must keep its size and modification
// time, and current holds the archive only when one was served.
TEST_F(Acquisition, AStopDuringTheBuildOfTheRealAddressTableEndsItAndKeepsTheCopy) {
  // The kept copy is the real dataset; the fresh one, when there is one, too.
  const auto archive = testsupport::data_dir() / "japanpost/utf_ken_all.zip";
  const struct {
    const char* what;
    bool fresh_on_site;
  } cases[] = {{"building the fresh copy", true}, {"building the kept copy", false}};
  for (const auto& c : cases) {
    TempDir inner(true);
    TempDir site;
    CapturedLog inner_log;
    const std::string base =
        c.fresh_on_site ? testsupport::real_data_site(site.path()) : testsupport::make_file_site(site.path(), {});
    ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", base);
    // The kept copy is the real archive unpacked straight into previous; one member is expected.
    ASSERT_TRUE(tavoru::engine::extract_zip(archive.string(), "__data/zipcode/previous").ok);
    const auto kept = files_in("__data/zipcode/previous");
    ASSERT_EQ(kept.size(), 1u);
    const std::string kept_csv = "__data/zipcode/previous/" + kept.front();
    const auto kept_bytes = fs::file_size(kept_csv);
    // Size and modification time taken now show later that the kept file was neither rewritten nor
    // touched.
    const auto kept_time = fs::last_write_time(kept_csv);
    std::stop_source stop;
    std::vector<std::string> texts;
    // Asked from another thread once the table is being built.
    std::jthread stopper;
    auto on_status = [&](const std::string& text) {
      texts.push_back(text);
      // The stop comes from another thread so it arrives while the build is running, not from
      // within the callback.
      if (text.find("を正規化しています") != std::string::npos) stopper = std::jthread([&] { stop.request_stop(); });
    };
    const auto built =
        tavoru::engine::load_address_index("__data", inner_log.logger(), on_status, stop.get_token());
    EXPECT_EQ(built, nullptr) << c.what;
    EXPECT_EQ(texts.back(), "「住所の郵便番号データ」 の取得を中断しました。") << c.what;
    const auto lines = inner_log.lines_without_times();
    for (const auto& line : lines) {
      // Only a missing archive is a failure; the stop is none, nor is the fresh copy taken for a bad one.
      if (c.fresh_on_site) {
        EXPECT_NE(line.rfind("ERROR", 0), 0u) << c.what << ": " << line;
      }
      EXPECT_EQ(line.find("を読み込めませんでした"), std::string::npos) << c.what << ": " << line;
      EXPECT_EQ(line.find("検索を中断しました"), std::string::npos) << c.what << ": " << line;
      // The stages after the first never ran.
      EXPECT_EQ(line.find("行のリストから表への変換"), std::string::npos) << c.what << ": " << line;
    }
    EXPECT_EQ(lines.back(), "INFO 　「住所の郵便番号データ」の取得を中断しました。") << c.what;
    EXPECT_EQ(files_in("__data/zipcode/previous"), kept) << c.what;
    EXPECT_EQ(fs::file_size(kept_csv), kept_bytes) << c.what;
    EXPECT_EQ(fs::last_write_time(kept_csv), kept_time) << c.what;
    EXPECT_EQ(files_in("__data/zipcode/current"),
              c.fresh_on_site ? std::vector<std::string>{"utf_ken_all.zip"} : std::vector<std::string>{})
        << c.what;
  }
}

// Stop is requested before any call, so each build must return nullptr; the last call shows the
// same lines do build without it.
TEST(TableBuild, AStoppedBuildHandsOutNoTable) {
  std::stop_source stop;
  stop.request_stop();
  tavoru::engine::CsvLines lines(kCsv);
  EXPECT_EQ(tavoru::engine::build_address_index(lines, {}, {}, stop.get_token()), nullptr);
  EXPECT_EQ(tavoru::engine::build_postal_code_index(lines, {}, {}, stop.get_token()), nullptr);
  for (const auto direction : {tavoru::engine::Direction::address_to_code, tavoru::engine::Direction::code_to_address}) {
    EXPECT_EQ(tavoru::engine::build_office_index(lines, direction, {}, {}, stop.get_token()), nullptr);
  }
  EXPECT_NE(tavoru::engine::build_address_index(lines), nullptr) << "without a stop the same lines build";
}

// 20000 copies of the Tokyo row; stop is set on row 10, and the loop must end by row 4096, so the
// token is seen within about 4086 rows of being set.
TEST(TableBuild, TheRowLoopEndsWithinAFewThousandRowsOfAStop) {
  std::string csv;
  for (int i = 0; i < 20000; ++i) csv += kCsv.substr(0, kCsv.find('\n') + 1);
  const tavoru::engine::CsvLines lines(csv);
  std::stop_source stop;
  std::size_t rows = 0;
  tavoru::engine::for_each_published_address(
      lines,
      [&](const tavoru::engine::PublishedAddress&) {
        if (++rows == 10) stop.request_stop();
      },
      stop.get_token());
  EXPECT_GE(rows, 10u);
  EXPECT_LE(rows, 4096u);
}

// Twenty rounds of two threads loading into the same folder at once; the jthreads join at the end
// of the inner block, and both loads must succeed with previous left as one good copy.
TEST_F(Acquisition, TwoAcquisitionsInOneFolderWaitForEachOtherAndNeitherFails) {
  TempDir site;
  const std::string base = testsupport::make_file_site(site.path(), {});
  testsupport::make_zip(site / "zipcode/dl/utf/zip/utf_ken_all.zip", {{"utf_ken_all.csv", kCsv}});
  ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", base);
  for (int round = 0; round < 20; ++round) {
    // Each thread opens the lock file itself, as a second process would.
    std::vector<std::string> statuses[2];
    bool loaded[2] = {false, false};
    {
      std::jthread first([&] {
        loaded[0] = tavoru::engine::load_postal_code_index(
                        "__data", {}, [&](const std::string& t) { statuses[0].push_back(t); }) != nullptr;
      });
      std::jthread second([&] {
        loaded[1] = tavoru::engine::load_postal_code_index(
                        "__data", {}, [&](const std::string& t) { statuses[1].push_back(t); }) != nullptr;
      });
    }
    ASSERT_TRUE(loaded[0] && loaded[1]) << "round " << round;
    EXPECT_EQ(files_in("__data/zipcode/previous"), (std::vector<std::string>{"utf_ken_all.csv", "utf_ken_all.zip.record"}));
  }
}

// This process holds an exclusive flock on the lock file, so the load waits for it; its first
// status says another search is acquiring, and the stop after 300 ms ends the wait with no table.
TEST_F(Acquisition, AWaitForAnotherProcessSaysSoAndEndsOnAStop) {
  fs::create_directories("__data");
  const int other = ::open("__data/zipcode.lock", O_RDWR | O_CREAT, 0644);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  put_previous(kOldCsv);
  std::stop_source stop;
  std::jthread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    stop.request_stop();
  });
  index = tavoru::engine::load_postal_code_index("__data", log.logger(), status.callback(), stop.get_token());
  ::close(other);
  EXPECT_EQ(index, nullptr);
  EXPECT_EQ(status.texts().front(), "「住所の郵便番号データ」 を他の検索が取得しています...");
  EXPECT_EQ(testsupport::read_file("__data/zipcode/previous/KEN_ALL.CSV"), kOldCsv);
}

// The date logged and kept is the archive member's date; offline, the kept copy logs the same line
// next to last.
TEST_F(Acquisition, TheDateOfTheArchiveMemberIsTheDateOfTheData) {
  TempDir site;
  const std::string base = testsupport::make_file_site(site.path(), {});
  fs::create_directories(site / "zipcode/dl/utf/zip");
  fs::copy_file(testsupport::data_dir() / "japanpost/utf_ken_all.zip", site / "zipcode/dl/utf/zip/utf_ken_all.zip");
  ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", base);
  // Before any load nothing is kept, so there is no date.
  EXPECT_EQ(tavoru::engine::kept_copy_date(tavoru::engine::postal_dataset(), "__data"), std::nullopt);
  ASSERT_TRUE(load());
  const std::string date_line = "INFO 　「住所の郵便番号データ」の日付：2026年5月22日";
  auto lines = log.lines_without_times();
  EXPECT_EQ(lines[lines.size() - 2], date_line);
  EXPECT_EQ(tavoru::engine::kept_copy_date(tavoru::engine::postal_dataset(), "__data"), "2026年5月22日");
  // Offline, the previous copy keeps its date.
  ScopedEnv offline("TAVORU_DOWNLOAD_BASE_URL", "http://127.0.0.1:1");
  CapturedLog second;
  ASSERT_NE(tavoru::engine::load_postal_code_index("__data", second.logger(), {}), nullptr);
  lines = second.lines_without_times();
  EXPECT_EQ(lines[lines.size() - 2], date_line);
}

TEST_F(Acquisition, WorksOverAFileSite) {
  TempDir site;
  const std::string base = testsupport::make_file_site(site.path(), {});
  testsupport::make_zip(site / "zipcode/dl/utf/zip/utf_ken_all.zip", {{"utf_ken_all.csv", kCsv}});
  ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", base);
  ASSERT_TRUE(load());
  // 0640941 has two rows and so several answers; 0600000 keeps its town text as written.
  EXPECT_EQ(address_of(*index, "0640941"), "***");
  EXPECT_EQ(address_of(*index, "0600000"), "北海道札幌市中央区以下に掲載がない場合");
}

// Only the new path exists on the file site, and the missing old path leads to it as a 404 does
// over HTTP.
TEST_F(Acquisition, ANewFileSitePathIsFoundAfterTheOldOneIsMissing) {
  TempDir site;
  const std::string base = testsupport::make_file_site(site.path(), {});
  testsupport::make_zip(site / "service/search/zipcode/download/utf/zip/utf_ken_all.zip", {{"utf_ken_all.csv", kCsv}});
  ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", base);
  ASSERT_TRUE(load());
  EXPECT_EQ(address_of(*index, "1000001"), "東京都千代田区千代田");
}

// An empty kept copy and no download leave nothing to build, so the run aborts.
TEST_F(Acquisition, AFileWithoutLinesAborts) {
  put_previous("");
  ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", "http://127.0.0.1:1");
  EXPECT_FALSE(load());
  EXPECT_EQ(log.lines_without_times().back(), "INFO -------- 検索を中断しました --------");
}

// find_csv_file takes b.csv over A.CSV and over .hidden.csv, looks one sub-folder deep but no
// further, and returns "" for an empty or missing folder.
TEST(CsvFileChoice, LowerCaseBeforeUpperCaseAndFirstSubFolderOnly) {
  TempDir dir;
  const std::string d = dir.path().string() + "/";
  EXPECT_EQ(tavoru::engine::find_csv_file(d), "");
  testsupport::write_file(dir / "A.CSV", "x");
  EXPECT_EQ(tavoru::engine::find_csv_file(d), d + "A.CSV");
  testsupport::write_file(dir / "b.csv", "x");
  testsupport::write_file(dir / ".hidden.csv", "x");
  EXPECT_EQ(tavoru::engine::find_csv_file(d), d + "b.csv");
  TempDir nested;
  const std::string n = nested.path().string() + "/";
  testsupport::write_file(nested / "sub/deeper/x.csv", "x");
  EXPECT_EQ(tavoru::engine::find_csv_file(n), "") << "deeper levels are not searched";
  testsupport::write_file(nested / "sub/y.CSV", "x");
  EXPECT_EQ(tavoru::engine::find_csv_file(n), n + "sub/y.CSV");
  EXPECT_EQ(tavoru::engine::find_csv_file(d + "missing/"), "");
}

// An HTTPS server with a self-signed certificate (openssl s_server) must be refused.
class SelfSignedServer {
 public:
  // Makes a self-signed key and certificate valid for one day, picks a free port, starts s_server
  // -WWW with its output sent to /dev/null, then waits up to 100 × 50 ms for it to accept; if any
  // step fails, running() is false.
  explicit SelfSignedServer(const fs::path& dir) {
    const std::string key = (dir / "key.pem").string();
    const std::string cert = (dir / "cert.pem").string();
    const std::string gen = "openssl req -x509 -newkey rsa:2048 -nodes -keyout '" + key + "' -out '" + cert +
                            "' -days 1 -subj /CN=127.0.0.1 >/dev/null 2>&1";
    // std::system returns 0 only when the openssl command succeeded.
    if (std::system(gen.c_str()) != 0) return;
    port_ = free_port();
    const std::string port = std::to_string(port_);
    const char* argv[] = {"openssl", "s_server", "-quiet", "-accept", port.c_str(), "-cert", cert.c_str(),
                          "-key", key.c_str(), "-WWW", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // posix_spawnp looks openssl up in PATH; pid_ is reset to 0 on failure so the destructor kills
    // nothing.
    if (posix_spawnp(&pid_, "openssl", &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    for (int i = 0; i < 100 && pid_ != 0 && !accepting(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // Stops the server and reaps it so no child outlives the test.
  ~SelfSignedServer() {
    if (pid_ != 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  bool running() const { return pid_ != 0 && accepting(); }
  std::string base_url() const { return "https://127.0.0.1:" + std::to_string(port_); }

 private:
  // Binding port 0 on loopback lets the kernel pick a free port, which is read back before the
  // socket is closed; another process could still take it before s_server binds.
  static int free_port() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
  }
  // A connect that succeeds means s_server is listening on the port.
  bool accepting() const {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port_));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
  }
  // 0 means no child was started.
  pid_t pid_ = 0;
  int port_ = 0;
};

// The folder is switched around construction so s_server serves the site, then switched back so
// __data still lies in the test's folder; the download must fail on the certificate and the
// previous copy answers.
TEST_F(Acquisition, AnUntrustedCertificateIsRefusedAndThePreviousCopyUsed) {
  TempDir site;
  // s_server -WWW serves files relative to its current folder; the archive is there.
  testsupport::make_zip(site / "zipcode/dl/utf/zip/utf_ken_all.zip", {{"utf_ken_all.csv", kCsv}});
  const fs::path here = fs::current_path();
  fs::current_path(site.path());
  SelfSignedServer server(site.path());
  fs::current_path(here);
  // Skipped when openssl is absent or the server did not start.
  if (!server.running()) GTEST_SKIP() << "openssl s_server unavailable";
  ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", server.base_url());
  put_previous(kOldCsv);
  ASSERT_TRUE(load());
  EXPECT_EQ(address_of(*index, "1000001"), "東京都千代田区前回の千代田");
  const auto lines = log.lines_without_times();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[2], "ERROR 「住所の郵便番号データ」をダウンロードできませんでした。");
  EXPECT_NE(lines[3].find("certificate"), std::string::npos) << lines[3];
}

}  // namespace

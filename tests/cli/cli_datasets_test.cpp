// tavoru-cli --offline, --max-age and --update: when the download site is
// asked, run as a child process with a home folder of its own and the real
// archives served from a local HTTP server that counts the requests.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_process.h"
#include "support/local_http_server.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using clitest::run_cli;
using testsupport::ScopedEnv;

// kInput and kOutput are one address row and its expected --to-zipcode result, used to tell
// whether a run worked while the tests count requests.
const std::string kInput = "address\n東京都千代田区千代田1-1\n";
const std::string kOutput = "row,zipcode,address\n1,100-0001,東京都千代田区千代田1-1\n";
// This is the first line --update prints: the address dataset's label with the date of its copy.
const std::string kAddressDate = "住所の郵便番号データ：2026年5月22日\n";

// Each test gets a fresh home folder and a temporary current folder. The two archives are served
// from the repository's test data by a local HTTP server that records every request.
class CliDatasets : public ::testing::Test {
 protected:
  CliDatasets() {
    // Each archive is served at the path the program asks for, with the bytes of the matching file
    // from the test data.
    for (const auto& [path, name] : {std::pair{testsupport::kPostalArchivePath, "utf_ken_all.zip"},
                                     std::pair{testsupport::kOfficeArchivePath, "jigyosyo.zip"}}) {
      server_.serve(path, testsupport::read_file(testsupport::data_dir() / "japanpost" / name));
    }
  }
  // Every download or freshness check the program makes adds one request, so the tests count
  // network use through this.
  std::size_t requests() const { return server_.requests().size(); }
  // The copies are kept under this home's cache folder, since the current folder holds no __data.
  std::string cache() const { return (home_ / ".cache/tavoru").string(); }
  std::string log() const { return (home_ / ".local/state/tavoru/TAVORU.log").string(); }

  // server_ is declared before site_, so its base_url exists when the environment variable is set.
  testsupport::LocalHttpServer server_;
  ScopedEnv site_{"TAVORU_DOWNLOAD_BASE_URL", server_.base_url()};
  const clitest::FreshHome home_;
  testsupport::TempDir cwd_{true};
};

TEST_F(CliDatasets, OfflineAnswersFromTheKeptCopyAndFailsClearlyWithoutOne) {
  // No copy exists yet, so --offline fails with status 1, makes no request, and creates no output
  // file.
  const auto none = run_cli({"--to-zipcode", "--offline", "--quiet", "--output", "out.csv"}, kInput);
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, "tavoru-cli: --offline: there is no usable kept copy of 住所の郵便番号データ in " + cache() +
                          " (tavoru-cli --update fetches one; details in " + log() + ")\n");
  EXPECT_FALSE(fs::exists("out.csv"));
  EXPECT_EQ(requests(), 0u);

  // One online run downloads the address data, and that copy then answers --offline with no
  // further request and no download message.
  ASSERT_EQ(run_cli({"--to-zipcode", "--quiet"}, kInput).out, kOutput);
  EXPECT_EQ(requests(), 1u);
  const auto offline = run_cli({"--to-zipcode", "--offline"}, kInput);
  EXPECT_EQ(offline.status, 0) << offline.err;
  EXPECT_EQ(offline.out, kOutput);
  EXPECT_EQ(offline.err.find("ダウンロードしています"), std::string::npos) << offline.err;
  EXPECT_TRUE(offline.err.ends_with(" (郵便番号データ：2026年5月22日)\n")) << offline.err;
  EXPECT_EQ(requests(), 1u) << "no request offline";

  // An office name needs the office data, of which there is no copy yet.
  const auto offices = run_cli({"--to-zipcode", "--offline", "--quiet"}, "address,name\n東京都千代田区,本社\n");
  // An office name column needs the office dataset, which no earlier run fetched, so --offline
  // fails again without asking the server.
  EXPECT_EQ(offices.status, 1);
  EXPECT_NE(offices.err.find("no usable kept copy of 事業所の個別郵便番号データ"), std::string::npos) << offices.err;
  EXPECT_EQ(requests(), 1u);
}

TEST_F(CliDatasets, MaxAgeSkipsTheRequestWhileTheCopyWasCheckedRecently) {
  ASSERT_EQ(run_cli({"--to-zipcode", "--quiet"}, kInput).out, kOutput);
  EXPECT_EQ(requests(), 1u);
  // The requests go 1, 1, 1, 2, 3, 4. --max-age 1 skips the check while the last one is under an
  // hour old.
  EXPECT_EQ(run_cli({"--to-zipcode", "--quiet", "--max-age", "1"}, kInput).out, kOutput);
  EXPECT_EQ(requests(), 1u) << "checked less than an hour ago";
  {
    // TAVORU_MAX_AGE_HOURS acts like --max-age until this scope ends.
    ScopedEnv setting("TAVORU_MAX_AGE_HOURS", "1");
    EXPECT_EQ(run_cli({"--to-zipcode", "--quiet"}, kInput).out, kOutput);
    EXPECT_EQ(requests(), 1u) << "the setting does the same";
    // --max-age 0 overrides the setting and forces a check.
    EXPECT_EQ(run_cli({"--to-zipcode", "--quiet", "--max-age", "0"}, kInput).out, kOutput);
    EXPECT_EQ(requests(), 2u) << "the option wins over the setting";
  }
  EXPECT_EQ(run_cli({"--to-zipcode", "--quiet"}, kInput).out, kOutput);
  EXPECT_EQ(requests(), 3u) << "by default every search asks";
  // The .checked file's modification time records the last check. Moving it back two hours makes
  // it older than the one-hour limit.
  const fs::path stamp = home_ / ".cache/tavoru/zipcode/previous/utf_ken_all.zip.checked";
  fs::last_write_time(stamp, fs::last_write_time(stamp) - std::chrono::hours(2));
  EXPECT_EQ(run_cli({"--to-zipcode", "--quiet", "--max-age", "1"}, kInput).out, kOutput);
  EXPECT_EQ(requests(), 4u) << "checked two hours ago";
}

TEST_F(CliDatasets, UpdateFetchesBothDatasetsAndPrintsTheirDates) {
  // A first --update fetches both datasets, with one request each, prints one date line per
  // dataset, and writes nothing on stderr.
  const auto first = run_cli({"--update", "--quiet"});
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.err, "");
  EXPECT_TRUE(first.out.starts_with(kAddressDate + "事業所の個別郵便番号データ：")) << first.out;
  EXPECT_EQ(std::count(first.out.begin(), first.out.end(), '\n'), 2);
  EXPECT_EQ(requests(), 2u);
  // The extracted office file's name is accepted in either letter case.
  EXPECT_TRUE(fs::is_regular_file(home_ / ".cache/tavoru/jigyosyo/previous/JIGYOSYO.CSV") ||
              fs::is_regular_file(home_ / ".cache/tavoru/jigyosyo/previous/jigyosyo.csv"));
  EXPECT_EQ(fs::directory_iterator(cwd_.path()), fs::directory_iterator()) << "nothing in the current folder";
  const std::string log_text = testsupport::read_file(log());
  EXPECT_NE(log_text.find("「事業所の個別郵便番号データ」の取得工程が完了しました。"), std::string::npos);
  // The log marks the office data's acquisition as done and holds no search line, since --update
  // searches nothing.
  EXPECT_EQ(log_text.find("検索の種類"), std::string::npos) << "no search";

  // Then the searches can run offline, and a failed refresh says so but keeps the copies.
  EXPECT_EQ(run_cli({"--to-zipcode", "--offline", "--quiet"}, kInput).out, kOutput);
  // From here on the address archive's path answers 503, so every fetch of it fails.
  server_.serve(testsupport::kPostalArchivePath, "busy", 503);
  // The failed refresh exits 1 but still prints both dates from the kept copies, and a note says
  // the previous copy stays.
  const auto failed = run_cli({"--update", "--quiet"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out, first.out);
  EXPECT_EQ(failed.err,
            "tavoru-cli: note: 住所の郵便番号データ: the previous copy (2026年5月22日) stays; the download failed\n");
  // With --max-age 1 both datasets were checked within the hour, so no request reaches the busy
  // path and the update succeeds.
  EXPECT_EQ(run_cli({"--update", "--quiet", "--max-age", "1"}).status, 0) << "both checked less than an hour ago";

  // Into a folder of its own, with the progress on standard error.
  const auto elsewhere = run_cli({"--update", "--data-dir", "shared"});
  // shared is a new data folder with no copy, so the busy site leaves nothing to fall back on and
  // nothing is printed on stdout.
  EXPECT_EQ(elsewhere.status, 1) << "the address data's site is still busy";
  EXPECT_EQ(elsewhere.out, "") << "no copy there yet";
  EXPECT_NE(elsewhere.err.find("「住所の郵便番号データ」 をダウンロードしています..."), std::string::npos);
  EXPECT_NE(elsewhere.err.find("tavoru-cli: 住所の郵便番号データ could neither be downloaded nor read from an earlier "
                               "copy in shared (details in " + log() + ")\n"),
            std::string::npos)
      << elsewhere.err;
}

TEST_F(CliDatasets, UpdateAloneWithoutANetworkFailsWithoutACopy) {
  // Port 1 on the loopback address is expected to refuse connections, so the download fails at
  // once.
  ScopedEnv nowhere("TAVORU_DOWNLOAD_BASE_URL", "http://127.0.0.1:1");
  const auto result = run_cli({"--update", "--quiet"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "tavoru-cli: 住所の郵便番号データ could neither be downloaded nor read from an earlier copy in " +
                            cache() + " (details in " + log() + ")\n");
}

}  // namespace

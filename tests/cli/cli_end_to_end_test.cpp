// tavoru-cli run as users run it: a child process in a folder of its own, the
// real datasets served from a file:// folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/constants.h"
#include "cli_process.h"
#include "support/local_http_server.h"
#include "support/test_support.h"
#include "tavoru_engine/dataset/zip_extract.h"
#include "tavoru_engine/text/unicode.h"
#include "tavoru_version.h"

namespace {

namespace fs = std::filesystem;
using clitest::CliProcess;
using clitest::run_cli;

// This is the desktop app's working file in __data. The tests place a list there and expect the
// CLI never to overwrite or remove it.
const std::string kWorkingFile = "__data/_temporary_.csv";

// The first two log lines of every run that logs.
const std::string kStartLines =
    "[INFO] ========「郵便番号検索アプリ TAVORU」を起動しました ========\n"
    "[INFO] Version 2.3.2.0\n";

// Counts non-overlapping matches by restarting after each one. For example, "aaaa" holds "aa"
// twice.
std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// Log lines without their time stamps.
std::string log_text() {
  // Each line is cut at the first " [", which drops the time stamp. A line without it gives npos +
  // 1 == 0 and is kept whole.
  std::string text;
  std::istringstream lines(testsupport::read_file("logs/TAVORU.log"));
  for (std::string line; std::getline(lines, line);) text += line.substr(line.find(" [") + 1) + "\n";
  return text;
}

// Entries are sorted, so the comparison does not depend on directory order.
std::vector<std::string> folder_entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs the program with args and presses Ctrl-C once its standard error shows
// status_text (or after a minute).
clitest::CliResult interrupt_on_status(const std::vector<std::string>& args, const std::string& status_text) {
  // Standard error is polled every 2 ms. SIGINT is sent even after the minute runs out, so a
  // stalled run ends and fails its checks instead of hanging.
  CliProcess process(args);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (process.err_so_far().find(status_text) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  process.send(SIGINT);
  return process.wait();
}

// A current folder that holds __data keeps the program's files there: the
// datasets and the working file in __data, the log in logs.
void keep_files_here() { fs::create_directory(tavoru::app::kDataDirPath); }

// SetUp runs after the members are built, so __data is made only once cwd_ and the download site
// are in place.
class Cli : public ::testing::Test {
 protected:
  void SetUp() override { keep_files_here(); }
  testsupport::TempDir cwd_{true};
  testsupport::TempDir site_;
  testsupport::ScopedEnv env_{"TAVORU_DOWNLOAD_BASE_URL", testsupport::real_data_site(site_.path())};
};

TEST_F(Cli, FillsPostalCodesFromFileToFileKeepingTheDesktopWorkingFile) {
  // 10,000 rows reach the first checkpoint, which goes to the run's own file, never to the desktop's.
  const std::vector<std::pair<std::string, std::string>> addresses = {
      {"東京都千代田区千代田1-1", "100-0001"},
      {"北海道札幌市中央区大通西25-1", "064-0820"},
      {"東京都豊島区東池袋3-1-1サンシャイン60 12階", "170-6012"},
      {"存在しない県存在しない市1-1", "---"},
  };
  // The input starts with the UTF-8 byte order mark and uses CRLF line ends. The expected output
  // has neither.
  std::string input = "\xEF\xBB\xBF" "address\r\n";
  std::string expected = "row,zipcode,address\n";
  // Row r takes address (r - 1) % 4, so rows 1, 5, 9 and so on get the first address. The
  // unreadable fourth address gets "---".
  for (int r = 1; r <= 10000; ++r) {
    const auto& [address, zipcode] = addresses[static_cast<std::size_t>(r - 1) % addresses.size()];
    input += address + "\r\n";
    expected += std::to_string(r) + "," + zipcode + "," + address + "\n";
  }
  testsupport::write_file("in.csv", input);
  const std::string desktop_list = "row,address\n7,前回中断した住所\n";
  // The desktop's working file exists before the run and must match this text afterwards.
  testsupport::write_file(kWorkingFile, desktop_list);

  const auto result = run_cli({"--to-zipcode", "--input", "in.csv", "--output", "out.csv"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(testsupport::read_file("out.csv"), expected);
  EXPECT_EQ(testsupport::read_file(kWorkingFile), desktop_list);
  // __data holds only the desktop's file, the dataset folder and its lock, so the run's own
  // checkpoint file is gone when it ends.
  EXPECT_EQ(folder_entries(tavoru::app::kDataDirPath), (std::vector<std::string>{"_temporary_.csv", "zipcode", "zipcode.lock"}));

  // Standard error is a file here: one line per stage, the rows reached only at stages.
  EXPECT_EQ(result.err.rfind("「住所の郵便番号データ」 をダウンロードしています...\n", 0), 0u) << result.err;
  EXPECT_NE(result.err.find("\n住所リストの全 10,000 件中 10,000 件 （100.0 ％） の検索が完了しました。 ［ 平均検索速度： "),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("\n住所リストを一時保存しています... [ メモリ使用量： "), std::string::npos);
  EXPECT_NE(result.err.find("\n検索が完了しました。 [ 所要時間： "), std::string::npos);
  // The last status line names the date of the address data, a fresh copy here.
  EXPECT_TRUE(result.err.ends_with("件／秒）] (郵便番号データ：2026年5月22日)\n")) << result.err;
  // With stderr going to a file, the status shows only at stages, so 10,000 rows still give fewer
  // than 15 lines.
  EXPECT_LT(count_of(result.err, "\n"), 15u) << result.err;

  const std::string log = log_text();
  // The log starts with the start lines and ends with the closing line, so the run logged from
  // start to finish.
  EXPECT_EQ(log.rfind(kStartLines, 0), 0u) << log.substr(0, 300);
  EXPECT_NE(log.find("[INFO] 10,000 件中 10,000 件（100.0 ％）完了"), std::string::npos);
  EXPECT_NE(log.find("[INFO] 住所リスト から CSV ファイル \"out.csv\" への出力が完了しました。"), std::string::npos);
  EXPECT_TRUE(log.ends_with("[INFO] ======== アプリを終了しました ========\n")) << log.substr(log.size() - 200);
}

TEST_F(Cli, FillsAddressesFromStandardInputToStandardOutput) {
  // The codes cover a plain address, a town range, a building floor, an unknown code and an office
  // code. Only the office code fills the name column, replacing a name written in the row.
  const auto result = run_cli({"--to-address", "--quiet"},
                              "zipcode,name\n100-0001,\n0640820,旧社名\n1706012,\n9999999,\n060-8621,\n");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  // A code that is no office's gives the address and an empty name, whatever name the row held.
  EXPECT_EQ(result.out,
            "row,zipcode,address,name\n"
            "1,100-0001,東京都千代田区千代田,\"\"\n"
            "2,0640820,北海道札幌市中央区大通西（２０〜２８丁目）,\"\"\n"
            "3,1706012,東京都豊島区東池袋サンシャイン６０（１２階）,\"\"\n"
            "4,9999999,---,\"\"\n"
            "5,060-8621,北海道札幌市中央区北一条西６丁目１－２アーバンネット札幌ビル２Ｆ,株式会社　日本経済新聞社　札幌支社\n");
  // The log records the search direction of the run.
  EXPECT_NE(log_text().find("[INFO] 検索の種類： 郵便番号　▶▶▶　住所・事業所名\n"), std::string::npos);
}

TEST_F(Cli, ExplainAddsTheDecidingStepAndTheCandidates) {
  // With --explain, step names the rule that decided each row. candidates lists the
  // space-separated codes behind a "***". An address with no municipality gets "---".
  const auto result = run_cli({"--to-zipcode", "--explain", "--quiet"},
                              "address\n"
                              "東京都千代田区千代田1-1\n"
                              "北海道札幌市南区常盤100\n"
                              "東京都豊島区東池袋3-1-1サンシャイン60 12階\n"
                              "京都市中京区松本町165番地\n"
                              "存在しない県存在しない市1-1\n");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "row,zipcode,address,step,candidates\n"
            "1,100-0001,東京都千代田区千代田1-1,町域一致,\"\"\n"
            "2,005-0865,北海道札幌市南区常盤100,番地範囲,\"\"\n"
            "3,170-6012,東京都豊島区東池袋3-1-1サンシャイン60 12階,建物の階,\"\"\n"
            "4,***,京都市中京区松本町165番地,京都の通り名,6040982 6048013\n"
            "5,---,存在しない県存在しない市1-1,市区町村なし,\"\"\n");
}

// An office "***" is explained and logged with its candidate offices, as an address "***" is.
TEST_F(Cli, ExplainAndLogGiveTheCandidatesOfAnOfficeLookup) {
  // Row 1 matches four offices, so it gets "***" and their codes. Row 2 matches one office and has
  // an empty candidates cell.
  const auto result = run_cli({"--to-zipcode", "--explain", "--no-hyphen", "--quiet"},
                              "address,name\n"
                              "東京都文京区本郷7-3-1,東京大学 本郷地区キャンパス\n"
                              "北海道室蘭市水元町27-1,室蘭工業大学\n");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "row,zipcode,address,name,step,candidates\n"
            "1,***,東京都文京区本郷7-3-1,東京大学 本郷地区キャンパス,事業所名,1138656 1138654 1138655 1138485\n"
            "2,0508585,北海道室蘭市水元町27-1,室蘭工業大学,事業所名,\"\"\n");
  const std::string log = log_text();
  // The log follows the several-codes line with one line per candidate office: code, office name
  // and office address.
  EXPECT_NE(log.find("[INFO] 該当する郵便番号が複数あります : 東京大学 本郷地区キャンパス\n"
                     "[INFO] 　1138656 | 東京大学　工学部 | 東京都文京区本郷７丁目３－１\n"),
            std::string::npos)
      << log;
}

TEST_F(Cli, CompletionWithoutHyphenLooksUpOnlyTheRowsWithoutACode) {
  // In completion mode a row keeping a real code is copied as written, hyphen included. The empty,
  // "---" and "***" rows are looked up and written without a hyphen. --export drops the header and
  // the row column.
  const auto result = run_cli({"--to-zipcode", "--completion", "--no-hyphen", "--export", "--quiet"},
                              "zipcode,address,name\n"
                              "100-0001,東京都千代田区千代田1-1,\n"
                              ",北海道札幌市中央区大通西25-1,\n"
                              "---,東京都豊島区東池袋3-1-1サンシャイン60 12階,\n"
                              "***,北海道札幌市中央区北1条西6丁目1-2,(株)日本経済新聞社 札幌支社\n");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "100-0001,東京都千代田区千代田1-1,\"\"\n"
            "0640820,北海道札幌市中央区大通西25-1,\"\"\n"
            "1706012,東京都豊島区東池袋3-1-1サンシャイン60 12階,\"\"\n"
            "0608621,北海道札幌市中央区北1条西6丁目1-2,(株)日本経済新聞社 札幌支社\n");
  const std::string log = log_text();
  EXPECT_NE(log.find("[INFO] 検索モード： 補完モード\n"), std::string::npos);
  // Only those three rows are counted as search targets.
  EXPECT_NE(log.find("[INFO] 検索対象データの件数： 3 件\n"), std::string::npos);
}

TEST_F(Cli, CtrlCDuringTheAcquisitionStopsItAndWritesTheListUnsearched) {
  // 20,000 rows written unsearched give a header plus 20,000 lines, 20,001 in all.
  std::string input = "address\n";
  for (int r = 0; r < 20000; ++r) input += "東京都千代田区千代田1-1\n";
  testsupport::write_file("in.csv", input);
  // Pressed while the dataset is acquired: the acquisition stops, no row is searched.
  const auto result =
      interrupt_on_status({"--to-zipcode", "--input", "in.csv", "--output", "out.csv"}, "ダウンロードしています");
  // 130 is 128 plus SIGINT's number 2. The output keeps the input's columns with row numbers and
  // no code column.
  EXPECT_EQ(result.status, 130) << result.err;
  EXPECT_TRUE(result.err.ends_with("\n検索を中断しました。\ntavoru-cli: stopped; the rows searched so far were written\n"))
      << result.err;
  const std::string out = testsupport::read_file("out.csv");
  EXPECT_EQ(out.rfind("row,address\n1,東京都千代田区千代田1-1\n2,東京都千代田区千代田1-1\n", 0), 0u) << out.substr(0, 200);
  EXPECT_EQ(count_of(out, "\n"), 20001u);
  EXPECT_NE(log_text().find("[INFO] 　「住所の郵便番号データ」の取得を中断しました。\n"), std::string::npos);
  EXPECT_NE(log_text().find("[INFO] -------- 検索を中断しました ["), std::string::npos);
  // The interrupted acquisition left no working file behind.
  EXPECT_FALSE(fs::exists(kWorkingFile));
}

TEST_F(Cli, CtrlCDuringTheLookupsEndsWithTheStopAndTheDateOfTheData) {
  std::string input = "address\n";
  // 300,000 rows on one thread keep the search running long after the first checkpoint, so the
  // stop falls mid-search.
  for (int r = 0; r < 300000; ++r) input += "東京都千代田区千代田1-1\n";
  testsupport::write_file("in.csv", input);
  // Pressed once the first checkpoint is saved, far from the last row.
  const auto result = interrupt_on_status(
      {"--to-zipcode", "--input", "in.csv", "--output", "out.csv", "--threads", "1"}, "一時保存しています");
  EXPECT_EQ(result.status, 130) << result.err;
  // A stop after the lookups began still names the data's date on its last status line.
  EXPECT_TRUE(result.err.ends_with("件／秒）]\n検索を中断しました。 (郵便番号データ：2026年5月22日)\n"
                                   "tavoru-cli: stopped; the rows searched so far were written\n"))
      << result.err;
}

// Two runs in one folder, the second started while the first saves its
// checkpoints: neither touches the desktop's list or the other's checkpoint,
// and neither leaves a file behind.
TEST_F(Cli, OverlappingRunsKeepTheirCheckpointsApart) {
  std::string long_input = "address\n";
  // 60,000 rows on one thread keep the first run going while the second runs.
  for (int r = 0; r < 60000; ++r) long_input += "東京都千代田区千代田1-1\n";
  testsupport::write_file("long.csv", long_input);
  testsupport::write_file("short.csv", "address\n北海道札幌市中央区大通西25-1\n");
  // The whole scenario runs twice, with and without a desktop list in place.
  for (const bool desktop_list_there : {true, false}) {
    SCOPED_TRACE(desktop_list_there ? "with the desktop's list" : "without it");
    const std::string desktop_list = "row,address\n7,前回中断した住所\n";
    if (desktop_list_there) testsupport::write_file(kWorkingFile, desktop_list);
    CliProcess long_run({"--to-zipcode", "--input", "long.csv", "--output", "long-out.csv", "--threads", "1"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The short run starts only once the long run reports saving a checkpoint, or after a minute.
    while (long_run.err_so_far().find("一時保存しています") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const auto short_run = run_cli({"--to-zipcode", "--input", "short.csv", "--output", "short-out.csv", "--quiet"});
    EXPECT_EQ(short_run.status, 0) << short_run.err;
    EXPECT_EQ(testsupport::read_file("short-out.csv"), "row,zipcode,address\n1,064-0820,北海道札幌市中央区大通西25-1\n");
    // The working file exists exactly when the test placed one, so the long run's checkpoint is
    // kept somewhere else.
    EXPECT_EQ(fs::exists(kWorkingFile), desktop_list_there) << "while the long run goes on";
    const auto long_result = long_run.wait();
    EXPECT_EQ(long_result.status, 0) << long_result.err;
    // Every one of the 60,000 rows got its code despite the overlapping run.
    EXPECT_EQ(count_of(testsupport::read_file("long-out.csv"), ",100-0001,"), 60000u);
    if (desktop_list_there) {
      EXPECT_EQ(testsupport::read_file(kWorkingFile), desktop_list);
      fs::remove(kWorkingFile);
    }
    // After both runs only the dataset folder and its lock remain.
    EXPECT_EQ(folder_entries(tavoru::app::kDataDirPath),
              (std::vector<std::string>{"zipcode", "zipcode.lock"}))
        << "no checkpoint left";
  }
}

// A working folder that cannot be used is named with its cause, and so is a
// log that cannot be written, which the messages then no longer point to.
TEST_F(Cli, NamesTheFolderOrLogThatCannotBeUsed) {
  const std::string input = "address\n東京都千代田区千代田1-1\n";
  {
    testsupport::TempDir cwd(true);
    keep_files_here();
    // A regular file named blocked stands where the data folder should be, so making its
    // subfolders fails with "Not a directory".
    testsupport::write_file("blocked", "a file where the folder belongs\n");
    const auto result = run_cli({"--to-zipcode", "--quiet", "--data-dir", "blocked"}, input);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "tavoru-cli: a dataset could neither be downloaded nor read from an earlier copy in blocked; "
              "住所の郵便番号データ: the folder blocked/zipcode/previous/ cannot be used: Not a directory "
              "(details in logs/TAVORU.log)\n");
  }
  testsupport::TempDir cwd(true);
  keep_files_here();
  // A directory sitting at the log file's path makes the log unwritable. The search still finishes
  // with status 0, and a note is printed.
  fs::create_directories("logs/TAVORU.log");
  const auto result = run_cli({"--to-zipcode", "--quiet"}, input);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "tavoru-cli: note: the log cannot be written: logs/TAVORU.log: Is a directory\n");
  EXPECT_EQ(result.out, "row,zipcode,address\n1,100-0001,東京都千代田区千代田1-1\n");
}

TEST(CliWithoutData, ANoteNamesTheKeptCopyASearchFellBackTo) {
  const struct {
    const char* what;
    const char* site_archive;  // what the site holds at the archive's path; nothing when empty
    const char* note;
  } cases[] = {
      {"archive missing", "",
       "tavoru-cli: note: 住所の郵便番号データ: the previous copy (2026年5月22日) was used; the download failed\n"},
      {"archive damaged", "<html>maintenance</html>",
       "tavoru-cli: note: 住所の郵便番号データ: the previous copy (2026年5月22日) was used; the downloaded copy was "
       "unusable\n"},
  };
  for (const auto& c : cases) {
    testsupport::TempDir cwd(true);
    testsupport::TempDir site;
    std::vector<std::pair<std::string, fs::path>> files;
    // An empty site_archive leaves the archive path unserved. A non-empty one serves that text as
    // the archive's bytes.
    if (*c.site_archive != '\0') {
      testsupport::write_file(site / "body", c.site_archive);
      files.emplace_back(testsupport::kPostalArchivePath, site / "body");
    }
    testsupport::ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", testsupport::make_file_site(site / "site", files));
    const auto archive = testsupport::data_dir() / "japanpost/utf_ken_all.zip";
    // Extracting the real archive into __data/zipcode/previous gives a kept copy for the run to
    // fall back on.
    ASSERT_TRUE(tavoru::engine::extract_zip(archive.string(), "__data/zipcode/previous").ok);

    const std::string input = "address\n東京都千代田区千代田1-1\n";
    const auto quiet = run_cli({"--to-zipcode", "--quiet"}, input);
    EXPECT_EQ(quiet.status, 0) << c.what << ": " << quiet.err;
    EXPECT_EQ(quiet.out, "row,zipcode,address\n1,100-0001,東京都千代田区千代田1-1\n") << c.what;
    EXPECT_EQ(quiet.err, c.note) << c.what;
    // After the status lines, the last of which names the date of the copy used.
    const auto shown = run_cli({"--to-zipcode"}, input);
    // Without --quiet, the note comes after the status lines, the last of which names the kept
    // copy's date.
    EXPECT_TRUE(shown.err.ends_with(std::string(" (郵便番号データ：2026年5月22日)\n") + c.note)) << c.what << ": " << shown.err;
  }
  // A fresh or unchanged copy needs no note.
  testsupport::TempDir cwd(true);
  testsupport::TempDir site;
  testsupport::ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", testsupport::real_data_site(site.path()));
  EXPECT_EQ(run_cli({"--to-zipcode", "--quiet"}, "address\n東京都千代田区千代田1-1\n").err, "");
}

TEST(CliWithoutData, VersionNamesTheDateOfEachKeptCopy) {
  testsupport::TempDir cwd(true);
  // --version prints a date line only for a dataset whose kept copy exists.
  EXPECT_EQ(run_cli({"--version"}).out, "tavoru-cli " TAVORU_VERSION "\n") << "no copy, no date";
  const auto archive = testsupport::data_dir() / "japanpost/utf_ken_all.zip";
  ASSERT_TRUE(tavoru::engine::extract_zip(archive.string(), "__data/zipcode/previous").ok);
  const auto result = run_cli({"--version"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "tavoru-cli " TAVORU_VERSION "\n住所の郵便番号データ：2026年5月22日\n");
}

// Every row already has a code, so completion needs no dataset. The bytes depend only on
// --encoding.
TEST(CliWithoutData, ExportsInEachEncodingWhenNothingIsToBeSearched) {
  // Completion mode over a list whose codes are all there: no dataset is needed.
  testsupport::TempDir cwd(true);
  const clitest::FreshHome home;
  const std::string input = "zipcode,address,name\n100-0001,東京都千代田区千代田〜1,本社\n";
  const std::string text = "100-0001,東京都千代田区千代田〜1,本社\n";
  const auto cp932 = tavoru::engine::unicode::encode_cp932(text);
  // encode_cp932 returns optional bytes. The assert stops the test before dereferencing an empty
  // result.
  ASSERT_TRUE(cp932.bytes);
  EXPECT_NE(cp932.bytes->find("\x81\x60"), std::string::npos) << "〜 as Windows writes it";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"utf-8", text}, {"utf-8-bom", "\xEF\xBB\xBF" + text}, {"cp932", *cp932.bytes}};
  for (const auto& [encoding, bytes] : cases) {
    const auto to_stdout = run_cli({"--to-zipcode", "--completion", "--export", "--encoding", encoding}, input);
    EXPECT_EQ(to_stdout.status, 0) << to_stdout.err;
    EXPECT_EQ(to_stdout.out, bytes) << encoding;
    // Even without --quiet, the only message is the one saying there is nothing to search.
    EXPECT_EQ(to_stdout.err, "検索対象データがありません。\n");
    const auto to_file =
        run_cli({"--to-zipcode", "--completion", "--export", "--encoding=" + encoding, "--output", "out.csv"}, input);
    EXPECT_EQ(to_file.status, 0) << to_file.err;
    EXPECT_EQ(testsupport::read_file("out.csv"), bytes) << encoding;
  }
  // Without __data here, nothing is left in the current folder but the output.
  EXPECT_FALSE(fs::exists(tavoru::app::kDataDirPath));
  EXPECT_FALSE(fs::exists("logs"));
  EXPECT_FALSE(fs::exists(home / ".cache/tavoru")) << "nothing downloaded";
  EXPECT_TRUE(fs::is_directory(home / ".local/share/tavoru"));
  EXPECT_TRUE(fs::is_regular_file(home / ".local/state/tavoru/TAVORU.log"));
}

TEST(CliWithoutData, RedrawsOneLiveLineOnATerminal) {
  testsupport::TempDir cwd(true);
  testsupport::ScopedEnv term("TERM", "xterm");
  // Run on a terminal 80 columns wide, the status line starts with a carriage return and the ANSI
  // erase-to-end-of-screen sequence, so each update redraws one line.
  const auto result = clitest::run_cli_on_terminal({"--to-zipcode", "--completion"},
                                                   "zipcode,address\n100-0001,東京都\n", 80);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "\r\x1b[J検索対象データがありません。\n");
  EXPECT_EQ(result.out, "row,zipcode,address\n1,100-0001,東京都\n");
}

// A completion search over rows that all have a code needs no dataset.
const std::vector<std::string> kNothingToSearch = {"--to-zipcode", "--completion", "--quiet"};
// The row already has a code, so with kNothingToSearch the run finishes without any dataset.
const std::string kCompleteList = "zipcode,address\n100-0001,東京都\n";
const std::string kCompleteListOutput = "row,zipcode,address\n1,100-0001,東京都\n";

// Returns 0 when stat fails, so a missing file never matches a real inode.
ino_t file_inode(const char* path) {
  struct stat status {};
  return ::stat(path, &status) == 0 ? status.st_ino : 0;
}

std::vector<std::string> with_output(const std::string& path) {
  std::vector<std::string> args = kNothingToSearch;
  args.insert(args.end(), {"--output", path});
  return args;
}

// A full disk (/dev/full) must not cost the search: the result is kept in a
// new file of the working folder, as it would have been written, and a kept
// result is never replaced by a later one, nor is the desktop's own list.
TEST(CliWithoutData, ExitsWithThreeAndKeepsTheResultWhenTheOutputCannotBeWritten) {
  // All cases share one current folder. Each failed write keeps its result under a new name,
  // _result_.csv, then _result_2_ up to _result_4_, and never overwrites an earlier one.
  const std::string desktop_list = "row,address\n7,前回中断した住所\n";
  const std::string table = "顧客番号,郵便番号,住所\r\nA-1,100-0001,東京都\r\n";
  const struct {
    std::vector<std::string> args;
    std::string input;
    std::string stdout_path;
    std::string message;
    std::string kept_in;
    std::string kept;
  } cases[] = {
      {{}, kCompleteList, "/dev/full",
       "standard output: cannot write: No space left on device; the result is kept in __data/_result_.csv",
       "__data/_result_.csv", kCompleteListOutput},
      {{"--output", "/dev/full"}, kCompleteList, "",
       "/dev/full: cannot be written: cannot write \"/dev/full\": No space left on device; the result is kept in "
       "__data/_result_2_.csv",
       "__data/_result_2_.csv", kCompleteListOutput},
      // The user's own columns stay in the kept result, as in the output.
      {{"--output", "/dev/full"}, table, "",
       "/dev/full: cannot be written: cannot write \"/dev/full\": No space left on device; the result is kept in "
       "__data/_result_3_.csv",
       "__data/_result_3_.csv", table},
      {{"--export"}, kCompleteList, "/dev/full",
       "standard output: cannot write: No space left on device; the result is kept in __data/_result_4_.csv",
       "__data/_result_4_.csv", "100-0001,東京都,\"\"\n"},
  };
  testsupport::TempDir cwd(true);
  testsupport::write_file(kWorkingFile, desktop_list);
  for (const auto& c : cases) {
    std::vector<std::string> args = kNothingToSearch;
    args.insert(args.end(), c.args.begin(), c.args.end());
    // The third argument names the file standard output is opened on. /dev/full makes every write
    // fail with "No space left on device".
    const auto result = run_cli(args, c.input, c.stdout_path);
    EXPECT_EQ(result.status, 3) << c.message;
    EXPECT_EQ(result.err, "tavoru-cli: " + c.message + "\n");
    EXPECT_EQ(testsupport::read_file(c.kept_in), c.kept) << c.message;
  }
  // Each kept result is as it was written.
  EXPECT_EQ(testsupport::read_file("__data/_result_.csv"), kCompleteListOutput);
  EXPECT_EQ(testsupport::read_file(kWorkingFile), desktop_list);
}

// Closed standard streams take no file's place: the log stays the log.
TEST(CliWithoutData, ClosedStandardStreamsAreNeverMistakenForAFile) {
  // kClosedStream starts the child with that standard stream closed.
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::string stdin_text;
    std::string stdout_path;
    int status;
    std::string err;
  } cases[] = {
      {"output to a closed standard output", {}, kCompleteList, clitest::kClosedStream, 3,
       "tavoru-cli: standard output: cannot write: it is closed; the result is kept in __data/_result_.csv\n"},
      {"output to a file", {"--output", "out.csv"}, kCompleteList, clitest::kClosedStream, 0, ""},
      {"input from a closed standard input", {}, clitest::kClosedStream, "", 2,
       "tavoru-cli: standard input: cannot read: it is closed\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir cwd(true);
    keep_files_here();
    std::vector<std::string> args = kNothingToSearch;
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto result = run_cli(args, c.stdin_text, c.stdout_path);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err, c.err);
    // A usage error stops before the log is started, so only the other cases check the log and the
    // output file.
    if (c.status == 2) continue;
    const std::string log = log_text();
    // A newly opened file takes the lowest free descriptor, which is a closed standard output's
    // number. CSV text in the log would mean the log had taken the output's place.
    EXPECT_EQ(log.find("row,zipcode"), std::string::npos) << log;
    EXPECT_TRUE(log.ends_with("[INFO] ======== アプリを終了しました ========\n")) << log;
    const std::string written = c.status == 0 ? "out.csv" : "__data/_result_.csv";
    EXPECT_EQ(testsupport::read_file(written), kCompleteListOutput);
  }
}

// True when the process has a handler for the signal (its SigCgt mask in /proc).
bool catches(pid_t pid, int signal_number) {
  // SigCgt is a hexadecimal mask in which bit n - 1 is set when signal n has a handler. SIGINT (2)
  // is therefore bit 1.
  std::istringstream status(testsupport::read_file("/proc/" + std::to_string(pid) + "/status"));
  for (std::string line; std::getline(status, line);) {
    // substr(7) skips "SigCgt:", and stoull skips the tab before the digits.
    if (line.starts_with("SigCgt:")) return (std::stoull(line.substr(7), nullptr, 16) >> (signal_number - 1)) & 1;
  }
  return false;
}

// A stop while a large input is still being read ends as any stop does: the list written unsearched.
TEST(CliWithoutData, ASignalWhileTheInputIsReadStillWritesTheList) {
  testsupport::TempDir cwd(true);
  std::string input = "address\n";
  while (input.size() < (16u << 20)) input += "東京都千代田区千代田1-1\n";
  testsupport::write_file("in.csv", input);
  for (const int signal_number : {SIGINT, SIGTERM}) {
    CliProcess process({"--to-zipcode", "--input", "in.csv", "--output", "out.csv"});
    // Sent as soon as the program catches the signal: the input is still being
    // read then, and the log not yet begun, when the handlers come first.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The loop polls every 200 µs until the handler shows in /proc, so the signal arrives as early
    // as it can be caught.
    while (!catches(process.pid(), signal_number) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // The log folder is checked before the signal is sent, to show the input was still being read.
    const bool log_begun = fs::exists("logs");
    process.send(signal_number);
    EXPECT_FALSE(log_begun) << "the handlers came after the input was read";
    const auto result = process.wait();
    // The exit status is 128 plus the signal's number, so 130 for SIGINT and 143 for SIGTERM.
    EXPECT_EQ(result.status, 128 + signal_number) << result.err;
    EXPECT_TRUE(result.err.ends_with("tavoru-cli: stopped; the rows searched so far were written\n")) << result.err;
    // The output has as many lines as the input, so every row was written, unsearched.
    EXPECT_EQ(count_of(testsupport::read_file("out.csv"), "\n"), count_of(input, "\n"));
    fs::remove("out.csv");
    fs::remove_all("logs");
  }
}

// What a killed run's file write left in the working folder goes at the next start.
TEST(CliWithoutData, RemovesTheTemporariesOfAKilledRun) {
  testsupport::TempDir cwd(true);
  // The child exits at once, so its pid belongs to a process that has ended, as a killed run's
  // would.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  // Temporary files are named with the writer's pid and a counter, so this one looks like a dead
  // run's leftover.
  const std::string left = kWorkingFile + ".tmp-" + std::to_string(child) + "-0";
  testsupport::write_file(left, "row,address\n1,途中\n");
  const auto result = run_cli(kNothingToSearch, kCompleteList);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_FALSE(fs::exists(left));
}

TEST(CliWithoutData, ReadOnlyOutputIsRefusedAndLeftUnchanged) {
  testsupport::TempDir cwd(true);
  keep_files_here();
  testsupport::write_file("out.csv", "kept\n");
  // Read permission alone makes out.csv unwritable for the run, which exits 3 and keeps its result
  // in __data instead.
  fs::permissions("out.csv", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const auto result = run_cli(with_output("out.csv"), kCompleteList);
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.err,
            "tavoru-cli: out.csv: cannot be written: the file \"out.csv\" is read-only; the result is kept in "
            "__data/_result_.csv\n");
  EXPECT_EQ(testsupport::read_file("out.csv"), "kept\n");
}

TEST(CliWithoutData, OutputGoesThroughALinkAndThroughDevStdout) {
  testsupport::TempDir cwd(true);
  fs::create_directory("real");
  testsupport::write_file("real/out.csv", "old\n");
  fs::create_symlink("real/out.csv", "link.csv");
  // Output through a symlink writes the file it points to and leaves the link as a link.
  const auto through_link = run_cli(with_output("link.csv"), kCompleteList);
  EXPECT_EQ(through_link.status, 0) << through_link.err;
  EXPECT_TRUE(fs::is_symlink("link.csv"));
  EXPECT_EQ(testsupport::read_file("real/out.csv"), kCompleteListOutput);

  // /dev/stdout leads to the file standard output was opened on: written in place, the same file.
  testsupport::write_file("stdout.csv", "");
  // An unchanged inode shows the file was written in place rather than replaced.
  const ino_t inode = file_inode("stdout.csv");
  const auto through_stdout = run_cli(with_output("/dev/stdout"), kCompleteList, (cwd.path() / "stdout.csv").string());
  EXPECT_EQ(through_stdout.status, 0) << through_stdout.err;
  EXPECT_EQ(testsupport::read_file("stdout.csv"), kCompleteListOutput);
  EXPECT_EQ(file_inode("stdout.csv"), inode);
  EXPECT_TRUE(fs::is_symlink("/dev/stdout"));
}

TEST(CliWithoutData, ExitsWithOneWhenNoDatasetCanBeHad) {
  testsupport::TempDir cwd(true);
  keep_files_here();
  testsupport::ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", "http://127.0.0.1:1");
  const auto result = run_cli({"--to-zipcode", "--output", "out.csv"}, "address\n東京都千代田区千代田1-1\n");
  // No dataset can be downloaded and none is kept, so the run exits 1 before creating the output
  // file, though the log was started.
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("「住所の郵便番号データ」 をダウンロードできませんでした。\n"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("tavoru-cli: a dataset could neither be downloaded nor read from an earlier copy in "
                            "__data (details in logs/TAVORU.log)\n"),
            std::string::npos)
      << result.err;
  EXPECT_FALSE(fs::exists("out.csv"));
  EXPECT_EQ(log_text().rfind(kStartLines, 0), 0u);
}

TEST(CliWithoutData, UsageErrorsExitWithTwoBeforeTouchingAnything) {
  testsupport::TempDir cwd(true);
  const clitest::FreshHome home;
  testsupport::write_file("bad.csv", "address\n東京都\n東京都,本社\n");
  testsupport::write_file("kanji.csv", "address\n東京都\n𠮷野家\n");
  struct Case {
    std::vector<std::string> args;
    std::string input;
    std::string message;
  };
  // Each case must exit 2 with the message alone on stderr. The two NUL cases give explicit
  // lengths, 29 and 35 bytes, so the embedded '\0' is kept: for example 8 + 10 + 11 bytes for the
  // first.
  const std::vector<Case> cases = {
      {{"--to-zipcode", "--bogus"}, "", "unknown option \"--bogus\" (see tavoru-cli --help)"},
      {{"--to-zipcode", "--input", "missing.csv"}, "", "cannot open \"missing.csv\": No such file or directory"},
      {{"--to-zipcode"}, "address\n東京都\n\"東京都,\n", "standard input: line 3: a quoted field is not closed"},
      {{"--to-zipcode", "--input", "bad.csv"}, "", "bad.csv: line 3: expected 1 fields, saw 2"},
      {{"--to-zipcode"}, "", "standard input: the file is empty: no header line"},
      {{"--to-zipcode"}, "\n\nzipcode\n1000001\n",
       "standard input: line 3: --to-zipcode needs an \"address\" or \"name\" column, and the header has neither"},
      {{"--to-address"}, "address,name\n東京都,本社\n",
       "standard input: line 1: --to-address needs a \"zipcode\" column, and the header has none"},
      {{"--to-zipcode"}, "氏名,memo\n山田,大事なメモ\n",
       "standard input: --to-zipcode needs an address or office name column: name one in the header (address, 住所, "
       "所在地; name, 事業所名, 会社名, 名称) or choose it with --address-column or --name-column"},
      {{"--to-zipcode", "--input-encoding", "utf-8"}, "address\n\x93\x8C\x8B\x9E\n",
       "standard input: line 2: the text is not valid UTF-8"},
      {{"--to-zipcode", "--export", "--encoding", "cp932", "--input", "kanji.csv"}, "",
       "kanji.csv: row 2: character \"𠮷\" (U+20BB7) cannot be encoded in Shift JIS (code page 932); export with "
       "--encoding utf-8 or utf-8-bom"},
      {{"--to-zipcode"}, std::string("address\n東京都\n東京\0都\n", 29),
       "standard input: row 2: the address cell holds a NUL byte"},
      {{"--to-zipcode"}, std::string("住所,メモ\n東京都,\0\n本社\0,\n", 35),
       "standard input: row 2: the address cell holds a NUL byte"},
      {{"--to-address", "--explain"}, "", "--explain applies only with --to-zipcode, in the list form (see tavoru-cli --help)"},
      {{"--to-zipcode", "--explain", "--export"}, "", "--explain applies only with --to-zipcode, in the list form (see tavoru-cli --help)"},
      {{"--to-zipcode", "--output", "no/such/folder/out.csv"}, "address\n東京都\n",
       "no/such/folder/out.csv: the folder no/such/folder does not exist"},
  };
  for (const auto& c : cases) {
    const auto result = run_cli(c.args, c.input);
    EXPECT_EQ(result.status, 2) << c.message;
    EXPECT_EQ(result.err, "tavoru-cli: " + c.message + "\n");
    EXPECT_EQ(result.out, "");
  }
  // Usage errors are found before any folder is created in the current folder or under home.
  EXPECT_FALSE(fs::exists("logs"));
  EXPECT_FALSE(fs::exists(tavoru::app::kDataDirPath));
  EXPECT_TRUE(fs::is_empty(home.path())) << "nor in the home folder";
}

TEST(CliWithoutData, HelpDocumentsTheOptionsAndExitStatuses) {
  testsupport::TempDir cwd(true);
  const auto result = run_cli({"--help"});
  EXPECT_EQ(result.status, 0);
  // rfind at position 0 checks that the help text starts with the usage line.
  EXPECT_EQ(result.out.rfind("Usage: tavoru-cli (--to-zipcode | --to-address | --check | --split | --normalize)", 0), 0u);
  EXPECT_NE(result.out.find("Exit status:"), std::string::npos);
  EXPECT_EQ(result.err, "");
  EXPECT_FALSE(fs::exists("logs"));
}

}  // namespace

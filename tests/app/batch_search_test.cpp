// The batch search over small lists, with the datasets served from a file:// folder.
#include "app/search/batch_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stop_token>

#include "app/search/completion.h"
#include "app/app_folders.h"
#include "app/constants.h"
#include "app/files/working_file.h"
#include "list_test_util.h"
#include "support/local_http_server.h"
#include "support/office_fixture.h"
#include "support/postal_fixture.h"
#include "support/test_support.h"
#include "tavoru_engine/text/unicode.h"

namespace {

namespace fs = std::filesystem;
using tavoru::app::SearchType;
using tavoru::app::BatchSearch;
using tavoru::app::SearchOptions;
using tavoru::app::AddressList;
using tavoru::app::DisplayRow;
using listtest::numbered;
using listtest::snapshot;

// 0600000 is a catch-all town. 0640941 is published twice, plain and with a remark, so a lookup by
// that code has two addresses. 双子町 lies under two codes.
const std::vector<testsupport::PostalRecord> kRecords = {
    {"1000001", "東京都", "千代田区", "千代田"},
    {"0600000", "北海道", "札幌市中央区", "以下に掲載がない場合"},
    {"0600042", "北海道", "札幌市中央区", "大通西（１〜１９丁目）"},
    {"0640941", "北海道", "札幌市中央区", "旭ケ丘"},
    {"0640941", "北海道", "札幌市中央区", "旭ケ丘（その他）"},
    // One town published under two codes: an address in it fits both.
    {"0600071", "北海道", "札幌市中央区", "双子町"},
    {"0600072", "北海道", "札幌市中央区", "双子町"},
};

// A current folder of its own, with a download site holding the address data.
class BatchSearchRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // Status texts go to the recorder, which the tests read through status_.texts().
    progress_.status = status_.callback();
    std::string csv;
    for (const auto& r : kRecords) csv += testsupport::postal_line(r) + "\r\n";
    testsupport::make_zip(site_ / "zipcode/dl/utf/zip/utf_ken_all.zip", {{"utf_ken_all.csv", csv}});
    // Three offices: one with a code of its own, two sharing a name in one town.
    const std::string offices =
        testsupport::office_line("株式会社テスト商事", "東京都", "千代田区", "千代田", "１－１", "1008799") + "\r\n" +
        testsupport::office_line("共同本社", "東京都", "千代田区", "千代田", "２－２", "1008801") + "\r\n" +
        testsupport::office_line("共同本社", "東京都", "千代田区", "千代田", "２－２", "1008802") + "\r\n";
    testsupport::make_zip(site_ / "zipcode/dl/jigyosyo/zip/jigyosyo.zip",
                          {{"JIGYOSYO.CSV", *tavoru::engine::unicode::encode_cp932(offices).bytes}});
    env_ = std::make_unique<testsupport::ScopedEnv>("TAVORU_DOWNLOAD_BASE_URL",
                                                    "file://" + site_.path().string());
  }

  // Records what the search reports: texts, the rows around each row done, the acquisition.
  struct Progress : tavoru::app::SearchProgress {
    void show_status(const std::string& text) override { status(text); }
    // Records every report. on_row lets a test act in the middle of a search, for example by
    // requesting a stop.
    void rows_done(std::size_t position, std::size_t count, std::size_t total,
                   const tavoru::app::SearchedRows& rows) override {
      positions.push_back(position);
      counts.push_back(count);
      totals.push_back(total);
      first_rows.push_back(rows.at(0));
      // A second row is recorded only when the report carries more than one.
      if (rows.size() > 1) second_rows.push_back(rows.at(1));
      if (on_row) on_row();
    }
    void acquiring_datasets(bool acquiring) override { acquiring_calls.push_back(acquiring); }
    tavoru::engine::StatusCallback status;
    std::vector<std::size_t> positions, counts, totals;
    std::vector<DisplayRow> first_rows, second_rows;
    std::vector<bool> acquiring_calls;
    std::function<void()> on_row;
  };

  AddressList run(SearchType type, bool completion, const AddressList& list, bool hyphen = true) {
    return run_with(SearchOptions{type, completion, hyphen}, list);
  }
  AddressList run_with(const SearchOptions& options, const AddressList& list) {
    BatchSearch search(options, log_.logger(), progress_);
    // An interval of zero makes every row report a progress text.
    search.set_progress_interval(std::chrono::milliseconds(0));
    // threads_ left at 0 keeps the search's default thread count.
    if (threads_ > 0) search.set_threads(threads_);
    AddressList result = search.run(list, stop_.get_token());
    // Kept for tests that check why rows stayed unresolved.
    explanations_ = search.unresolved();
    return result;
  }
  std::vector<std::pair<std::size_t, tavoru::app::RowExplanation>> explanations_;

  testsupport::TempDir cwd_{true};
  testsupport::TempDir site_;
  std::unique_ptr<testsupport::ScopedEnv> env_;
  testsupport::CapturedLog log_;
  testsupport::StatusRecorder status_;
  Progress progress_;
  std::stop_source stop_;
  unsigned threads_ = 0;  // 0: the default
};

TEST_F(BatchSearchRun, AddressesToZipcodesInNormalMode) {
  const AddressList result =
      run(SearchType::kToZipcode, false,
          numbered({{"address", {"東京都千代田区千代田1-1", "北海道札幌市中央区旭ケ丘5", "存在しない県1"}}}));
  const listtest::Columns expected = {{"row", {"1", "2", "3"}}, {"zipcode", {"100-0001", "064-0941", "---"}},
                                      {"address", {"東京都千代田区千代田1-1", "北海道札幌市中央区旭ケ丘5", "存在しない県1"}}};
  EXPECT_EQ(snapshot(result), expected);
  EXPECT_EQ(progress_.acquiring_calls, (std::vector<bool>{true, false}));
  const auto texts = status_.texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "住所リストの全 3 件中 1 件 （33.3 ％） の検索が完了しました。"),
            texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "住所リストの全 3 件中 3 件 （100.0 ％） の検索が完了しました。"),
            texts.end());
  EXPECT_EQ(texts.back().rfind("検索が完了しました。\n[ 所要時間： 00:00:", 0), 0u) << texts.back();
  EXPECT_NE(texts.back().find(" 件／秒）]"), std::string::npos);
  const auto lines = log_.lines_without_times();
  // The first five log lines state the start, the mode, the search type, the list size and the
  // number of rows to search.
  const std::vector<std::string> start(lines.begin(), lines.begin() + 5);
  const std::vector<std::string> expected_start = {
      "INFO -------- 検索を開始しました --------", "INFO 検索モード： 新規検索",
      "INFO 検索の種類： 住所・事業所名　▶▶▶　郵便番号", "INFO 住所リストの総件数： 3 件",
      "INFO 検索対象データの件数： 3 件"};
  EXPECT_EQ(start, expected_start);
  EXPECT_EQ(lines.back(), "INFO -------- 検索が完了しました [T]--------");
}

TEST_F(BatchSearchRun, UnresolvedRowsKeepWhatTheirLookupSaid) {
  const AddressList result =
      run(SearchType::kToZipcode, false,
          numbered({{"address", {"北海道札幌市中央区双子町1", "東京都千代田区千代田1-1", "存在しない県1"}},
                    {"name", {"", "", ""}}}));
  // 双子町 fits two codes, so its row gets "***". The unknown prefecture gets "---".
  EXPECT_EQ(result.column("zipcode"), (std::vector<std::string>{"***", "100-0001", "---"}));
  using tavoru::app::RowCandidate;
  using tavoru::app::RowExplanation;
  ASSERT_EQ(explanations_.size(), 2u);
  // Explanations are keyed by position and cover only unresolved rows. The ambiguous row lists
  // both candidates, and the unknown one has no candidates and the step 市区町村なし.
  EXPECT_EQ(explanations_[0].first, 0u);
  EXPECT_EQ(explanations_[0].second.candidates,
            (std::vector<RowCandidate>{{"0600071", "北海道札幌市中央区双子町"}, {"0600072", "北海道札幌市中央区双子町"}}));
  EXPECT_FALSE(explanations_[0].second.step.empty());
  EXPECT_EQ(explanations_[1].first, 2u);
  EXPECT_EQ(explanations_[1].second, (RowExplanation{"市区町村なし", {}}));
}

TEST_F(BatchSearchRun, MailingFormDropsTheRemarksOfFoundAddresses) {
  SearchOptions options{SearchType::kToAddress, false, true};
  // In mailing form the catch-all code gives only the city, and the remark is cut from 大通西. An
  // office code gives the office's address.
  options.mailing_addresses = true;
  const AddressList result = run_with(options, numbered({{"zipcode", {"0600000", "0600042", "1008799"}}}));
  EXPECT_EQ(result.column("address"),
            (std::vector<std::string>{"北海道札幌市中央区", "北海道札幌市中央区大通西", "東京都千代田区千代田１－１"}));
}

TEST_F(BatchSearchRun, OfficesFirstThenTheAddress) {
  const AddressList list =
      numbered({{"address", {"東京都千代田区千代田1-1", "東京都千代田区千代田1-1", "東京都千代田区千代田2-2"}},
                {"name", {"(株)テスト商事", "無関係な会社", "共同本社"}}});
  const AddressList result = run(SearchType::kToZipcode, false, list);
  // The office's own code; no such office: the address; several offices: "***" stands.
  EXPECT_EQ(result.column("zipcode"), (std::vector<std::string>{"100-8799", "100-0001", "***"}));
  EXPECT_TRUE(fs::is_directory("__data/jigyosyo/previous")) << "names in the list: the office data is acquired";
}

TEST_F(BatchSearchRun, ACheckFillsItsColumnsAndCountsTheVerdicts) {
  const AddressList list =
      numbered({{"zipcode", {"100-0001", "060-0042", "100-8799", "", "999-9999", "064-0914"}},
                {"address", {"東京都千代田区千代田1-1", "北海道札幌市中央区旭ケ丘5", "東京都千代田区千代田1-1",
                             "東京都千代田区千代田1-1", "東京都千代田区千代田1-1", "北海道札幌市中央区旭ケ丘5"}}});
  // Row 2's code belongs to another town, giving 不一致 and the right code. Row 3 holds an office
  // code whose address matches. Row 4 has no code and is skipped. 999-9999 and 064-0914 are not
  // published, giving 番号なし, and the second is also noted as two adjacent digits swapped from
  // 064-0941.
  const AddressList result = run(SearchType::kCheck, false, list);
  // The list's own columns stay; a row without a code is not checked.
  const listtest::Columns expected = {
      {"row", {"1", "2", "3", "4", "5", "6"}},
      {"zipcode", list.column("zipcode")},
      {"address", list.column("address")},
      {"判定", {"一致", "不一致", "事業所の番号", "", "番号なし", "番号なし"}},
      {"正しい郵便番号", {"100-0001", "064-0941", "100-0001", "", "100-0001", "064-0941"}},
      {"備考", {"", "", "事業所：株式会社テスト商事（住所が合っています）", "", "", "隣り合う2桁の入れ替え"}}};
  EXPECT_EQ(snapshot(result), expected);
  // The final status line ends with the count of each verdict.
  EXPECT_EQ(status_.texts().back().substr(status_.texts().back().rfind('\n') + 1),
            "一致 1 件 ／ 不一致 1 件 ／ 番号なし 2 件 ／ 事業所の番号 1 件");
  // The desktop shows each verdict beside the row as it comes.
  EXPECT_EQ(progress_.first_rows.back().check, "一致");
  const auto lines = log_.lines_without_times();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "INFO 検索の種類： 郵便番号チェック"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "INFO 判定： 一致 1 件 ／ 不一致 1 件 ／ 番号なし 2 件 ／ 事業所の番号 1 件"),
            lines.end());
}

TEST_F(BatchSearchRun, NoOfficeNamesNoOfficeData) {
  run(SearchType::kToZipcode, false, numbered({{"address", {"千代田区千代田"}}, {"name", {""}}}));
  // Only empty names, so the office data is never downloaded.
  EXPECT_FALSE(fs::exists("__data/jigyosyo"));
}

TEST_F(BatchSearchRun, HyphenOff) {
  const AddressList result =
      run(SearchType::kToZipcode, false, numbered({{"address", {"千代田区千代田", "x"}}}), false);
  // With hyphens off, codes are written as seven bare digits.
  EXPECT_EQ(result.column("zipcode"), (std::vector<std::string>{"1000001", "---"}));
}

TEST_F(BatchSearchRun, CompletionModeLooksUpUnacquiredRowsOnly) {
  const AddressList list = numbered({{"zipcode", {"123-4567", "", "***", "12345"}},
                                     {"address", {"千代田区千代田", "千代田区千代田", "千代田区千代田", "千代田区千代田"}}});
  // 123-4567 is kept. The empty code, "***" and the five-digit "12345" count as missing and are
  // looked up, so the status counts 3 rows to search.
  const AddressList result = run(SearchType::kToZipcode, true, list);
  EXPECT_EQ(result.column("zipcode"), (std::vector<std::string>{"123-4567", "100-0001", "100-0001", "100-0001"}));
  EXPECT_EQ(status_.texts()[status_.texts().size() - 2],
            "【 補完モード 】 検索対象 3 件中 3 件 （100.0 ％） の検索が完了しました。");
  EXPECT_NE(std::find(log_.lines().begin(), log_.lines().end(), "INFO 検索モード： 補完モード"), log_.lines().end());
}

TEST_F(BatchSearchRun, ExplanationsComeFromTheAnswersOfTheRowsLookedUp) {
  // Completion mode with explanations on: explanations() has one entry per row, indexed by
  // position.
  BatchSearch search(SearchOptions{SearchType::kToZipcode, true, true}, log_.logger(), progress_);
  search.set_explain(true);
  const AddressList list = numbered({{"zipcode", {"123-4567", "", ""}},
                                     {"address", {"千代田区千代田", "東京都千代田区千代田1-1", "北海道札幌市中央区旭ケ丘5"}},
                                     {"name", {"", "(株)テスト商事", ""}}});
  search.run(list, stop_.get_token());
  const auto& explanations = search.explanations();
  ASSERT_EQ(explanations.size(), 3u);
  // The row the completion kept was not looked up; an office decided the second, the address the third.
  EXPECT_FALSE(explanations[0]);
  ASSERT_TRUE(explanations[1]);
  EXPECT_EQ(explanations[1]->step, "事業所名");
  ASSERT_TRUE(explanations[2]);
  // The third row's step is the same one the lookups give when asked directly for that address.
  EXPECT_EQ(explanations[2]->step, search.lookups().explain_zipcode("北海道札幌市中央区旭ケ丘5", "").step);
  EXPECT_NE(explanations[2]->step, "");

  BatchSearch plain(SearchOptions{SearchType::kToZipcode, false, true}, log_.logger(), progress_);
  plain.run(list, stop_.get_token());
  EXPECT_TRUE(plain.explanations().empty()) << "nothing kept without set_explain";
}

TEST_F(BatchSearchRun, ZipcodesToAddresses) {
  const AddressList list = numbered({{"zipcode", {"100-0001", "0640941", "9999999", "100-8799", "1008801"}},
                                     {"name", {"古い事業所", "", "", "", ""}}});
  // 0640941 has two addresses, so "***". 9999999 is unknown, so "---". Office codes give the
  // office address and fill in the name, and the plain code's earlier name becomes empty.
  const AddressList result = run(SearchType::kToAddress, false, list);
  const listtest::Columns expected = {
      {"row", {"1", "2", "3", "4", "5"}},
      {"zipcode", {"100-0001", "0640941", "9999999", "100-8799", "1008801"}},
      {"address", {"東京都千代田区千代田", "***", "---", "東京都千代田区千代田１－１", "東京都千代田区千代田２－２"}},
      {"name", {"", "", "", "株式会社テスト商事", "共同本社"}}};
  EXPECT_EQ(snapshot(result), expected) << "a name held before is replaced by the empty text";
}

TEST_F(BatchSearchRun, CompletionModeToAddresses) {
  const AddressList list = numbered({{"zipcode", {"100-0001", "100-0001", "100-0001", "100-0001"}},
                                     {"address", {"東京都千代田区千代田", "本社の住所", "***", "---"}},
                                     {"name", {"", "本社", "***", ""}}});
  // Row 2 has both an address and a name and row 3 holds "***" in both, so neither counts as
  // missing. Row 1's empty name and row 4's "---" address do, giving 2.
  EXPECT_EQ(tavoru::app::count_rows_to_search(list, SearchOptions{SearchType::kToAddress, true, true}), 2u)
      << "an empty name and a --- address are missing";
  const AddressList result = run(SearchType::kToAddress, true, list);
  EXPECT_EQ(result.column("address"),
            (std::vector<std::string>{"東京都千代田区千代田", "本社の住所", "***", "東京都千代田区千代田"}));
}

TEST_F(BatchSearchRun, NothingToSearchReturnsTheListAsItWasAndDownloadsNothing) {
  const AddressList list = numbered({{"zipcode", {"123-4567"}}, {"address", {"千代田区千代田"}}});
  // Nothing to look up: the list comes back unchanged, nothing is downloaded, and the log still
  // closes with the completion line.
  const AddressList result = run(SearchType::kToZipcode, true, list);
  EXPECT_EQ(snapshot(result), snapshot(list)) << "no empty name column added";
  EXPECT_EQ(status_.last(), "検索対象データがありません。");
  EXPECT_FALSE(fs::exists("__data/zipcode"));
  EXPECT_EQ(log_.lines().back(), "INFO -------- 検索が完了しました --------");
}

TEST_F(BatchSearchRun, ADatasetFailureReturnsTheListAsItWas) {
  // A base URL the download cannot reach makes the acquisition fail, and the search returns before
  // changing anything.
  env_ = std::make_unique<testsupport::ScopedEnv>("TAVORU_DOWNLOAD_BASE_URL", "http://127.0.0.1:1");
  const AddressList list = numbered({{"address", {"千代田区千代田"}}});
  const AddressList result = run(SearchType::kToZipcode, false, list);
  EXPECT_EQ(snapshot(result), snapshot(list)) << "no empty zipcode and name columns added";
  EXPECT_EQ(status_.last(), "「住所の郵便番号データ」 をダウンロードできませんでした。");
  EXPECT_EQ(progress_.acquiring_calls, std::vector<bool>{true}) << "the screen's rules restore the button";
}

TEST_F(BatchSearchRun, ProgressTextsAndRowsDone) {
  std::vector<std::string> addresses(100, "千代田区千代田");
  // 100 rows, each found, with a report for every row.
  const AddressList result = run(SearchType::kToZipcode, false, numbered({{"address", addresses}}));
  const auto texts = status_.texts();
  auto progress = [&](int count) {
    const std::string head = "住所リストの全 100 件中 " + std::to_string(count) + " 件 （";
    const auto it = std::find_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(head, 0) == 0; });
    return it == texts.end() ? std::string() : *it;
  };
  // Up to 20 rows the text carries only the count. From row 21 it adds the average speed and an
  // estimated remaining time.
  EXPECT_EQ(progress(20), "住所リストの全 100 件中 20 件 （20.0 ％） の検索が完了しました。");
  const std::string row21 = progress(21);
  EXPECT_EQ(row21.rfind("住所リストの全 100 件中 21 件 （21.0 ％） の検索が完了しました。\n［ 平均検索速度： ", 0), 0u)
      << row21;
  EXPECT_NE(row21.find(" 件／秒 （推定残り時間： 00:00:"), std::string::npos) << row21;
  EXPECT_TRUE(row21.ends_with("）］")) << row21;
  ASSERT_EQ(progress_.positions.size(), 100u);
  // Each report gives the 0-based position, the number of rows done so far and the total.
  EXPECT_EQ(progress_.positions[49], 49u);
  EXPECT_EQ(progress_.counts[49], 50u);
  EXPECT_EQ(progress_.totals[49], 100u);
  EXPECT_EQ(progress_.first_rows[0], (DisplayRow{"1", "100-0001", "千代田区千代田", "", ""}))
      << "results not yet merged are shown";
  // At the first report the second row passed has no code yet. By the second report it has one.
  EXPECT_EQ(progress_.second_rows[0].zipcode, "");
  EXPECT_EQ(progress_.second_rows[1].zipcode, "100-0001");
  EXPECT_EQ(result.column("zipcode").back(), "100-0001");
}

TEST_F(BatchSearchRun, StopsAfterTheCurrentRow) {
  const AddressList list = numbered({{"zipcode", {"", "", "", "", ""}},
                                     {"address", {"千代田区千代田", "千代田区千代田", "千代田区千代田",
                                                  "千代田区千代田", "千代田区千代田"}}});
  // Pressed during the second row.
  progress_.on_row = [this] {
    // The stop is requested during the second report, so two rows keep their codes and the rest
    // stay empty.
    if (progress_.positions.size() == 2) stop_.request_stop();
  };
  const AddressList result = run(SearchType::kToZipcode, false, list);
  EXPECT_EQ(result.column("zipcode"), (std::vector<std::string>{"100-0001", "100-0001", "", "", ""}));
  EXPECT_EQ(log_.lines_without_times().back(), "INFO -------- 検索を中断しました [T]--------");
}

TEST_F(BatchSearchRun, AStopOnSeveralThreadsKeepsTheRowsUpToIt) {
  // More rows than the pool takes at once, so that it has run ahead when the stop comes.
  const std::size_t rows = 3000;
  // 3000 rows on 4 threads, stopped at the 700th report. Only the first 700 rows keep codes, even
  // if the pool had already looked up later rows.
  const AddressList list = numbered({{"zipcode", std::vector<std::string>(rows, "")},
                                     {"address", std::vector<std::string>(rows, "千代田区千代田")}});
  threads_ = 4;
  progress_.on_row = [this] {
    if (progress_.positions.size() == 700) stop_.request_stop();
  };
  const AddressList result = run(SearchType::kToZipcode, false, list);
  std::vector<std::string> expected(rows, "");
  std::fill_n(expected.begin(), 700, "100-0001");
  EXPECT_EQ(result.column("zipcode"), expected);
  EXPECT_EQ(log_.lines_without_times().back(), "INFO -------- 検索を中断しました [T]--------");
}

TEST_F(BatchSearchRun, CheckpointsEveryTenThousandRows) {
  std::vector<std::string> addresses(25000, "千代田区千代田");
  BatchSearch search(SearchOptions{}, log_.logger(), progress_);
  // Reports throttled to almost none: the state a checkpoint saves is reported all the same.
  search.set_progress_interval(std::chrono::minutes(10));
  const AddressList result = search.run(numbered({{"address", addresses}}), stop_.get_token());
  std::vector<std::string> before_saving;
  const auto texts = status_.texts();
  for (std::size_t t = 1; t < texts.size(); ++t) {
    // Takes the first line of the text posted just before each saving notice.
    if (texts[t].starts_with("住所リストを一時保存しています...")) before_saving.push_back(texts[t - 1].substr(0, texts[t - 1].find('\n')));
  }
  EXPECT_EQ(before_saving, (std::vector<std::string>{"住所リストの全 25,000 件中 10,000 件 （40.0 ％） の検索が完了しました。",
                                                     "住所リストの全 25,000 件中 20,000 件 （80.0 ％） の検索が完了しました。"}));
  std::vector<std::string> checkpoints;
  for (const auto& line : log_.lines()) {
    // Checkpoint log lines are cut before the full-width space and bracket, which drops the parts
    // that vary from run to run.
    if (line.find(" 件（") != std::string::npos) checkpoints.push_back(line.substr(0, line.find("　[")));
  }
  const std::vector<std::string> expected = {"INFO 25,000 件中 10,000 件（40.0 ％）完了",
                                             "INFO 25,000 件中 20,000 件（80.0 ％）完了"};
  EXPECT_EQ(checkpoints, expected);
  // The working file holds the results up to the last checkpoint.
  const std::string file = testsupport::read_file(tavoru::app::working_file_path());
  EXPECT_EQ(file.rfind("row,zipcode,address\n1,100-0001,千代田区千代田\n", 0), 0u);
  EXPECT_NE(file.find("\n20000,100-0001,"), std::string::npos);
  // Row 20001 had not been looked up at the 20,000-row checkpoint, so its code is written as a
  // quoted empty field.
  EXPECT_NE(file.find("\n20001,\"\",千代田区千代田\n"), std::string::npos) << "not yet looked up at the checkpoint";
  EXPECT_EQ(result.column("zipcode")[24999], "100-0001");
}

// 25,000 rows, every 1,000th logging what its lookup found (a catch-all code)
// or did not (none), so that row lines fall around both checkpoints.
AddressList rows_that_log() {
  // Positions 1000, 3000 and so on hold a town missing from the records, so they resolve to the
  // catch-all 0600000 and log it. Positions 0, 2000, 4000 and so on hold an unknown place and log
  // that nothing was found.
  std::vector<std::string> addresses(25000, "千代田区千代田");
  for (std::size_t i = 0; i < addresses.size(); i += 1000) addresses[i] = i % 2000 ? "札幌市中央区南１条" : "大阪府どこか";
  return numbered({{"address", addresses}});
}

// The log lines of a search without what varies from run to run (times, speeds, memory).
std::vector<std::string> steady_lines(const std::vector<std::string>& lines) {
  std::vector<std::string> steady;
  for (const auto& line : lines) {
    // Cuts each line at the full-width space and bracket, and drops the memory and speed lines.
    const std::string kept = line.substr(0, line.find("　["));
    if (kept.find("メモリ使用量") == std::string::npos && kept.find("平均検索速度") == std::string::npos) steady.push_back(kept);
  }
  return steady;
}

TEST_F(BatchSearchRun, CheckpointsWrittenAlongsideTheLookupsLogAsOneThreadDoes) {
  threads_ = 1;
  run(SearchType::kToZipcode, false, rows_that_log());
  const auto one_thread = steady_lines(log_.lines_without_times());
  const std::string one_thread_file = testsupport::read_file(tavoru::app::working_file_path());
  log_.clear();
  threads_ = 4;
  run(SearchType::kToZipcode, false, rows_that_log());
  // Four threads give the same log order and working file as one thread, so rows are logged and
  // saved in list order.
  EXPECT_EQ(steady_lines(log_.lines_without_times()), one_thread);
  EXPECT_EQ(testsupport::read_file(tavoru::app::working_file_path()), one_thread_file);
  // The checkpoint's lines stand between the rows before and after it.
  const auto at = std::find(one_thread.begin(), one_thread.end(), "INFO 25,000 件中 10,000 件（40.0 ％）完了");
  ASSERT_NE(at, one_thread.end());
  // Position 9000 logs the catch-all just before the checkpoint. Position 10000 logs its miss
  // right after the checkpoint's output lines.
  EXPECT_EQ(*std::prev(at), "INFO 0600000 : 北海道札幌市中央区");
  EXPECT_EQ(*std::next(at), "INFO 住所リスト から CSV ファイル \"_temporary_.csv\" への出力を開始しました（Encoding = \"utf-8\"）。");
  EXPECT_EQ(*std::next(at, 3), "INFO 該当する郵便番号が見つかりませんでした： 大阪府どこか");
}

TEST_F(BatchSearchRun, AStoppedSearchCompletedFromItsWorkingFileEndsAsOneUninterrupted) {
  threads_ = 2;
  const AddressList whole = run(SearchType::kToZipcode, false, rows_that_log());
  progress_.on_row = [this] {
    // Stopped after 15,000 rows, so the working file holds only the 10,000 rows saved at the last
    // checkpoint.
    if (progress_.counts.back() == 15000) stop_.request_stop();
  };
  run(SearchType::kToZipcode, false, rows_that_log());
  progress_.on_row = nullptr;
  const auto saved = tavoru::app::load_working_file(nullptr);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->column("zipcode")[9999], "100-0001");
  EXPECT_EQ(saved->column("zipcode")[10000], "") << "the working file holds the last checkpoint's rows";
  // A stop_source stays stopped once requested, so a fresh one is needed for the completion run.
  stop_ = std::stop_source();
  // Completing the saved file looks up only rows without a code, and must give exactly the
  // uninterrupted result.
  const AddressList completed = run(SearchType::kToZipcode, true, *saved);
  EXPECT_EQ(snapshot(completed), snapshot(whole));
}

TEST_F(BatchSearchRun, CheckpointsGoToTheFileSetForThem) {
  testsupport::write_file(tavoru::app::working_file_path(), "row,address\n7,前回中断した住所\n");
  BatchSearch search(SearchOptions{}, log_.logger(), progress_);
  // With a path set, the checkpoint at row 10,000 goes to that file, and the default working file
  // keeps its earlier contents.
  search.set_checkpoint_path("__data/own.csv");
  search.run(numbered({{"address", std::vector<std::string>(10000, "千代田区千代田")}}), stop_.get_token());
  EXPECT_NE(testsupport::read_file("__data/own.csv").find("\n10000,100-0001,"), std::string::npos);
  EXPECT_EQ(testsupport::read_file(tavoru::app::working_file_path()), "row,address\n7,前回中断した住所\n");
}

// A cell longer than any address is not looked up: its row gets "---" at
// once, whatever its length, and the log shows only its beginning.
TEST_F(BatchSearchRun, CellsTooLongForAnAddressAreNotLookedUp) {
  const std::string start = "東京都千代田区千代田";  // 10 characters
  // 10 + 990 = 1000 characters are still looked up. 10 + 991 = 1001 already gets "---" without a
  // lookup.
  const std::string padding_1000 = start + std::string(990, ' ');
  const std::string padding_1001 = start + std::string(991, ' ');
  // 5 << 20 is 5,242,880 digits, plus the 10 characters before them, giving the 5,242,890 in the
  // log.
  const std::string huge = start + std::string(5u << 20, '1');
  const AddressList result = run(SearchType::kToZipcode, false,
                                 numbered({{"address", {padding_1000, padding_1001, huge, "東京都千代田区千代田1-1"}},
                                           {"name", {"", "", "", std::string(3000, 'a')}}}));
  EXPECT_EQ(result.column("zipcode"), (std::vector<std::string>{"100-0001", "---", "---", "---"}));
  std::vector<std::string> lines;
  for (const auto& line : log_.lines_without_times()) {
    if (line.find("文字数") != std::string::npos) lines.push_back(line);
  }
  // The log shows the first 50 characters followed by an ellipsis.
  const std::string shown = start + std::string(40, ' ') + "…";
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "INFO 文字数が多すぎるため検索しませんでした（1,001 文字）： " + shown,
                       "INFO 文字数が多すぎるため検索しませんでした（5,242,890 文字）： " + start + std::string(40, '1') + "…",
                       "INFO 文字数が多すぎるため検索しませんでした（3,000 文字）： 東京都千代田区千代田1-1",
                   }));
}

TEST(Completion, MissingTexts) {
  using tavoru::app::is_address_or_name_missing;
  using tavoru::app::is_zipcode_missing;
  // A code counts as present when it is written with a hyphen, in full-width digits or after 〒.
  EXPECT_FALSE(is_zipcode_missing("123-4567"));
  EXPECT_FALSE(is_zipcode_missing("１２３－４５６７"));
  EXPECT_FALSE(is_zipcode_missing("〒1234567"));
  // Empty cells, "---", "***" and codes of five or eight digits count as missing.
  for (const char* z : {"", "---", "***", "12345", "12345678"}) EXPECT_TRUE(is_zipcode_missing(z)) << z;
  EXPECT_FALSE(is_address_or_name_missing("東京都", "本社"));
  // "***" in both cells counts as present, so ambiguous rows are not searched again. An empty
  // name, a "---" address or "ABC 123" counts as missing.
  EXPECT_FALSE(is_address_or_name_missing("***", "***"));
  EXPECT_TRUE(is_address_or_name_missing("東京都", ""));
  EXPECT_TRUE(is_address_or_name_missing("---", "本社"));
  EXPECT_TRUE(is_address_or_name_missing("ABC 123", "本社"));
}

}  // namespace

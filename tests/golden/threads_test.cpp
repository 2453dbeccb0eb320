// The golden inputs searched through the batch search on one thread and on
// several: the results and every log line of the lookups must be the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stop_token>
#include <string>
#include <vector>

#include "app/search/batch_search.h"
#include "support/local_http_server.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using tavoru::app::AddressList;
using tavoru::app::SearchType;

// Discards status text, since only the results and the log lines are compared.
struct NoProgress : tavoru::app::SearchProgress {
  void show_status(const std::string&) override {}
};

// The named columns of a golden input, as list columns.
AddressList golden_list(const std::string& file, const std::vector<std::string>& wanted) {
  // Its first line is the header, whose names locate the wanted columns.
  std::ifstream in(testsupport::data_dir() / "golden" / file);
  std::string line;
  std::getline(in, line);
  std::vector<std::string> header;
  // Splits on tabs: substr with npos - start as its length takes the rest of the line, and a
  // trailing tab yields an empty last field.
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    header.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  std::vector<std::vector<std::string>> columns(wanted.size());
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
      const std::size_t tab = line.find('\t', start);
      fields.push_back(line.substr(start, tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    for (std::size_t w = 0; w < wanted.size(); ++w) {
      // Columns are chosen by header name, not by position; at() checks the index against this
      // row's field count.
      const auto at = std::find(header.begin(), header.end(), wanted[w]) - header.begin();
      columns[w].push_back(fields.at(static_cast<std::size_t>(at)));
    }
  }
  std::vector<std::pair<std::string, tavoru::app::TextColumn>> named;
  for (std::size_t w = 0; w < wanted.size(); ++w) {
    // office_name is handed over as name; the row count is the first wanted column's length, one
    // entry per data line.
    named.emplace_back(wanted[w] == "office_name" ? "name" : wanted[w], tavoru::app::make_column(columns[w]));
  }
  return AddressList::from_columns(tavoru::app::numbered_rows(columns[0].size()), std::move(named));
}

// One folder with the real archives as the download site, searched in.
class GoldenThreads : public ::testing::Test {
 protected:
  // Copies the two real archives once per suite into a temporary folder laid out as zipcode/dl/...
  // paths, which base_url_ names as the download base URL.
  static void SetUpTestSuite() {
    site_ = new testsupport::TempDir();
    for (const auto& [folder, name] : {std::pair<std::string, std::string>{"zipcode/dl/utf/zip", "utf_ken_all.zip"},
                                       {"zipcode/dl/jigyosyo/zip", "jigyosyo.zip"}}) {
      fs::create_directories(site_->path() / folder);
      fs::copy_file(testsupport::data_dir() / "japanpost" / name, site_->path() / folder / name);
    }
  }
  static void TearDownTestSuite() {
    delete site_;
    site_ = nullptr;
  }

  // The searched list and the log lines from the first lookup on.
  std::pair<AddressList, std::vector<std::string>> search(SearchType direction, const AddressList& list,
                                                          unsigned threads) {
    testsupport::CapturedLog log;
    NoProgress progress;
    tavoru::app::BatchSearch batch({direction, false, true}, log.logger(), progress);
    batch.set_threads(threads);
    // The stop source is a temporary whose stop is never requested, so the run is not cancelled.
    const AddressList result = batch.run(list, std::stop_source().get_token());
    // Acquisition, timings and memory differ between runs; the lookups' lines are what must not.
    const std::vector<std::string> all = log.lines_without_times();
    // Finds the last line reporting that acquisition finished; base() of that reverse iterator is
    // the line after it, so only later lines are kept, and with no such line base() is begin and
    // every line is kept.
    const auto acquired = std::find_if(all.rbegin(), all.rend(), [](const std::string& line) {
      return line.find("取得工程が完了しました") != std::string::npos;
    });
    std::vector<std::string> lines;
    for (auto line = acquired.base(); line != all.end(); ++line) {
      // Memory-use and per-second rate lines vary between runs, so they are dropped too.
      if (line->find("メモリ使用量") == std::string::npos && line->find("件／秒") == std::string::npos) {
        lines.push_back(*line);
      }
    }
    return {result, lines};
  }

  // The one-thread run is the reference: each column but row must be equal, and the filtered log
  // lines must match in count and order, so four threads may not reorder or drop any lookup's
  // lines.
  void expect_same_on_one_and_four_threads(SearchType direction, const AddressList& list) {
    const auto one = search(direction, list, 1);
    const auto four = search(direction, list, 4);
    for (const std::string& column : one.first.column_names()) {
      if (column != "row") {
        EXPECT_EQ(one.first.column(column), four.first.column(column)) << column;
      }
    }
    EXPECT_EQ(one.second, four.second);
  }

  testsupport::TempDir cwd_{true};
  // Fixture members are built per test after SetUpTestSuite, so site_ is already set when this URL
  // is formed.
  testsupport::ScopedEnv base_url_{"TAVORU_DOWNLOAD_BASE_URL", "file://" + site_->path().string()};
  static inline testsupport::TempDir* site_ = nullptr;
};

TEST_F(GoldenThreads, AddressesToZipcodes) {
  expect_same_on_one_and_four_threads(SearchType::kToZipcode, golden_list("addresses.tsv", {"address"}));
}

TEST_F(GoldenThreads, OfficesToZipcodes) {
  expect_same_on_one_and_four_threads(SearchType::kToZipcode, golden_list("offices.tsv", {"address", "office_name"}));
}

TEST_F(GoldenThreads, ZipcodesToAddresses) {
  // Codes are read from the zipcode_as_written column and searched in the code-to-address
  // direction.
  expect_same_on_one_and_four_threads(SearchType::kToAddress, golden_list("codes.tsv", {"zipcode_as_written"}));
}

}  // namespace

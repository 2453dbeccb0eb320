#include "app/search/search_summary.h"

#include <gtest/gtest.h>

#include "list_test_util.h"

namespace {

using namespace tavoru::app;
using listtest::numbered;

TEST(SearchSummary, CountsTheResultsOfTheSearchedColumn) {
  const AddressList list = numbered({{"zipcode", {"100-0001", "---", "***", "", "１００－０００５", "---"}},
                                     {"address", {"a", "b", "c", "d", "e", "***"}}});
  EXPECT_EQ(count_results(list, SearchType::kToZipcode), (ResultCounts{2, 2, 1}))
      << "a code written by hand counts as found; an empty cell not at all";
  EXPECT_EQ(count_results(list, SearchType::kToAddress), (ResultCounts{5, 0, 1}));
  EXPECT_EQ(count_results(numbered({{"address", {"a"}}}), SearchType::kToZipcode), ResultCounts{});
  EXPECT_EQ(summary_text({1234, 5, 6}, SearchType::kToZipcode),
            "見つかった郵便番号 1,234 件 ／ 該当なし（---） 5 件 ／ 複数該当（***） 6 件");
  EXPECT_EQ(summary_text({1, 0, 0}, SearchType::kToAddress),
            "見つかった住所 1 件 ／ 該当なし（---） 0 件 ／ 複数該当（***） 0 件");
}

TEST(SearchSummary, UnresolvedRowsInEitherColumn) {
  const AddressList list = numbered({{"zipcode", {"100-0001", "---", "100-0002", "***", "100-0003"}},
                                     {"address", {"a", "b", "---", "***", "----"}}});
  EXPECT_EQ(unresolved_positions(list), (std::vector<std::size_t>{1, 2, 3}));
  EXPECT_EQ(count_unresolved(list), (ResultCounts{0, 2, 1}));
  EXPECT_TRUE(unresolved_positions(AddressList()).empty());
}

TEST(SearchSummary, NotesOfExplanations) {
  const RowExplanation several{"丁目", {{"1400001", "東京都品川区北品川"}, {"1410001", "東京都品川区北品川"}}};
  EXPECT_EQ(explanation_note(several, true),
            "郵便番号の候補（検索の経過： 丁目）\n140-0001　東京都品川区北品川\n141-0001　東京都品川区北品川\n"
            "ダブルクリックで候補から選べます。");
  EXPECT_NE(explanation_note(several, false).find("\n1400001　東京都品川区北品川\n"), std::string::npos);
  EXPECT_EQ(explanation_note({"市区町村なし", {}}, true), "見つかりませんでした（検索の経過： 市区町村なし）");
  EXPECT_EQ(written_code("1000001", true), "100-0001");
  EXPECT_EQ(written_code("1000001", false), "1000001");
  EXPECT_EQ(written_code("123", true), "123");
}

TEST(SearchSummary, TheKeptCopyIsNamedWhenTheDownloadFailed) {
  using tavoru::engine::CopyUsed;
  const std::vector<DatasetUsed> datasets = {
      {"住所の郵便番号データ", {CopyUsed::previous_download_failed, "2026年5月22日", {}}},
      {"事業所の個別郵便番号データ", {CopyUsed::fresh, "2026年6月1日", {}}},
      {"事業所の個別郵便番号データ", {CopyUsed::previous_fresh_unusable, "", {}}},
      {"住所の郵便番号データ", {CopyUsed::previous_folder_unusable, "", "__data/zipcode/current/: Permission denied"}},
  };
  EXPECT_EQ(previous_copy_text(datasets),
            "\n「住所の郵便番号データ」 はダウンロードできなかったため、前回のデータ（2026年5月22日）で検索しました。"
            "\n「事業所の個別郵便番号データ」 はダウンロードしたデータが使えなかったため、前回のデータで検索しました。"
            "\n「住所の郵便番号データ」 はデータの保存先が使えなかったため、前回のデータで検索しました。");
  EXPECT_EQ(previous_copy_text({{"住所の郵便番号データ", {CopyUsed::not_modified, "2026年5月22日", {}}}}), "");
}

}  // namespace

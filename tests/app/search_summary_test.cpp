/*
 * Tests how finished searches and checks are counted and described. A ResultCounts holds found,
 * not found ("---") and several matches ("***") in that order, as summary_text shows; counting
 * reads the column the search type fills, while review_basis decides whether the rows to review
 * come from those markers or from the check's verdict column 判定.
 */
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
  // In the address column no cell is "---", so five count as found and the last as several.
  EXPECT_EQ(count_results(list, SearchType::kToAddress), (ResultCounts{5, 0, 1}));
  EXPECT_EQ(count_results(numbered({{"address", {"a"}}}), SearchType::kToZipcode), ResultCounts{});
  // Counts are grouped in thousands with commas: 1234 prints as 1,234.
  EXPECT_EQ(summary_text({1234, 5, 6}, SearchType::kToZipcode),
            "見つかった郵便番号 1,234 件 ／ 該当なし（---） 5 件 ／ 複数該当（***） 6 件");
  EXPECT_EQ(summary_text({1, 0, 0}, SearchType::kToAddress),
            "見つかった住所 1 件 ／ 該当なし（---） 0 件 ／ 複数該当（***） 0 件");
}

TEST(SearchSummary, UnresolvedRowsInEitherColumn) {
  const AddressList list = numbered({{"zipcode", {"100-0001", "---", "100-0002", "***", "100-0003"}},
                                     {"address", {"a", "b", "---", "***", "----"}}});
  // Positions are zero-based and a row counts if either column holds exactly "---" or "***": rows
  // 1, 2 and 3, not row 4, whose "----" has one dash too many; row 3 counts once as several
  // although both its cells are "***".
  EXPECT_EQ(unresolved_positions(list), (std::vector<std::size_t>{1, 2, 3}));
  EXPECT_EQ(count_unresolved(list), (ResultCounts{0, 2, 1}));
  EXPECT_TRUE(unresolved_positions(AddressList()).empty());
}

// After a check the written codes stand in the postal code column: the
// verdicts, not "---" and "***", tell the rows to look at.
TEST(SearchSummary, RowsToReviewFollowTheVerdictsAfterACheck) {
  // Verdicts 不一致, 候補複数, 住所不明 and 番号なし mark a row for review while 一致, 事業所の番号 and an empty verdict
  // do not, so rows 1 to 5 are listed and 番号なし counts 2.
  const AddressList checked = numbered({{"zipcode", {"100-0001", "100-0002", "---", "100-0004", "100-0005", "1",
                                                     "100-0007", ""}},
                                        {"address", {"a", "b", "c", "d", "e", "f", "g", "h"}},
                                        {"判定", {"一致", "不一致", "候補複数", "住所不明", "番号なし", "番号なし",
                                                  "事業所の番号", ""}}});
  const AddressList searched = numbered({{"zipcode", {"100-0001", "---", "***"}}, {"address", {"a", "b", "c"}}});
  const struct {
    const char* what;
    AddressList list;
    std::optional<SearchType> results_from;
    ReviewBasis basis;
    std::vector<std::size_t> positions;
    ReviewSummary summary;
  } cases[] = {
      {"a check just run", checked, SearchType::kCheck, ReviewBasis::kCheckVerdicts, {1, 2, 3, 4, 5},
       {"不一致 1 ／ 候補複数 1 ／ 住所不明 1 ／ 番号なし 2", "不一致 1 件 ／ 候補複数 1 件 ／ 住所不明 1 件 ／ 番号なし 2 件",
        "判定が 不一致・候補複数・住所不明・番号なし の行だけを表示します"}},
      {"a checked list opened again", checked, std::nullopt, ReviewBasis::kCheckVerdicts, {1, 2, 3, 4, 5},
       {"不一致 1 ／ 候補複数 1 ／ 住所不明 1 ／ 番号なし 2", "不一致 1 件 ／ 候補複数 1 件 ／ 住所不明 1 件 ／ 番号なし 2 件",
        "判定が 不一致・候補複数・住所不明・番号なし の行だけを表示します"}},
      {"a search after the check: its results again", checked, SearchType::kToZipcode, ReviewBasis::kSearchResults, {2},
       {"--- 1 ／ *** 0", "該当なし（---） 1 件 ／ 複数該当（***） 0 件",
        "\"---\"（該当なし）と \"***\"（複数該当）の行だけを表示します"}},
      {"a search", searched, SearchType::kToZipcode, ReviewBasis::kSearchResults, {1, 2},
       {"--- 1 ／ *** 1", "該当なし（---） 1 件 ／ 複数該当（***） 1 件",
        "\"---\"（該当なし）と \"***\"（複数該当）の行だけを表示します"}},
      {"a list without results", numbered({{"address", {"a"}}}), std::nullopt, ReviewBasis::kSearchResults, {},
       {"", "", "\"---\"（該当なし）と \"***\"（複数該当）の行だけを表示します"}},
      {"a check that found everything right", numbered({{"判定", {"一致", "事業所の番号"}}}), SearchType::kCheck,
       ReviewBasis::kCheckVerdicts, {}, {"", "", "判定が 不一致・候補複数・住所不明・番号なし の行だけを表示します"}},
  };
  for (const auto& c : cases) {
    // With a verdict column, kCheck or no known search both review by verdicts, but a later
    // kToZipcode search reviews its own markers though 判定 is still there; a list without verdicts
    // falls back to search results.
    const ReviewBasis basis = review_basis(c.list, c.results_from);
    EXPECT_EQ(basis, c.basis) << c.what;
    EXPECT_EQ(positions_to_review(c.list, basis), c.positions) << c.what;
    // A ReviewSummary holds a short count line, a longer one with 件 and the filter's description;
    // with nothing to review the first two are empty but the description stays.
    EXPECT_EQ(review_summary(c.list, basis), c.summary) << c.what;
  }
}

TEST(SearchSummary, NotesOfExplanations) {
  const RowExplanation several{"丁目", {{"1400001", "東京都品川区北品川"}, {"1410001", "東京都品川区北品川"}}};
  // With true each seven-digit code gets a hyphen after three digits; the first field of the
  // explanation appears as the progress note in parentheses.
  EXPECT_EQ(explanation_note(several, true),
            "郵便番号の候補（検索の経過： 丁目）\n140-0001　東京都品川区北品川\n141-0001　東京都品川区北品川\n"
            "ダブルクリックで候補から選べます。");
  EXPECT_NE(explanation_note(several, false).find("\n1400001　東京都品川区北品川\n"), std::string::npos);
  EXPECT_EQ(explanation_note({"市区町村なし", {}}, true), "見つかりませんでした（検索の経過： 市区町村なし）");
  EXPECT_EQ(written_code("1000001", true), "100-0001");
  EXPECT_EQ(written_code("1000001", false), "1000001");
  // Only a seven-digit code gets the hyphen; "123" passes through unchanged.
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
  // One line per dataset searched with an earlier copy, each starting with a newline; fresh adds
  // nothing, the reason worded follows the CopyUsed value, the second field appears in parentheses
  // when set, and the detail text is not shown.
  EXPECT_EQ(previous_copy_text(datasets),
            "\n「住所の郵便番号データ」 はダウンロードできなかったため、前回のデータ（2026年5月22日）で検索しました。"
            "\n「事業所の個別郵便番号データ」 はダウンロードしたデータが使えなかったため、前回のデータで検索しました。"
            "\n「住所の郵便番号データ」 はデータの保存先が使えなかったため、前回のデータで検索しました。");
  // not_modified also adds nothing, so the text is empty.
  EXPECT_EQ(previous_copy_text({{"住所の郵便番号データ", {CopyUsed::not_modified, "2026年5月22日", {}}}}), "");
}

}  // namespace

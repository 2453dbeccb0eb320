/*
 * Checks three questions asked before a search on an address list. has_search_source tells whether
 * the list holds what the search type reads (addresses or office names for kToZipcode, postal
 * codes for kToAddress, both for kCheck) and sends each missing piece as a Japanese warning
 * through its callback; is_data_present tells whether the column the search would fill already has
 * data; completion_question gives the prompt offering completion mode. In every case here the
 * question is non-empty exactly when present is true, and kCheck never reports present.
 */
#include "app/search/search_checks.h"

#include <gtest/gtest.h>

#include "list_test_util.h"

namespace {

using namespace tavoru::app;
using listtest::numbered;
using tavoru::app::SearchType;

TEST(SearchChecks, DataNeededPresentAndCompletionQuestion) {
  const std::string zip_question =
      "住所リストには既に 郵便番号 データが存在します。\n「補完モード」 で検索を行いますか？\n\n"
      "補完モード： 取得できていない郵便番号だけを検索";
  const std::string addr_question =
      "住所リストには既に 住所 または 事業所名 データが存在します。\n「補完モード」 で検索を行いますか？\n\n"
      "補完モード： 取得できていない住所または事業所名だけを検索";
  struct Case {
    const char* what;
    AddressList list;
    SearchType type;
    std::string warning;  // empty: the search may start
    bool present;
    std::string question;
  } cases[] = {
      {"addresses to codes", numbered({{"address", {"a"}}}), SearchType::kToZipcode, "", false, ""},
      {"names to codes, codes there", numbered({{"zipcode", {"1"}}, {"name", {"n"}}}), SearchType::kToZipcode, "", true,
       zip_question},
      {"codes only, to codes", numbered({{"zipcode", {"1"}}}), SearchType::kToZipcode,
       "住所リストに 住所 または 事業所名 データが存在しません。", true, zip_question},
      {"codes to addresses", numbered({{"zipcode", {"1"}}}), SearchType::kToAddress, "", false, ""},
      {"codes to addresses, names there", numbered({{"zipcode", {"1"}}, {"name", {"n"}}}), SearchType::kToAddress, "",
       true, addr_question},
      {"no codes, to addresses", numbered({{"address", {"a"}}}), SearchType::kToAddress,
       "住所リストに 郵便番号 データが存在しません。", true, addr_question},
      {"codes against addresses", numbered({{"zipcode", {"1"}}, {"address", {"a"}}}), SearchType::kCheck, "", false,
       ""},
      {"codes against office names", numbered({{"zipcode", {"1"}}, {"name", {"n"}}}), SearchType::kCheck, "", false,
       ""},
      {"no codes to check", numbered({{"address", {"a"}}}), SearchType::kCheck,
       "住所リストに 郵便番号 データが存在しません。", false, ""},
      {"nothing to check codes against", numbered({{"zipcode", {"1"}}}), SearchType::kCheck,
       "住所リストに 住所 または 事業所名 データが存在しません。", false, ""},
      {"empty list", AddressList(), SearchType::kToZipcode, "住所リストに 住所 または 事業所名 データが存在しません。",
       false, ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> warnings;
    // The callback collects warnings, so each case expects either true with none or false with
    // exactly its one warning.
    const bool ok = has_search_source(c.list, c.type, [&](const std::string& w) { warnings.push_back(w); });
    EXPECT_EQ(ok, c.warning.empty()) << c.what;
    EXPECT_EQ(warnings, c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning})
        << c.what;
    // present does not follow ok: in "codes only, to codes" the search cannot start for lack of
    // addresses, yet the codes it would write are already there.
    EXPECT_EQ(is_data_present(c.list, c.type), c.present) << c.what;
    EXPECT_EQ(completion_question(c.list, c.type), c.question) << c.what;
  }
}

}  // namespace

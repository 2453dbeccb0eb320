/*
 * Checks clear_list_data, which returns a new AddressList without the chosen item's column, or
 * without any data for kAll, and reports the outcome once to the status callback. Each case pairs
 * a list and an item with the expected columns, the status text and whether that text is also
 * logged at INFO.
 */
#include "app/list/clear.h"

#include <gtest/gtest.h>

#include "list_test_util.h"
#include "support/test_support.h"

namespace {

using namespace tavoru::app;
using listtest::Columns;
using listtest::numbered;
using listtest::snapshot;
using tavoru::app::ItemType;

// Removing address from row and zipcode keeps row, but removing it from row alone expects an empty
// list, so a list with nothing left but row is cleared completely.
TEST(ClearListData, RemovesAColumnOrEverything) {
  const AddressList row_addr = numbered({{"address", {"a", "b"}}});
  const AddressList row_zip_addr = numbered({{"zipcode", {"1", "2"}}, {"address", {"a", "b"}}});
  const std::string nothing = "削除するデータがありません。";
  struct Case {
    const char* what;
    AddressList list;
    ItemType item;
    Columns expected;
    std::string status;
    bool logged;
  } cases[] = {
      {"address from row and address", row_addr, ItemType::kAddress, {}, "住所リストから 住所 を削除しました。", true},
      {"address from row, zipcode, address",
       row_zip_addr,
       ItemType::kAddress,
       {{"row", {"1", "2"}}, {"zipcode", {"1", "2"}}},
       "住所リストから 住所 を削除しました。",
       true},
      {"zipcode",
       row_zip_addr,
       ItemType::kZipcode,
       {{"row", {"1", "2"}}, {"address", {"a", "b"}}},
       "住所リストから 郵便番号 を削除しました。",
       true},
      {"everything", row_zip_addr, ItemType::kAll, {}, "住所リストから すべてのデータ を削除しました。", true},
      {"everything of the empty list", AddressList(), ItemType::kAll, {}, nothing, false},
      {"missing column", row_zip_addr, ItemType::kName, snapshot(row_zip_addr), nothing, false},
      {"addresses and names name no single column", row_zip_addr, ItemType::kAddressAndName, snapshot(row_zip_addr),
       nothing, false},
  };
  // When nothing is removed, as with a missing column, an empty list or kAddressAndName, the
  // status still reports it, the log stays empty and the list comes back with the same columns.
  for (const auto& c : cases) {
    testsupport::CapturedLog log;
    testsupport::StatusRecorder status;
    const AddressList result = clear_list_data(c.list, c.item, log.logger(), status.callback());
    EXPECT_EQ(snapshot(result), c.expected) << c.what;
    EXPECT_EQ(result.is_empty(), c.expected.empty()) << c.what;
    EXPECT_EQ(status.texts(), std::vector<std::string>{c.status}) << c.what;
    EXPECT_EQ(log.lines(), c.logged ? std::vector<std::string>{"INFO " + c.status} : std::vector<std::string>{})
        << c.what;
  }
}

}  // namespace

/*
 * Tests the paste flow for address lists: reading a table from the clipboard, normalizing codes,
 * and the checks made before a paste. Those checks cover row counts, existing data, which columns
 * the paste empties or invalidates, and the guess of what the clipboard holds. paste_columns then
 * builds the new list. FakeClipboard supplies the clipboard text or a failure. CapturedLog and
 * StatusRecorder collect the exact Japanese messages for comparison.
 */
#include "app/list/paste.h"

#include <gtest/gtest.h>

#include "list_test_util.h"
#include "support/test_support.h"

namespace {

using namespace tavoru::app;
using listtest::Columns;
using listtest::numbered;
using listtest::snapshot;
using tavoru::app::ItemType;

// Each inner vector is one pasted column, top to bottom.
PastedTable pasted(std::vector<std::vector<std::string>> columns) { return PastedTable{std::move(columns)}; }

TEST(NormalizeZipcodes, OneFormForEveryCode) {
  struct Case {
    std::string cell, with_hyphen, without_hyphen;
  } cases[] = {
      {"１２３－４５６７", "123-4567", "1234567"},
      {"〒100-0001", "100-0001", "1000001"},
      {"600001", "060-0001", "0600001"},
      {"1", "000-0001", "0000001"},
      {"12345678", "12345678", "12345678"},
      {"---", "", ""},
      {"***", "", ""},
      {"不明", "", ""},
      {"", "", ""},
      {"100 0001", "100-0001", "1000001"},
  };
  std::vector<std::string> cells;
  std::vector<std::string> hyphenated;
  std::vector<std::string> bare;
  for (const auto& c : cases) {
    cells.push_back(c.cell);
    hyphenated.push_back(c.with_hyphen);
    bare.push_back(c.without_hyphen);
  }
  EXPECT_EQ(normalize_zipcodes(cells, true), hyphenated);
  EXPECT_EQ(normalize_zipcodes(cells, false), bare);
}

// CRLF lines become one column of two cells, the trailing newline adds no empty row, and success
// logs nothing.
TEST(ReadPastedTable, ReadsTheClipboard) {
  listtest::FakeClipboard clipboard;
  testsupport::CapturedLog log;
  clipboard.text = "100-0001\r\n060-0001\r\n";
  const auto table = read_pasted_table(clipboard, log.logger());
  ASSERT_TRUE(table);
  EXPECT_EQ(table->columns, (std::vector<std::vector<std::string>>{{"100-0001", "060-0001"}}));
  EXPECT_TRUE(log.lines().empty());
}

TEST(ReadPastedTable, FailuresAreAbsentWithTwoErrorLines) {
  struct Case {
    const char* what;
    std::optional<std::string> text;
    std::string failure;
    std::string second_line;
  } cases[] = {
      {"unreadable clipboard", std::nullopt, "no access", "ERROR ClipboardError : no access"},
      {"no text", std::nullopt, "", "ERROR ClipboardError : the clipboard holds no text"},
      {"empty text", std::string(), "", "ERROR ClipboardError : the clipboard holds no text"},
      {"too many fields", std::string("a\nb\tc"), "", "ERROR ParserError : line 2: expected 1 fields, saw 2"},
  };
  for (const auto& c : cases) {
    listtest::FakeClipboard clipboard;
    testsupport::CapturedLog log;
    clipboard.text = c.text;
    clipboard.failure = c.failure;
    EXPECT_FALSE(read_pasted_table(clipboard, log.logger())) << c.what;
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"ERROR クリップボードからのデータ取得に失敗しました。", c.second_line}))
        << c.what;
  }
}

// An empty list accepts any number of pasted rows; otherwise the pasted column must be exactly as
// long as the list.
TEST(PasteChecks, RowCountsAndRelatedColumns) {
  const AddressList four = numbered({{"zipcode", {"1", "2", "3", "4"}}});
  EXPECT_TRUE(is_same_number_of_rows(AddressList(), pasted({{"a", "b", "c", "d", "e"}})));
  EXPECT_TRUE(is_same_number_of_rows(four, pasted({{"a", "b", "c", "d"}})));
  EXPECT_FALSE(is_same_number_of_rows(four, pasted({{"a", "b", "c", "d", "e"}})));
  EXPECT_FALSE(is_same_number_of_rows(four, pasted({{"a", "b", "c"}})));

  const AddressList zip_addr = numbered({{"zipcode", {"1"}}, {"address", {"a"}}});
  struct Case {
    ItemType item;
    bool zip_addr_related;
    bool name_only_related;
  } cases[] = {
      {ItemType::kAll, true, true},      {ItemType::kAddressAndName, true, true}, {ItemType::kZipcode, true, false},
      {ItemType::kAddress, true, false}, {ItemType::kName, false, true},
  };
  const AddressList name_only = numbered({{"name", {"n"}}});
  for (const auto& c : cases) {
    EXPECT_EQ(has_data_to_replace(zip_addr, c.item), c.zip_addr_related) << tavoru::app::name(c.item);
    EXPECT_EQ(has_data_to_replace(name_only, c.item), c.name_only_related) << tavoru::app::name(c.item);
    EXPECT_FALSE(has_data_to_replace(AddressList(), c.item));
  }
}

// The prepared list drops the columns the paste will fill and keeps row numbers. kAddressAndName
// on a list without codes comes back fully empty, while kAddress on the same list keeps the rows.
TEST(PasteChecks, PreparedDataRemovesWhatThePasteFills) {
  const AddressList full = numbered({{"zipcode", {"1", "2"}}, {"address", {"a", "b"}}, {"name", {"n", "m"}}});
  const AddressList addr_only = numbered({{"address", {"a", "b"}}});
  struct Case {
    ItemType item;
    AddressList list;
    Columns expected;
  } cases[] = {
      {ItemType::kAll, full, {}},
      {ItemType::kAddressAndName, full, {{"row", {"1", "2"}}, {"zipcode", {"1", "2"}}}},
      {ItemType::kAddressAndName, addr_only, {}},
      {ItemType::kZipcode, full, {{"row", {"1", "2"}}, {"address", {"a", "b"}}, {"name", {"n", "m"}}}},
      {ItemType::kAddress, addr_only, {{"row", {"1", "2"}}}},
      {ItemType::kName, full, {{"row", {"1", "2"}}, {"zipcode", {"1", "2"}}, {"address", {"a", "b"}}}},
  };
  for (const auto& c : cases) {
    const AddressList prepared = get_prepared_data(c.list, c.item);
    EXPECT_EQ(snapshot(prepared), c.expected) << tavoru::app::name(c.item);
    EXPECT_EQ(prepared.is_empty(), c.expected.empty()) << tavoru::app::name(c.item);
  }
}

// Results derived from the replaced column are listed for clearing: after a search to codes, new
// addresses or names invalidate the codes, but pasting the codes themselves or everything clears
// nothing. After a search to addresses, new codes invalidate address and name.
TEST(PasteChecks, ResultsFromAReplacedColumnAreCleared) {
  const AddressList to_codes = numbered({{"zipcode", {"100-0001"}}, {"address", {"東京都"}}, {"name", {"本社"}}});
  const AddressList no_name = numbered({{"zipcode", {"100-0001"}}, {"address", {"東京都"}}});
  using Names = std::vector<std::string>;
  struct Case {
    const char* what;
    AddressList list;
    ItemType item;
    SearchType direction;
    Names cleared;
  } cases[] = {
      {"new addresses, codes found from the old", to_codes, ItemType::kAddress, SearchType::kToZipcode, {"zipcode"}},
      {"new office names, codes found from them", to_codes, ItemType::kName, SearchType::kToZipcode, {"zipcode"}},
      {"both", to_codes, ItemType::kAddressAndName, SearchType::kToZipcode, {"zipcode"}},
      {"everything pasted anew", to_codes, ItemType::kAll, SearchType::kToZipcode, {}},
      {"the results themselves", to_codes, ItemType::kZipcode, SearchType::kToZipcode, {}},
      {"a name column that was not there", no_name, ItemType::kName, SearchType::kToZipcode, {}},
      {"new codes, addresses and names found from the old", to_codes, ItemType::kZipcode, SearchType::kToAddress,
       {"address", "name"}},
      {"new addresses after a search from codes", to_codes, ItemType::kAddress, SearchType::kToAddress, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(results_from_replaced(c.list, c.item, c.direction), c.cleared) << c.what;
  }
}

// Three or four columns are taken as everything and two as address and name. One column counts as
// codes only when every non-empty cell is a code in some form. Addresses, a header cell or an
// all-empty column give no guess.
TEST(PasteChecks, KeysPasteIntoTheColumnsTheClipboardEvidentlyHolds) {
  struct Case {
    const char* what;
    PastedTable table;
    std::optional<ItemType> item;
  } cases[] = {
      {"three columns", pasted({{"1"}, {"a"}, {"b"}}), ItemType::kAll},
      {"four columns", pasted({{"1"}, {"a"}, {"b"}, {"c"}}), ItemType::kAll},
      {"two columns", pasted({{"東京都"}, {"本社"}}), ItemType::kAddressAndName},
      {"postal codes in any form", pasted({{"100-0001", "〒060-0001", "１２３－４５６７", "", "1000001"}}), ItemType::kZipcode},
      {"addresses", pasted({{"東京都千代田区千代田1-1"}}), std::nullopt},
      {"an address with seven digits", pasted({{"東京都1234567"}}), std::nullopt},
      {"a header above codes", pasted({{"郵便番号", "100-0001"}}), std::nullopt},
      {"empty cells only", pasted({{"", ""}}), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(evident_paste_item(c.table), c.item) << c.what;
}

// rows_zip has row numbers 3 and 4 instead of 1 and 2, to show that existing numbers survive a
// paste.
TEST(PasteColumns, BuildsTheNewList) {
  const AddressList rows_zip = AddressList::from_columns(
      make_rows({3, 4}), {{"zipcode", make_column({"1000001", "---"})}});
  struct Case {
    const char* what;
    AddressList list;
    std::vector<std::vector<std::string>> pasted;
    ItemType item;
    bool hyphen;
    Columns expected;
    std::string status;
  } cases[] = {
      {"codes into the empty list",
       AddressList(),
       {{"100-0001", "060-0001"}},
       ItemType::kZipcode,
       true,
       {{"row", {"1", "2"}}, {"zipcode", {"100-0001", "060-0001"}}},
       "住所リストに 2 件の 郵便番号 を貼り付けました。"},
      {"3 columns as addresses: the parts of one address, joined, empty parts left out",
       AddressList(),
       {{"東京都", "北海道"}, {"千代田区", "札幌市中央区"}, {"千代田1-1", ""}},
       ItemType::kAddress,
       true,
       {{"row", {"1", "2"}}, {"address", {"東京都 千代田区 千代田1-1", "北海道 札幌市中央区"}}},
       "住所リストに 2 件の 住所 を貼り付けました。"},
      {"2 columns as all three",
       AddressList(),
       {{"1000001"}, {"東京都"}},
       ItemType::kAll,
       false,
       {{"row", {"1"}}, {"zipcode", {"1000001"}}, {"address", {"東京都"}}},
       "住所リストに 1 件の 郵便番号 と 住所 と 事業所名 を貼り付けました。"},
      {"4 columns as all three",
       AddressList(),
       {{"1"}, {"a"}, {"n"}, {"x"}},
       ItemType::kAll,
       true,
       {{"row", {"1"}}, {"zipcode", {"000-0001"}}, {"address", {"a"}}, {"name", {"n"}}},
       "住所リストに 1 件の 郵便番号 と 住所 と 事業所名 を貼り付けました。"},
      {"addresses beside rows and codes keep the old numbers and empty the ---",
       rows_zip,
       {{"a", "b"}},
       ItemType::kAddress,
       true,
       {{"row", {"3", "4"}}, {"zipcode", {"100-0001", ""}}, {"address", {"a", "b"}}},
       "住所リストに 2 件の 住所 を貼り付けました。"},
      {"addresses and names beside codes",
       rows_zip,
       {{"a", "b"}, {"n", "m"}},
       ItemType::kAddressAndName,
       false,
       {{"row", {"3", "4"}}, {"zipcode", {"1000001", ""}}, {"address", {"a", "b"}}, {"name", {"n", "m"}}},
       "住所リストに 2 件の 住所 と 事業所名 を貼り付けました。"},
      {"addresses and names without codes replace the list",
       numbered({{"address", {"x"}}}),
       {{"a"}},
       ItemType::kAddressAndName,
       true,
       {{"row", {"1"}}, {"address", {"a"}}},
       "住所リストに 1 件の 住所 と 事業所名 を貼り付けました。"},
      {"all-empty column into the empty list",
       AddressList(),
       {{"", ""}},
       ItemType::kName,
       true,
       {},
       "住所リストに 0 件の 事業所名 を貼り付けました。"},
      {"all-empty column beside row numbers alone keeps them",
       AddressList::from_columns(make_rows({7, 8}), {}),
       {{"", ""}},
       ItemType::kAddress,
       true,
       {{"row", {"7", "8"}}},
       "住所リストに 2 件の 住所 を貼り付けました。"},
      {"canonical order after the paste",
       numbered({{"name", {"n"}}}),
       {{"1234567"}},
       ItemType::kZipcode,
       true,
       {{"row", {"1"}}, {"zipcode", {"123-4567"}}, {"name", {"n"}}},
       "住所リストに 1 件の 郵便番号 を貼り付けました。"},
  };
  // A fresh log and recorder per case make exactly one message expected, and the log line matches
  // the status text with the time masked.
  for (const auto& c : cases) {
    testsupport::CapturedLog log;
    testsupport::StatusRecorder status;
    const AddressList result =
        paste_columns(c.list, pasted(c.pasted), c.item, c.hyphen, log.logger(), status.callback());
    EXPECT_EQ(snapshot(result), c.expected) << c.what;
    EXPECT_EQ(result.is_empty(), c.expected.empty()) << c.what;
    EXPECT_EQ(status.texts(), std::vector<std::string>{c.status}) << c.what;
    EXPECT_EQ(log.lines_without_times(), std::vector<std::string>{"INFO " + c.status + "[T]"}) << c.what;
  }
}

// On refusal the list comes back as it was and the status reports the paste as interrupted; a null
// logger is accepted.
TEST(PasteColumns, ColumnsThatCannotBeCombinedLeaveTheList) {
  const AddressList list = numbered({{"zipcode", {"1", "2"}}, {"address", {"a", "b"}}});
  struct Case {
    const char* what;
    std::vector<std::vector<std::string>> pasted;
    ItemType item;
  } cases[] = {
      {"other row count", {{"x", "y", "z"}}, ItemType::kName},
      {"column already there (no overwrite asked)", {{"x", "y"}}, ItemType::kAddress},
  };
  for (const auto& c : cases) {
    testsupport::StatusRecorder status;
    const AddressList result = paste_columns(list, pasted(c.pasted), c.item, true, nullptr, status.callback());
    EXPECT_EQ(snapshot(result), snapshot(list)) << c.what;
    EXPECT_EQ(status.last(), "データの貼り付けを中断しました。") << c.what;
  }
}

// The count gets a thousands comma. The untouched name column and the row numbers are the very
// objects of the input list.
TEST(PasteColumns, ThousandsInTheMessageAndSharedColumns) {
  std::vector<std::string> addresses(1234, "東京都");
  const AddressList list = numbered({{"name", std::vector<std::string>(1234, "n")}});
  testsupport::StatusRecorder status;
  const AddressList result =
      paste_columns(list, pasted({addresses}), ItemType::kAddress, true, nullptr, status.callback());
  EXPECT_EQ(status.last(), "住所リストに 1,234 件の 住所 を貼り付けました。");
  EXPECT_EQ(result.shared_column("name"), list.shared_column("name")) << "unchanged columns are shared";
  EXPECT_EQ(result.shared_rows(), list.shared_rows());
}

}  // namespace

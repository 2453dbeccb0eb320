/*
 * Tests the address list. Lists are built from named text columns over numbered rows, and each
 * column must have one value per row. Operations return new lists that share the columns they
 * leave untouched. The tests cover dropping and adding the standard columns, the page window of
 * displayed rows, page starts and row positions, and editing single cells.
 */
#include "app/list/address_list.h"

#include <gtest/gtest.h>

namespace {

using namespace tavoru::app;

// Builds n numbered rows with the given columns, each turned into a TextColumn.
AddressList rows_with(std::size_t n, std::vector<std::pair<std::string, std::vector<std::string>>> columns) {
  std::vector<std::pair<std::string, TextColumn>> cols;
  for (auto& [name, values] : columns) cols.emplace_back(name, make_column(std::move(values)));
  return AddressList::from_columns(numbered_rows(n), std::move(cols));
}

TEST(AddressList, DropEmptyColumnsRestoresCanonicalOrder) {
  const AddressList list = AddressList::from_columns(
      numbered_rows(2), {{"name", make_column({"", ""})},
                         {"address", make_column({"東京都", ""})},
                         {"other", make_column({"x", "y"})},
                         {"zipcode", make_column({"", "100-0001"})}});
  const AddressList dropped = drop_empty_columns(list);
  // Only standard, non-empty columns remain, in the standard order. name is empty in every row and
  // goes, other is dropped too, and zipcode moves before address although it was given after it.
  EXPECT_EQ(dropped.column_names(), (std::vector<std::string>{"row", "zipcode", "address"}));
  EXPECT_EQ(dropped.shared_column("address"), list.shared_column("address")) << "unchanged columns are shared";
}

TEST(AddressList, AddEmptyColumnsAppendsMissingOnesOnly) {
  const AddressList list = rows_with(2, {{"address", {"a", "b"}}});
  const AddressList full = add_empty_columns(list);
  // Only the absent standard columns are appended, after the existing address, filled with empty
  // texts. has_zipcodes is true for an all-empty zipcode column, so it tests that the column
  // exists, not what it holds.
  EXPECT_EQ(full.column_names(), (std::vector<std::string>{"row", "address", "zipcode", "name"}));
  EXPECT_EQ(full.column("zipcode"), (std::vector<std::string>{"", ""}));
  EXPECT_TRUE(has_zipcodes(full));
  EXPECT_FALSE(has_zipcodes(list));
  EXPECT_TRUE(has_addresses(list));
  EXPECT_FALSE(has_office_names(list));
}

TEST(AddressList, RejectsColumnsOfDifferentLength) {
  // One value for two rows is rejected both when building a list and when adding a column to one.
  EXPECT_THROW(AddressList::from_columns(numbered_rows(2), {{"zipcode", make_column({"1"})}}),
               std::invalid_argument);
  EXPECT_THROW(rows_with(1, {{"zipcode", {"1"}}}).with_column("address", make_column({"a", "b"})),
               std::invalid_argument);
}

TEST(AddressList, DisplayWindow) {
  std::vector<std::string> addresses;
  for (int i = 1; i <= 20; ++i) addresses.push_back("addr" + std::to_string(i));
  const AddressList list = rows_with(20, {{"address", addresses}});
  // on_view holds positions, not labels: positions 2, 5 and 19 show as rows 3, 6 and 20. With
  // on_view, first and count index into that list, so first 1 and count 1 give position 5, which
  // is row 6.
  const std::vector<std::size_t> on_view = {2, 5, 19};
  struct Case {
    const char* what;
    std::size_t first;
    std::size_t count;
    const std::vector<std::size_t>* on_view;
    std::vector<std::string> rows;
  } cases[] = {
      {"first page", 0, 8, nullptr, {"1", "2", "3", "4", "5", "6", "7", "8"}},
      {"a page of another size", 17, 3, nullptr, {"18", "19", "20"}},
      {"cut at the end", 18, 8, nullptr, {"19", "20"}},
      {"past the end", 20, 8, nullptr, {}},
      {"rows on view only", 0, 8, &on_view, {"3", "6", "20"}},
      {"rows on view from the second", 1, 1, &on_view, {"6"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> got;
    for (const auto& d : display_rows(list, c.first, c.count, c.on_view)) got.push_back(d.row);
    EXPECT_EQ(got, c.rows) << c.what;
  }
  const auto first = display_rows(list, 0, 8).front();
  EXPECT_EQ(first, (DisplayRow{"1", "", "addr1", "", ""})) << "absent columns show as empty texts";
  // A list with no rows gives an empty window.
  EXPECT_TRUE(display_rows(AddressList(), 0, 8).empty());
}

TEST(AddressList, PagesAndRowNumbers) {
  // The last page is full: a page of 8 over 20 rows starts at position 12 at the latest.
  EXPECT_EQ(page_start(0, 20, 8), 0u);
  EXPECT_EQ(page_start(12, 20, 8), 12u);
  EXPECT_EQ(page_start(19, 20, 8), 12u);
  EXPECT_EQ(page_start(3, 5, 8), 0u);
  const AddressList list = AddressList::from_columns(make_rows({5, 6, 9}), {{"address", make_column({"a", "b", "c"})}});
  // With row labels 5, 6 and 9, row 1 maps to position 0, row 7 maps to position 2 (the row
  // labelled 9), and row 10 maps to 3, which is the list's size.
  EXPECT_EQ(position_of_row(list, 1), 0u);
  EXPECT_EQ(position_of_row(list, 7), 2u);
  EXPECT_EQ(position_of_row(list, 10), 3u);
}

TEST(AddressList, ACellCorrectedByHand) {
  const AddressList list = rows_with(2, {{"address", {"a", "b"}}});
  // Editing a cell in an absent column creates that column, empty except for the edited cell.
  const AddressList corrected = with_cell(list, 1, "zipcode", "100-0001");
  EXPECT_EQ(corrected.column("zipcode"), (std::vector<std::string>{"", "100-0001"}));
  EXPECT_EQ(with_cell(corrected, 0, "address", "x").column("address"), (std::vector<std::string>{"x", "b"}));
  EXPECT_EQ(list.column("address"), (std::vector<std::string>{"a", "b"})) << "the list itself stays as it was";
}

}  // namespace

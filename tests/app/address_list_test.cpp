#include "app/address_list.h"

#include <gtest/gtest.h>

namespace {

using namespace tavoru::app;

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
  EXPECT_EQ(dropped.column_names(), (std::vector<std::string>{"row", "zipcode", "address"}));
  EXPECT_EQ(dropped.shared_column("address"), list.shared_column("address")) << "unchanged columns are shared";
}

TEST(AddressList, AddEmptyColumnsAppendsMissingOnesOnly) {
  const AddressList list = rows_with(2, {{"address", {"a", "b"}}});
  const AddressList full = add_empty_columns(list);
  EXPECT_EQ(full.column_names(), (std::vector<std::string>{"row", "address", "zipcode", "name"}));
  EXPECT_EQ(full.column("zipcode"), (std::vector<std::string>{"", ""}));
  EXPECT_TRUE(has_zipcodes(full));
  EXPECT_FALSE(has_zipcodes(list));
  EXPECT_TRUE(has_addresses(list));
  EXPECT_FALSE(has_office_names(list));
}

TEST(AddressList, RejectsColumnsOfDifferentLength) {
  EXPECT_THROW(AddressList::from_columns(numbered_rows(2), {{"zipcode", make_column({"1"})}}),
               std::invalid_argument);
  EXPECT_THROW(rows_with(1, {{"zipcode", {"1"}}}).with_column("address", make_column({"a", "b"})),
               std::invalid_argument);
}

TEST(AddressList, DisplayWindow) {
  std::vector<std::string> addresses;
  for (int i = 1; i <= 20; ++i) addresses.push_back("addr" + std::to_string(i));
  const AddressList list = rows_with(20, {{"address", addresses}});
  struct Case {
    long long index;
    std::vector<std::string> rows;
  } cases[] = {
      {-1, {"14", "15", "16", "17", "18", "19", "20"}},
      {1, {"1", "2", "3", "4", "5", "6", "7", "8"}},
      {0, {"1", "2", "3", "4", "5", "6", "7", "8"}},
      {18, {"18", "19", "20"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> got;
    for (const auto& d : get_data_for_display(list, c.index)) got.push_back(d.row);
    EXPECT_EQ(got, c.rows) << c.index;
  }
  const auto first = get_data_for_display(list, 1).front();
  EXPECT_EQ(first, (DisplayRow{"1", "", "addr1", "", ""})) << "absent columns show as empty texts";
  EXPECT_TRUE(get_data_for_display(AddressList(), 1).empty());
}

}  // namespace

/*
 * Tests how a user's own table is mapped onto the search and written back. find_table_columns
 * finds the postal code, address and office name columns by their header names or by ColumnChoices
 * (zipcode, address, name, address parts), each given as header text or a column number counted
 * from 1, and refuses unclear or impossible choices with a message. list_of then builds the
 * AddressList the search reads, and filled_table puts the results into the user's table without
 * touching its other columns.
 */
#include "app/list/table_columns.h"

#include <gtest/gtest.h>

namespace {

using namespace tavoru::app;

// Returns the parsed table itself, with the header on unless told otherwise; every text given here
// parses.
UserTable table_of(const std::string& text, bool header = true) { return *parse_user_table(text, header).table; }

TEST(TableColumns, FindsTheColumnsByTheirNamesOrTheUsersChoice) {
  struct Case {
    std::string text;
    ColumnChoices choices;
    bool header;
    std::optional<std::size_t> zipcode, address, name;
  } cases[] = {
      {"顧客番号,郵便番号,住所,電話番号\n", {}, true, 1, 2, std::nullopt},
      {"〒,所在地,会社名\n", {}, true, 0, 1, 2},
      {"id,name,address,memo\n", {}, true, std::nullopt, 2, 1},
      {"事業所名,住所\n", {}, true, std::nullopt, 1, 0},
      {"名称,自宅住所,勤務先住所\n", {"", "勤務先住所", "", ""}, true, std::nullopt, 2, 0},
      {"住所,住所\n", {"", "2", "", ""}, true, std::nullopt, 1, std::nullopt},
      {"100-0001,東京都\n", {"1", "2", "", ""}, false, 0, 1, std::nullopt},
  };
  // Positions are zero-based: choosing "2" in "住所,住所" picks index 1, and choosing 勤務先住所 by its
  // text wins over the other address-like header while 名称 is still found as the name.
  for (const auto& c : cases) {
    const auto found = find_table_columns(table_of(c.text, c.header), c.choices, SearchType::kToZipcode);
    ASSERT_TRUE(found.columns) << c.text << found.error;
    EXPECT_EQ(found.columns->zipcode, c.zipcode) << c.text;
    EXPECT_EQ(found.columns->address, c.address) << c.text;
    EXPECT_EQ(found.columns->name, c.name) << c.text;
  }
}

// Numbers count from 1, so 0 is as far out of range as 3 for two columns; a file without a header
// takes only numbers, two choices naming one column are refused, and two likely address columns
// make the user choose rather than one being guessed.
TEST(TableColumns, AnUnclearOrImpossibleChoiceIsAnError) {
  struct Case {
    std::string text;
    ColumnChoices choices;
    bool header;
    SearchType direction;
    std::string error;
  } cases[] = {
      {"住所,氏名,住所\n", {}, true, SearchType::kToZipcode,
       "line 1: the column \"住所\" appears twice in the header (columns 1 and 3); choose one with --address-column"},
      {"住所,所在地\n", {}, true, SearchType::kToZipcode,
       "line 1: the columns \"住所\" and \"所在地\" could both be the address column (columns 1 and 2); choose one "
       "with --address-column"},
      {"氏名,電話番号\n", {}, true, SearchType::kToZipcode,
       "--to-zipcode needs an address or office name column: name one in the header (address, 住所, 所在地; name, "
       "事業所名, 会社名, 名称) or choose it with --address-column or --name-column"},
      {"住所\n", {}, true, SearchType::kToAddress,
       "--to-address needs a postal code column: name one in the header (zipcode, 郵便番号, 〒) or choose it with "
       "--zipcode-column"},
      {"住所,氏名\n", {"", "勤務先", "", ""}, true, SearchType::kToZipcode,
       "--address-column \"勤務先\": the header has no such column"},
      {"住所,氏名\n", {"", "3", "", ""}, true, SearchType::kToZipcode, "--address-column 3: the file has 2 columns"},
      {"住所,氏名\n", {"", "0", "", ""}, true, SearchType::kToZipcode, "--address-column 0: the file has 2 columns"},
      {"東京都\n", {"", "住所", "", ""}, false, SearchType::kToZipcode,
       "--address-column \"住所\": a file without a header takes column numbers"},
      {"住所,氏名\n", {"1", "住所", "", ""}, true, SearchType::kToZipcode,
       "--zipcode-column and --address-column name the same column 1"},
  };
  for (const auto& c : cases) {
    const auto found = find_table_columns(table_of(c.text, c.header), c.choices, c.direction);
    EXPECT_FALSE(found.columns) << c.error;
    EXPECT_EQ(found.error, c.error);
  }
}

// An existing postal code column is written over in place, the empty cell and "old" alike;
// otherwise one is added at the right end, named 郵便番号 after the Japanese header and zipcode after
// "id,address", and a header-less table gets no name line at all.
TEST(TableColumns, TheResultGoesBackInPlaceOrAtTheRightEnd) {
  const AddressList codes = AddressList::from_columns(
      numbered_rows(2), {{"zipcode", make_column({"100-0001", "---"})}, {"address", make_column({"a", "b"})}});
  struct Case {
    std::string text;
    bool header;
    std::string filled;
  } cases[] = {
      {"氏名,住所,郵便番号\nA,a,\nB,b,old\n", true, "氏名,住所,郵便番号\nA,a,100-0001\nB,b,---\n"},
      {"氏名,住所\nA,a\nB,b\n", true, "氏名,住所,郵便番号\nA,a,100-0001\nB,b,---\n"},
      {"id,address\n1,a\n2,b\n", true, "id,address,zipcode\n1,a,100-0001\n2,b,---\n"},
      {"1,a\n2,b\n", false, "1,a,100-0001\n2,b,---\n"},
  };
  for (const auto& c : cases) {
    const UserTable table = table_of(c.text, c.header);
    // A header-less table has no names to recognise, so its address column is chosen as number 2.
    const auto columns = find_table_columns(table, {"", c.header ? "" : "2", "", ""}, SearchType::kToZipcode).columns;
    ASSERT_TRUE(columns) << c.text;
    EXPECT_EQ(user_table_text(filled_table(table, *columns, codes, SearchType::kToZipcode)), c.filled);
  }

  // To addresses: an office name column is added only when some code is an office's.
  const UserTable table = table_of("顧客,郵便番号\nA,1000001\nB,0608621\n");
  const auto columns = *find_table_columns(table, {}, SearchType::kToAddress).columns;
  const auto addresses = [](std::vector<std::string> names) {
    return AddressList::from_columns(numbered_rows(2), {{"zipcode", make_column({"1000001", "0608621"})},
                                                        {"address", make_column({"東京都", "北海道"})},
                                                        {"name", make_column(std::move(names))}});
  };
  // With both names empty only 住所 is added; once row B's name is set, 事業所名 follows it and row A
  // gets an empty cell there.
  EXPECT_EQ(user_table_text(filled_table(table, columns, addresses({"", ""}), SearchType::kToAddress)),
            "顧客,郵便番号,住所\nA,1000001,東京都\nB,0608621,北海道\n");
  EXPECT_EQ(user_table_text(filled_table(table, columns, addresses({"", "日経"}), SearchType::kToAddress)),
            "顧客,郵便番号,住所,事業所名\nA,1000001,東京都,\nB,0608621,北海道,日経\n");
}

// True in these cases only when every name is one of the list's own English headers; one other
// name, or the Japanese 住所, makes it a user's table.
TEST(TableColumns, TheAddressListsOwnHeader) {
  EXPECT_TRUE(is_address_list_header({"row", "zipcode", "address", "name"}));
  EXPECT_TRUE(is_address_list_header({"address"}));
  EXPECT_FALSE(is_address_list_header({"address", "memo"}));
  EXPECT_FALSE(is_address_list_header({"住所"}));
}

}  // namespace

namespace {

TEST(TableColumns, AnAddressSpreadOverColumns) {
  struct Case {
    std::string text;
    std::string parts_choice;
    std::optional<std::size_t> address;
    std::vector<std::size_t> parts;
    std::string joined;  // the first row's address as the search reads it
  } cases[] = {
      // Recognised by their headers, in the table's order.
      {"氏名,郵便番号,都道府県,市区町村,町名,番地,建物\nA,1000001,東京都,千代田区,千代田,1-1,皇居\n", "", std::nullopt,
       {2, 3, 4, 5, 6}, "東京都 千代田区 千代田 1-1 皇居"},
      {"県,市区町村,番地\n北海道,札幌市中央区,大通西25-1\n", "", std::nullopt, {0, 1, 2}, "北海道 札幌市中央区 大通西25-1"},
      // An empty part is left out.
      {"都道府県,市区町村,番地,建物\n,千代田区,千代田1-1,\n", "", std::nullopt, {0, 1, 2, 3}, "千代田区 千代田1-1"},
      // One address column is the address, whatever parts stand beside it.
      {"住所,建物\n千代田区千代田1-1,皇居\n", "", 0, {}, "千代田区千代田1-1"},
      // A single part is no address spread over columns.
      {"市区町村,事業所名\n千代田区,A\n", "", std::nullopt, {}, ""},
      // Chosen by header text or number, joined in the order chosen.
      {"a,b,c\n1-1,東京都千代田区,千代田\n", "b,3,a", std::nullopt, {1, 2, 0}, "東京都千代田区 千代田 1-1"},
  };
  for (const auto& c : cases) {
    const UserTable table = table_of(c.text);
    ColumnChoices choices;
    choices.address_parts = c.parts_choice;
    // address_parts lists the parts' zero-based positions, and list_of joins their cells with
    // single spaces into the address column the search reads.
    const auto found = find_table_columns(table, choices, SearchType::kToZipcode).columns;
    ASSERT_TRUE(found) << c.text;
    EXPECT_EQ(found->address, c.address) << c.text;
    EXPECT_EQ(found->address_parts, c.parts) << c.text;
    const AddressList list = list_of(table, *found);
    // With neither an address column nor parts the list has no address column, so the expected
    // join is empty.
    EXPECT_EQ(list.has(kAddressColumn) ? list.column(kAddressColumn).front() : "", c.joined) << c.text;
    // The columns stay as they were: the result goes beside them.
    const std::string written = user_table_text(filled_table(table, *found, list, SearchType::kToZipcode));
    // Only the header line is compared, up to the input's first newline: the original names come
    // first and unchanged, so the result column can only follow them.
    EXPECT_EQ(written.substr(0, c.text.find('\n')), c.text.substr(0, c.text.find('\n'))) << written;
  }
}

// Each part named by text or number is checked on its own: "a,1" names column 1 twice since a is
// column 1, a number past the width of 3 is refused, and a single address column excludes a list
// of parts.
TEST(TableColumns, AddressColumnChoicesThatCannotBeUsed) {
  struct Case {
    ColumnChoices choices;
    std::string error;
  } cases[] = {
      {{"", "", "", "a,,b"}, "--address-columns \"a,,b\": an empty column name"},
      {{"", "", "", "a,d"}, "--address-columns \"d\": the header has no such column"},
      {{"", "", "", "1,4"}, "--address-columns 4: the file has 3 columns"},
      {{"", "", "", "a,1"}, "--address-columns names the column 1 twice"},
      {{"", "c", "", "a,b"}, "--address-column and --address-columns cannot be used together"},
  };
  for (const auto& c : cases) {
    const auto found = find_table_columns(table_of("a,b,c\n"), c.choices, SearchType::kToZipcode);
    EXPECT_FALSE(found.columns) << c.error;
    EXPECT_EQ(found.error, c.error);
  }
}

TEST(TableColumns, ACheckNeedsACodeAndAnAddressAndItsColumnsGoAtTheRightEnd) {
  // A check needs both a code and an address or name column, so a header with only 住所 is refused
  // with the longer message.
  EXPECT_EQ(find_table_columns(table_of("住所\n"), {}, SearchType::kCheck).error,
            "--check needs a postal code column (zipcode, 郵便番号, 〒) and an address or office name column (address, "
            "住所, 所在地; name, 事業所名, 会社名, 名称): name them in the header or choose them with --zipcode-column "
            "and --address-column or --name-column");
  const UserTable table = table_of("氏名,郵便番号,住所,判定\nA,1000001,千代田区千代田,old\n");
  const auto columns = *find_table_columns(table, {}, SearchType::kCheck).columns;
  // with_column adds the check's three result columns to the list the check read; 正しい郵便番号 and 備考
  // are new to the table, so they go at its right end after 判定.
  const AddressList checked = list_of(table, columns)
                                  .with_column("判定", make_column({"一致"}))
                                  .with_column("正しい郵便番号", make_column({"100-0001"}))
                                  .with_column("備考", make_column({""}));
  // The written code stays; a column of the check's name is written over.
  EXPECT_EQ(user_table_text(filled_table(table, columns, checked, SearchType::kCheck)),
            "氏名,郵便番号,住所,判定,正しい郵便番号,備考\nA,1000001,千代田区千代田,一致,100-0001,\n");
}

}  // namespace

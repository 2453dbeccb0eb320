/*
 * Tests how an opened list file maps onto an address list and back. find_list_columns picks the
 * zipcode, address and name column indexes from the header, or from the user's choices.
 * opened_list copies those columns into an AddressList with the codes normalized. saved_table
 * writes the list's columns back into a copy of the file's table, and saved_text_columns gives the
 * indexes to save as text. suggested_save_path derives the output name.
 */
#include "app/files/opened_file.h"

#include <gtest/gtest.h>

namespace {

using tavoru::app::AddressList;
using tavoru::app::ListFile;
using tavoru::app::UserTable;
using Rows = std::vector<std::vector<std::string>>;

// Only the table is set; every other ListFile field keeps its default.
ListFile csv_file(std::vector<std::string> header, Rows rows) {
  ListFile file;
  file.table.header = std::move(header);
  file.table.rows = std::move(rows);
  return file;
}

// Headers name the columns for either direction; a file of codes alone serves the other.
TEST(OpenedFile, FindsTheColumnsForWhicheverDirectionTheFileServes) {
  // 〒 is taken as a code header, 所在地 as an address and 会社名 as a name, and a file with codes but no
  // address column is accepted.
  const struct {
    std::vector<std::string> header;
    std::optional<std::size_t> zipcode, address, name;
  } cases[] = {
      {{"顧客番号", "住所", "〒"}, 2, 1, std::nullopt},
      {{"郵便番号", "備考"}, 0, std::nullopt, std::nullopt},
      {{"会社名", "所在地"}, std::nullopt, 1, 0},
  };
  for (const auto& c : cases) {
    const auto found = tavoru::app::find_list_columns(csv_file(c.header, {}).table);
    ASSERT_TRUE(found.columns) << found.error;
    EXPECT_EQ(found.columns->zipcode, c.zipcode);
    EXPECT_EQ(found.columns->address, c.address);
    EXPECT_EQ(found.columns->name, c.name);
  }
  // Headers naming nothing, or two address headers at once, give no columns.
  EXPECT_FALSE(tavoru::app::find_list_columns(csv_file({"a", "b"}, {}).table).columns);
  EXPECT_FALSE(tavoru::app::find_list_columns(csv_file({"住所", "所在地"}, {}).table).columns);
  // A "2" in the second choice slot picks index 1 as the address, so the choices count columns
  // from 1.
  const auto chosen = tavoru::app::find_list_columns(csv_file({"a", "b"}, {}).table, {"", "2", "", ""});
  ASSERT_TRUE(chosen.columns);
  EXPECT_EQ(chosen.columns->address, 1u);
}

TEST(OpenedFile, TheListTakesTheCodesInItsFormAndGoesBackIntoTheTable) {
  ListFile file = csv_file({"氏名", "郵便番号", "住所"}, {{"山田", "1000001", ""}, {"佐藤", "〒100-0005", ""}});
  const auto columns = *tavoru::app::find_list_columns(file.table).columns;
  // With the true flag, codes come out hyphenated and without the 〒 prefix.
  const AddressList list = tavoru::app::opened_list(file, columns, true);
  EXPECT_EQ(list.column("zipcode"), (std::vector<std::string>{"100-0001", "100-0005"}));
  EXPECT_EQ(list.column("address"), (std::vector<std::string>{"", ""}));

  const AddressList searched = list.with_column("address", tavoru::app::make_column({"東京都千代田区千代田", "---"}));
  // The normalized codes and searched addresses replace the original cells, and no name column is
  // appended because the list holds none.
  const UserTable saved = tavoru::app::saved_table(file, columns, searched);
  EXPECT_EQ(saved.header, (std::vector<std::string>{"氏名", "郵便番号", "住所"}));  // no empty 事業所名 added
  EXPECT_EQ(saved.rows, (Rows{{"山田", "100-0001", "東京都千代田区千代田"}, {"佐藤", "100-0005", "---"}}));
  // Indexes 1 and 2 are the zipcode and address columns found above.
  EXPECT_EQ(tavoru::app::saved_text_columns(columns), (std::vector<std::size_t>{1, 2}));
}

TEST(OpenedFile, AColumnTheFileLacksIsAddedAtTheRightEnd) {
  ListFile file = csv_file({"顧客番号", "住所"}, {{"1", "東京都千代田区千代田"}});
  const auto columns = *tavoru::app::find_list_columns(file.table).columns;
  // With no zipcode column the list has none, and saving adds a 郵便番号 column at the right end only
  // once the list holds one.
  const AddressList list = tavoru::app::opened_list(file, columns, false);
  EXPECT_FALSE(list.has("zipcode"));
  EXPECT_EQ(tavoru::app::saved_table(file, columns, list).rows, (Rows{{"1", "東京都千代田区千代田"}}));
  const UserTable saved =
      tavoru::app::saved_table(file, columns, list.with_column("zipcode", tavoru::app::make_column({"1000001"})));
  EXPECT_EQ(saved.header, (std::vector<std::string>{"顧客番号", "住所", "郵便番号"}));
  EXPECT_EQ(saved.rows, (Rows{{"1", "東京都千代田区千代田", "1000001"}}));
}

TEST(OpenedFile, SuggestsANewNameBesideTheFile) {
  // The suffix _結果 goes before the extension and the directory is kept.
  EXPECT_EQ(tavoru::app::suggested_save_path("/home/a/顧客.xlsx"), "/home/a/顧客_結果.xlsx");
  EXPECT_EQ(tavoru::app::suggested_save_path("list.csv"), "list_結果.csv");
}

}  // namespace

/*
 * Tests the reader and writer for a user's own CSV table: every cell and the line break seen are
 * kept, so writing the table back changes only short and empty rows, which come out padded to the
 * width.
 */
#include "app/list/user_table.h"

#include <gtest/gtest.h>

namespace {

using tavoru::app::parse_user_table;
using tavoru::app::user_table_text;

TEST(UserTable, KeepsEveryCellAndTheFilesLineBreaks) {
  const std::string text =
      "顧客番号,氏名,住所,備考\r\n"
      "1,山田,\"東京都千代田区千代田1-1\r\n皇居\",\"a,b \"\"c\"\"\"\r\n"
      "2,,,\r\n"
      "\r\n"
      "3,佐藤\r\n";
  const auto parsed = parse_user_table(text, true);
  ASSERT_TRUE(parsed.table) << parsed.error;
  const auto& table = *parsed.table;
  EXPECT_EQ(table.line_break, "\r\n");
  EXPECT_EQ(table.width(), 4u);
  ASSERT_EQ(table.rows.size(), 4u);
  // A quoted field keeps its inner line break, and doubled quotes inside it read as one.
  EXPECT_EQ(table.rows[0][2], "東京都千代田区千代田1-1\r\n皇居");
  EXPECT_EQ(table.rows[0][3], "a,b \"c\"");
  EXPECT_EQ(table.rows[2], std::vector<std::string>(4));  // the empty line stays a row
  // A row shorter than the header is padded with empty cells; only a longer one is an error.
  EXPECT_EQ(table.rows[3], (std::vector<std::string>{"3", "佐藤", "", ""}));
  // Writing quotes again just the fields holding a line break, comma or quote.
  EXPECT_EQ(user_table_text(table),
            "顧客番号,氏名,住所,備考\r\n"
            "1,山田,\"東京都千代田区千代田1-1\r\n皇居\",\"a,b \"\"c\"\"\"\r\n"
            "2,,,\r\n"
            ",,,\r\n"
            "3,佐藤,,\r\n");
}

TEST(UserTable, WithoutHeaderTheWidestRowSetsTheWidth) {
  const auto parsed = parse_user_table("東京都\n1,大阪府,x\n", false);
  ASSERT_TRUE(parsed.table) << parsed.error;
  EXPECT_FALSE(parsed.table->header);
  EXPECT_EQ(parsed.table->line_break, "\n");
  // The widest row, three cells, sets the width, so "東京都" is written padded to three.
  EXPECT_EQ(user_table_text(*parsed.table), "東京都,,\n1,大阪府,x\n");
}

TEST(UserTable, MalformedFilesNameTheLine) {
  struct Case {
    std::string text;
    bool header;
    std::string error;
  } cases[] = {
      {"a,b\n1,2\n1,2,3\n", true, "line 3: expected 2 fields, saw 3"},
      {"a\n\"x\n", true, "line 2: a quoted field is not closed"},
      {"", true, "the file is empty: no header line"},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_user_table(c.text, c.header);
    EXPECT_FALSE(parsed.table) << c.error;
    EXPECT_EQ(parsed.error, c.error);
  }
  // Empty text is an error only when a header is expected.
  EXPECT_TRUE(parse_user_table("", false).table) << "a file without header may be empty";
}

}  // namespace

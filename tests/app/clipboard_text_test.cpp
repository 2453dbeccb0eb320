/*
 * Tests the tab-separated clipboard format. parse_clipboard_text turns text into columns of equal
 * length, or into an error naming the line. make_clipboard_text does the reverse: it quotes cells
 * holding a tab, quote, CR or LF, and writes empty cells as a pair of quotes. The last test feeds
 * one into the other to show that the two agree.
 */
#include "app/list/clipboard_text.h"

#include <gtest/gtest.h>

#include "list_test_util.h"

namespace {

using namespace tavoru::app;
using Table = std::vector<std::vector<std::string>>;  // columns

TEST(ClipboardText, Reads) {
  using namespace std::string_literals;
  // Cells are never trimmed or converted. Only LF or CR LF ends a row, so a lone CR stays in its
  // cell. Text after a closing quote is appended to the cell. A final row whose first cell starts
  // with NUL is dropped, while a NUL later in the last cell is kept.
  struct Case {
    const char* what;
    std::string text;
    Table columns;
  } cases[] = {
      {"CR LF lines, last one ended", "100-0001\r\n060-0001\r\n", {{"100-0001", "060-0001"}}},
      {"LF lines, last one open", "a\tb\nc\td", {{"a", "c"}, {"b", "d"}}},
      {"quoted line break is one cell", "\"東京都\n千代田区\"\tx\n", {{"東京都\n千代田区"}, {"x"}}},
      {"quoted TAB, CR LF and doubled quote", "\"a\tb\"\t\"c\r\nd\"\t\"say \"\"hi\"\"\"", {{"a\tb"}, {"c\r\nd"}, {"say \"hi\""}}},
      {"quote inside an unquoted field is text", "12\"3\tx\"y", {{"12\"3"}, {"x\"y"}}},
      {"text after a closing quote is kept", "\"ab\"cd\tx", {{"abcd"}, {"x"}}},
      {"no conversion", "0123\t１２３\t 〒100 ", {{"0123"}, {"１２３"}, {" 〒100 "}}},
      {"shorter lines are filled", "a\tb\tc\nd\n\te", {{"a", "d", ""}, {"b", "", "e"}, {"c", "", ""}}},
      {"empty lines of one column are rows", "a\n\nb\n\n", {{"a", "", "b", ""}}},
      {"empty line of several columns is a row of empty cells", "a\tb\n\nc\td", {{"a", "", "c"}, {"b", "", "d"}}},
      {"final NUL row dropped", "a\nb\n\0"s, {{"a", "b"}}},
      {"final NUL row of several cells dropped", "a\tb\n\0\tx"s, {{"a"}, {"b"}}},
      {"NUL later in the last cell stays", "a\nb\0"s, {{"a", "b\0"s}}},
      {"last row with an empty first cell stays", "a\tb\n\tc", {{"a", ""}, {"b", "c"}}},
      {"only a NUL: no rows", "\0"s, {{}}},
      {"a lone CR is part of the field", "a\rb\n", {{"a\rb"}}},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_clipboard_text(c.text);
    ASSERT_TRUE(parsed.table) << c.what << ": " << parsed.error;
    EXPECT_EQ(parsed.table->columns, c.columns) << c.what;
  }
}

TEST(ClipboardText, RefusesUnreadableText) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"a\tb\nc\td\te\n", "line 2: expected 2 fields, saw 3"},
      {"a\n\"b\nc\n", "line 2: a quoted field is not closed"},
      {"\"x\ny\"\n\"open", "line 3: a quoted field is not closed"},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_clipboard_text(c.text);
    EXPECT_FALSE(parsed.table) << c.text;
    EXPECT_EQ(parsed.error, c.error) << c.text;
  }
}

// An empty cell becomes two quote characters rather than nothing, and the last row gets no line
// break. A column without rows gives the empty string.
TEST(ClipboardText, WritesTabSeparatedLinesWithoutTrailingBreak) {
  struct Case {
    const char* what;
    std::vector<std::vector<std::string>> columns;
    std::string text;
  } cases[] = {
      {"codes with an empty one", {{"100-0001", "", "060-0001"}}, "100-0001\n\"\"\n060-0001"},
      {"two columns", {{"a", "b"}, {"c", "d"}}, "a\tc\nb\td"},
      {"quoting", {{"a\tb", "say \"hi\"", "x\ry", "line\n"}}, "\"a\tb\"\n\"say \"\"hi\"\"\"\n\"x\ry\"\n\"line\n\""},
      {"unchanged texts", {{"１２３ 〒"}}, "１２３ 〒"},
      {"no rows", {{}}, ""},
  };
  for (const auto& c : cases) {
    std::vector<TextColumn> columns;
    for (const auto& values : c.columns) columns.push_back(make_column(values));
    EXPECT_EQ(make_clipboard_text(columns), c.text) << c.what;
  }
}

// Cells with quotes, CR LF, a tab and empty values survive make_clipboard_text followed by
// parse_clipboard_text exactly, so text the app copies pastes back as the same columns.
TEST(ClipboardText, CopiedTextPastesBackUnchanged) {
  const std::vector<std::vector<std::string>> columns = {
      {"100-0001", "", "\"", "a\r\n"}, {"東京都\t千代田区", "x", "\"\"", ""}, {"", "", "", "n"}};
  std::vector<TextColumn> shared;
  for (const auto& values : columns) shared.push_back(make_column(values));
  const auto parsed = parse_clipboard_text(make_clipboard_text(shared));
  ASSERT_TRUE(parsed.table) << parsed.error;
  EXPECT_EQ(parsed.table->columns, columns);
}

}  // namespace

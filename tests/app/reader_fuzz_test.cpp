// Randomised inputs for the two readers of user-supplied text: every input is
// either read or refused with a reason, never a crash or a hang, and what the
// writers produce reads back unchanged.
#include <gtest/gtest.h>

#include <random>

#include "app/list/clipboard_text.h"
#include "app/files/csv_file.h"
#include "list_test_util.h"

namespace {

using namespace tavoru::app;

// Rounds per test; the two round-trip tests run a quarter of this, 5000, since each of their
// rounds builds and compares whole tables.
constexpr int kRounds = 20000;

// Pieces that matter to the readers, and some that do not.
const std::vector<std::string> kPieces = {"\t", ",", "\"", "\"\"", "\r", "\n", "\r\n", std::string(1, '\0'), "a",
                                          "1",  " ", "東", "𠮷",   "\xEF\xBB\xBF", "\xFF", "\x93", "row", "zipcode"};

// Concatenates 0 to 40 pieces drawn uniformly from kPieces, so a draw of 0 gives an empty string.
// With valid_utf8 the pieces \xFF and \x93 are skipped rather than redrawn, so such text can hold
// fewer pieces than drawn, while the BOM, NUL and lone CR pieces stay in either way.
std::string random_text(std::mt19937& rng, bool valid_utf8) {
  std::uniform_int_distribution<int> length(0, 40);
  std::uniform_int_distribution<std::size_t> piece(0, kPieces.size() - 1);
  std::string text;
  for (int n = length(rng); n > 0; --n) {
    const std::string& p = kPieces[piece(rng)];
    if (valid_utf8 && (p == "\xFF" || p == "\x93")) continue;
    text += p;
  }
  return text;
}

// One cell per row, each built with valid_utf8, so round trips never carry the bare \xFF and \x93
// pieces.
std::vector<std::string> random_column(std::mt19937& rng, std::size_t rows) {
  std::vector<std::string> cells;
  for (std::size_t r = 0; r < rows; ++r) cells.push_back(random_text(rng, true));
  return cells;
}

TEST(ReaderFuzz, ClipboardTextIsReadOrRefused) {
  // A fixed seed makes every run see the same inputs, so a failure can be replayed from the
  // printed text.
  std::mt19937 rng(20240601);
  for (int round = 0; round < kRounds; ++round) {
    const std::string text = random_text(rng, false);
    const auto parsed = parse_clipboard_text(text);
    if (!parsed.table) {
      // rfind from position 0 matches only at the start, so a refusal must begin with "line ",
      // naming where reading stopped.
      EXPECT_EQ(parsed.error.rfind("line ", 0), 0u) << testing::PrintToString(text);
      continue;
    }
    // An accepted table must be rectangular: every column exactly row_count() long.
    for (const auto& column : parsed.table->columns) {
      ASSERT_EQ(column.size(), parsed.table->row_count()) << testing::PrintToString(text);
    }
  }
}

TEST(ReaderFuzz, CopiedColumnsPasteBackUnchanged) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<std::size_t> count(1, 4);
  for (int round = 0; round < kRounds / 4; ++round) {
    const std::size_t rows = count(rng);
    std::vector<TextColumn> columns;
    std::vector<std::vector<std::string>> expected;
    // The column count is drawn once, giving 1 to 4 columns that all share the same 1 to 4 rows.
    for (std::size_t c = count(rng); c > 0; --c) {
      expected.push_back(random_column(rng, rows));
      columns.push_back(make_column(expected.back()));
    }
    // A last row starting with NUL is what some clipboards add; it is dropped by design.
    if (!expected.front().back().empty() && expected.front().back().front() == '\0') continue;
    // Writes the columns as clipboard text and reads it straight back; the parsed cells must equal
    // the strings the columns were made from, column by column.
    const std::string text = make_clipboard_text(columns);
    const auto parsed = parse_clipboard_text(text);
    ASSERT_TRUE(parsed.table) << parsed.error << " " << testing::PrintToString(text);
    ASSERT_EQ(parsed.table->columns, expected) << testing::PrintToString(text);
  }
}

TEST(ReaderFuzz, CsvTextIsReadOrRefused) {
  std::mt19937 rng(99);
  for (int round = 0; round < kRounds; ++round) {
    // Start most inputs with a plausible header so that the rows get read too.
    const std::string text = (round % 4 == 0 ? "" : "row,zipcode\n") + random_text(rng, round % 3 != 0);
    const auto parsed = tavoru::app::parse_csv_text(text);
    if (!parsed.list) {
      EXPECT_FALSE(parsed.error.empty()) << testing::PrintToString(text);
      continue;
    }
    // Every named text column of an accepted list must hold row_count() values.
    for (const auto& [name, values] : parsed.list->text_columns()) {
      ASSERT_EQ(values->size(), parsed.list->row_count()) << testing::PrintToString(text);
    }
  }
}

TEST(ReaderFuzz, WorkingFileTextReadsBackUnchanged) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<std::size_t> count(1, 4);
  const std::vector<std::string> names = {"zipcode", "address", "name"};
  for (int round = 0; round < kRounds / 4; ++round) {
    const std::size_t rows = count(rng);
    listtest::Columns columns;
    // count(rng) is redrawn each time the condition is tested, so the loop stops at the first draw
    // not above c: zipcode is always added, address follows with chance 3/4, name with a further
    // 1/2, and names.size() caps it at 3.
    for (std::size_t c = 0; c < count(rng) && c < names.size(); ++c) columns.emplace_back(names[c], random_column(rng, rows));
    const AddressList list = listtest::numbered(columns);
    // Writing with to_csv_text(list, true) and reading with parse_csv_text must give back the list
    // as listtest::snapshot sees it.
    const std::string text = tavoru::app::to_csv_text(list, true);
    const auto parsed = tavoru::app::parse_csv_text(text);
    ASSERT_TRUE(parsed.list) << parsed.error << " " << testing::PrintToString(text);
    ASSERT_EQ(listtest::snapshot(*parsed.list), listtest::snapshot(list)) << testing::PrintToString(text);
  }
}

}  // namespace

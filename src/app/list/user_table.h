#pragma once
// A CSV file as people keep it (a customer list saved from a spreadsheet):
// any columns, a header line or none, every cell a text. The search fills its
// result into such a table in place, so that the file comes back with every
// column where and as it was.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavoru::app {

struct UserTable {
  std::optional<std::vector<std::string>> header;  // absent for a file without a header line
  std::vector<std::vector<std::string>> rows;      // each as wide as the table
  std::string line_break = "\n";                   // the file's own: "\n" or "\r\n"

  std::size_t width() const;
};

struct UserTableParse {
  std::optional<UserTable> table;  // absent when malformed
  std::string error;               // why, with the line number
};

// Parses UTF-8 CSV text (without BOM). A row shorter than the table is filled
// with empty cells; one longer than the header is an error. An empty line is
// a row of empty cells, kept where it was.
UserTableParse parse_user_table(std::string_view text, bool has_header);

// The CSV text of the table, each line ended by its line break. An empty cell
// is written as nothing, a cell holding a comma, quote or line break quoted.
std::string user_table_text(const UserTable& table);

}  // namespace tavoru::app

/*
 * Reads CSV text into a UserTable and writes it back, keeping the file's line break. Parsing takes
 * one record at a time from DelimitedReader; with has_header the first record becomes the header.
 * The table's width is set by the header or by the widest row.
 */
#include "app/list/user_table.h"

#include <algorithm>

#include "app/list/delimited_text.h"

namespace tavoru::app {

namespace {

std::string at_line(std::size_t line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

// A spreadsheet on Windows ends its lines with CR LF; the first line says which.
std::string line_break_of(std::string_view text) {
  // Only the first line decides: "a\r\nb\n" is written back with CR LF everywhere. Text with no LF
  // gets "\n". lf > 0 keeps the read of lf - 1 inside the text.
  const std::size_t lf = text.find('\n');
  return lf != std::string_view::npos && lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
}

void append_line(std::string& out, const std::vector<std::string>& cells, std::string_view line_break) {
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (c > 0) out.push_back(',');
    // Empty cells skip append_field, so a row of "a", "" and "c" is written as a,,c.
    if (!cells[c].empty()) append_field(out, cells[c], ',');
  }
  out += line_break;
}

}  // namespace

std::size_t UserTable::width() const {
  if (header) return header->size();
  // After parsing, every row has the same size, so the first row's size is the table's width.
  return rows.empty() ? 0 : rows.front().size();
}

UserTableParse parse_user_table(std::string_view text, bool has_header) {
  UserTableParse result;
  UserTable table;
  table.line_break = line_break_of(text);
  DelimitedReader reader(text, ',');
  std::vector<std::string> fields;
  DelimitedReader::Status status;
  std::size_t width = 0;
  while ((status = reader.next(fields)) == DelimitedReader::Status::kRecord) {
    if (has_header && !table.header) {
      width = fields.size();
      table.header = fields;
      continue;
    }
    // With a header, a longer row is an error: a 3-field header and a 4-field row give "line N:
    // expected 3 fields, saw 4". Shorter rows are padded below.
    if (table.header && fields.size() > width) {
      result.error = at_line(reader.line(), "expected " + std::to_string(width) + " fields, saw " +
                                                std::to_string(fields.size()));
      return result;
    }
    width = std::max(width, fields.size());
    table.rows.push_back(fields);
  }
  if (status == DelimitedReader::Status::kUnclosedQuote) {
    result.error = at_line(reader.line(), "a quoted field is not closed");
    return result;
  }
  // Only empty text can reach here with has_header set.
  if (has_header && !table.header) {
    result.error = "the file is empty: no header line";
    return result;
  }
  // With a header, width stays the header's size, because longer rows were refused above.
  for (auto& row : table.rows) row.resize(width);
  result.table = std::move(table);
  return result;
}

std::string user_table_text(const UserTable& table) {
  std::string out;
  if (table.header) append_line(out, *table.header, table.line_break);
  for (const auto& row : table.rows) append_line(out, row, table.line_break);
  return out;
}

}  // namespace tavoru::app

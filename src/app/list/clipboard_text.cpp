/*
 * Converts between clipboard text and columns. Parsing drives a DelimitedReader over the text with
 * TAB as separator and fills a PastedTable column by column. Writing emits each row's fields
 * through append_field.
 */
#include "app/list/clipboard_text.h"

#include "app/list/delimited_text.h"

namespace tavoru::app {

ClipboardParse parse_clipboard_text(std::string_view text) {
  ClipboardParse result;
  PastedTable table;
  app::DelimitedReader reader(text, '\t');
  std::vector<std::string> fields;
  while (true) {
    const auto status = reader.next(fields);
    if (status == app::DelimitedReader::Status::kEnd) break;
    if (status == app::DelimitedReader::Status::kUnclosedQuote) {
      result.error = "line " + std::to_string(reader.line()) + ": a quoted field is not closed";
      return result;
    }
    // The first record fixes the width. The reader returns at least one field with every record,
    // so columns is not empty afterwards and this resize happens once.
    if (table.columns.empty()) table.columns.resize(fields.size());
    if (fields.size() > table.column_count()) {
      result.error = "line " + std::to_string(reader.line()) + ": expected " +
                     std::to_string(table.column_count()) + " fields, saw " + std::to_string(fields.size());
      return result;
    }
    for (std::size_t c = 0; c < table.column_count(); ++c) {
      // Short rows are padded: if the first line is a⇥b⇥c, a later line x becomes x, empty, empty.
      table.columns[c].push_back(c < fields.size() ? std::move(fields[c]) : std::string());
    }
  }
  if (table.row_count() > 0) {
    const std::string& first = table.columns.front().back();
    if (!first.empty() && first.front() == '\0') {
      for (auto& column : table.columns) column.pop_back();
    }
  }
  result.table = std::move(table);
  return result;
}

std::string make_clipboard_text(const std::vector<TextColumn>& columns) {
  std::string out;
  if (columns.empty()) return out;
  const std::size_t rows = columns.front()->size();
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (c > 0) out.push_back('\t');
      app::append_field(out, (*columns[c])[r], '\t');
    }
    out.push_back('\n');
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

}  // namespace tavoru::app

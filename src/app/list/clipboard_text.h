#pragma once
// The clipboard's tab-separated text in both directions: spreadsheet cells
// pasted into the address list, and list columns copied back out.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/list/address_list.h"

namespace tavoru::app {

// Pasted cells with no header: columns[0] is `column_1`, columns[1] `column_2`
// and so on; every column holds one text per row.
struct PastedTable {
  std::vector<std::vector<std::string>> columns;

  std::size_t column_count() const { return columns.size(); }
  std::size_t row_count() const { return columns.empty() ? 0 : columns.front().size(); }
};

struct ClipboardParse {
  std::optional<PastedTable> table;  // absent when the text cannot be read
  std::string error;                 // why, with the line number
};

// Reads clipboard text: TAB between fields, LF between lines (CR before LF
// dropped), double-quote quoting, no conversion of the texts. The first line
// fixes the number of columns; shorter lines are filled with empty texts, a
// longer line makes the whole text unreadable. A last row whose first cell
// begins with NUL (some clipboards end their text with one) is dropped.
ClipboardParse parse_clipboard_text(std::string_view text);

// The text a copy puts on the clipboard: one line per row, the columns'
// texts separated by TAB, LF between lines and none after the last; fields
// holding TAB, double quote, CR or LF are quoted, an empty text is "".
// All columns must have the same length.
std::string make_clipboard_text(const std::vector<TextColumn>& columns);

}  // namespace tavoru::app

#pragma once
// Delimited text with double-quote quoting, the one reader and writer behind
// both the clipboard exchange (TAB) and the CSV files (comma):
// - a field that begins with a double quote ends at the next double quote that
//   is not doubled, and may hold the separator, CR and LF; "" inside it stands
//   for one double quote; characters after the closing quote and before the
//   next separator are kept as they are;
// - a double quote elsewhere is an ordinary character;
// - records end at LF; a CR just before that LF is not part of the record;
// - a line break at the very end of the text does not start another record.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavoru::app {

class DelimitedReader {
 public:
  DelimitedReader(std::string_view text, char separator) : text_(text), separator_(separator) {}

  enum class Status { kRecord, kEnd, kUnclosedQuote };

  // Reads the next record into fields (replacing their content). An empty line
  // is a record of one empty field. kUnclosedQuote: the text ended inside a
  // quoted field; nothing more can be read.
  Status next(std::vector<std::string>& fields);

  // 1-based line of the text on which the last record read began.
  std::size_t line() const { return record_line_; }
  // Whether the last record read was an empty line (no character at all),
  // as opposed to a record holding one quoted empty field.
  bool was_blank() const { return was_blank_; }

 private:
  std::string_view text_;
  char separator_;
  std::size_t pos_ = 0;
  std::size_t current_line_ = 1;
  std::size_t record_line_ = 0;
  bool was_blank_ = false;
};

// Appends field to out, quoted when it holds the separator, a double quote, CR
// or LF (inner double quotes doubled); the empty text is written as "".
void append_field(std::string& out, std::string_view field, char separator);

}  // namespace tavoru::app

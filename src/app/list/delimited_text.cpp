/*
 * Implements the shared record reader and field writer. next scans forward from pos_ one field at
 * a time, switching to a quoted scan when a field starts with a double quote. It keeps
 * current_line_ in step with every LF it passes, including LFs inside quoted fields.
 */
#include "app/list/delimited_text.h"

#include <algorithm>

namespace tavoru::app {

DelimitedReader::Status DelimitedReader::next(std::vector<std::string>& fields) {
  fields.clear();
  const std::size_t n = text_.size();
  // Reaching the end here, just after a final line break, ends reading instead of yielding an
  // extra empty record.
  if (pos_ >= n) return Status::kEnd;
  record_line_ = current_line_;
  was_blank_ = text_[pos_] == '\n' || (text_[pos_] == '\r' && pos_ + 1 < n && text_[pos_ + 1] == '\n');

  const char stops[] = {separator_, '\n', '\r', '\0'};
  const std::string_view stop_chars(stops, 3);
  std::string field;
  bool field_start = true;
  while (true) {
    if (pos_ >= n) {
      fields.push_back(std::move(field));
      return Status::kRecord;
    }
    if (field_start && text_[pos_] == '"') {
      ++pos_;
      while (true) {
        const std::size_t quote = text_.find('"', pos_);
        const std::size_t end = quote == std::string_view::npos ? n : quote;
        const std::string_view span = text_.substr(pos_, end - pos_);
        // LFs inside the quoted span advance the line count, so later records still report the
        // line they start on.
        current_line_ += static_cast<std::size_t>(std::count(span.begin(), span.end(), '\n'));
        field.append(span);
        if (quote == std::string_view::npos) {
          pos_ = n;
          return Status::kUnclosedQuote;
        }
        if (quote + 1 < n && text_[quote + 1] == '"') {
          field.push_back('"');
          pos_ = quote + 2;
          continue;
        }
        pos_ = quote + 1;
        break;
      }
      field_start = false;
      // Text after the closing quote is read by the unquoted branch below, so "ab"c becomes abc.
      continue;
    }
    field_start = false;
    const std::size_t stop = std::min(text_.find_first_of(stop_chars, pos_), n);
    field.append(text_.substr(pos_, stop - pos_));
    pos_ = stop;
    // At the end of the text, the loop's first branch pushes the field. After a trailing separator
    // this gives a last empty field, so a⇥ reads as a plus an empty field.
    if (pos_ >= n) continue;
    const char c = text_[pos_];
    if (c == separator_) {
      fields.push_back(std::move(field));
      // A moved-from string has unspecified content, so it is cleared before being reused.
      field.clear();
      field_start = true;
      ++pos_;
    } else if (c == '\n' || (c == '\r' && pos_ + 1 < n && text_[pos_ + 1] == '\n')) {
      pos_ += c == '\n' ? 1 : 2;
      ++current_line_;
      fields.push_back(std::move(field));
      return Status::kRecord;
    } else {
      // A CR that does not end the line belongs to the field.
      field.push_back(c);
      ++pos_;
    }
  }
}

void append_field(std::string& out, std::string_view field, char separator) {
  if (field.empty()) {
    out += "\"\"";
    return;
  }
  // One pass over the field: find_first_of would search the four specials once per byte.
  const auto special = [separator](char c) { return c == separator || c == '"' || c == '\r' || c == '\n'; };
  if (std::none_of(field.begin(), field.end(), special)) {
    out += field;
    return;
  }
  out.push_back('"');
  for (const char c : field) {
    // Each inner quote is doubled: say "hi" is written as "say ""hi""".
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

}  // namespace tavoru::app

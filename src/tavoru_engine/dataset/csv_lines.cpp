/*
 * Splits a text into start and end offsets of its lines once, at construction, and splits any one
 * line into fields on demand. The text is either owned through a shared pointer made here or kept
 * alive by an owner the caller passes in. Both constructors end in split_lines.
 */
#include "tavoru_engine/dataset/csv_lines.h"

namespace tavoru::engine {

CsvLines::CsvLines(std::string text) {
  // The text is moved to the heap before text_ views it, so moving the CsvLines leaves text_
  // valid.
  auto owned = std::make_shared<const std::string>(std::move(text));
  text_ = *owned;
  owner_ = std::move(owned);
  split_lines();
}

CsvLines::CsvLines(std::shared_ptr<const void> owner, std::string_view text)
    : owner_(std::move(owner)), text_(text) {
  split_lines();
}

void CsvLines::split_lines() {
  const std::size_t n = text_.size();
  starts_.reserve(n / 100 + 1);
  ends_.reserve(n / 100 + 1);
  std::size_t start = 0;
  const char* data = text_.data();
  // An empty text has no lines. A final line break adds no empty line, while "a\n\nb" gives "a",
  // "" and "b".
  while (start < n) {
    std::size_t end = start;
    while (end < n && data[end] != '\n' && data[end] != '\r') ++end;
    starts_.push_back(static_cast<std::uint32_t>(start));
    ends_.push_back(static_cast<std::uint32_t>(end));
    // A CR followed by LF ends one line, not two: "a\r\nb" gives (0,1) and (3,4).
    if (end < n && data[end] == '\r' && end + 1 < n && data[end + 1] == '\n') ++end;
    start = end + 1;
  }
}

void CsvLines::fields(std::size_t i, std::vector<std::string_view>& out) const {
  out.clear();
  const std::string_view l = line(i);
  std::size_t start = 0;
  while (true) {
    // Empty fields are kept: "a,,b" gives "a", "" and "b". An empty line gives one empty field.
    const std::size_t comma = l.find(',', start);
    if (comma == std::string_view::npos) {
      out.push_back(l.substr(start));
      return;
    }
    out.push_back(l.substr(start, comma - start));
    start = comma + 1;
  }
}

}  // namespace tavoru::engine

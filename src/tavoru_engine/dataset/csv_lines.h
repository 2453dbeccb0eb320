#pragma once
// A dataset file held as one text: the lines (CR LF, CR and LF all end a line)
// and, on request, the fields of a line split at every comma with no regard to
// quoting. Keeping only offsets keeps a 120,000-line file cheap to hold.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavoru::engine {

class CsvLines {
 public:
  CsvLines() = default;
  explicit CsvLines(std::string text);
  // The lines of text, which owner keeps alive (a mapped file).
  CsvLines(std::shared_ptr<const void> owner, std::string_view text);

  std::size_t size() const { return starts_.size(); }
  bool empty() const { return starts_.empty(); }
  std::string_view line(std::size_t i) const {
    return text_.substr(starts_[i], ends_[i] - starts_[i]);
  }
  // The fields of line i, split at every comma, into out (cleared first).
  void fields(std::size_t i, std::vector<std::string_view>& out) const;

 private:
  void split_lines();

  // Held by pointer, so that moving the lines never moves the text they view.
  std::shared_ptr<const void> owner_;
  std::string_view text_;
  std::vector<std::uint32_t> starts_;
  std::vector<std::uint32_t> ends_;
};

}  // namespace tavoru::engine

#pragma once
// Builders and a readable snapshot of address lists for the list-operation tests.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/list/address_list.h"
#include "app/list/clipboard.h"

namespace listtest {

using Columns = std::vector<std::pair<std::string, std::vector<std::string>>>;

// A list with `row` 1..n (n from the first column) and the given text columns.
inline tavoru::app::AddressList numbered(const Columns& columns) {
  std::vector<std::pair<std::string, tavoru::app::TextColumn>> cols;
  for (const auto& [name, values] : columns) cols.emplace_back(name, tavoru::app::make_column(values));
  const std::size_t n = columns.empty() ? 0 : columns.front().second.size();
  return tavoru::app::AddressList::from_columns(tavoru::app::numbered_rows(n), std::move(cols));
}

// Every column in list order, `row` first as decimal texts.
inline Columns snapshot(const tavoru::app::AddressList& list) {
  Columns out;
  if (list.has_row()) {
    std::vector<std::string> rows;
    for (const auto r : list.rows()) rows.push_back(std::to_string(r));
    out.emplace_back("row", rows);
  }
  for (const auto& [name, values] : list.text_columns()) out.emplace_back(name, *values);
  return out;
}

// A clipboard in memory; set failure to make writes fail.
class FakeClipboard : public tavoru::app::Clipboard {
 public:
  std::optional<std::string> text;
  std::string failure;  // non-empty: get_text and set_text fail with it
  int writes = 0;

  std::optional<std::string> get_text(std::string* error) override {
    if (!failure.empty()) {
      if (error) *error = failure;
      return std::nullopt;
    }
    return text;
  }
  bool set_text(const std::string& value, std::string* error) override {
    ++writes;
    if (!failure.empty()) {
      if (error) *error = failure;
      return false;
    }
    text = value;
    return true;
  }
};

}  // namespace listtest

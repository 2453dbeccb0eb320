#pragma once
// The distinct values of one text column of a row store.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tavoru::engine {

// Each value once, in order of first appearance, so that lookups that take
// the first matching name give reproducible results.
template <class Row>
std::vector<std::string> distinct_values(const std::vector<Row>& rows, std::string_view Row::*column) {
  std::vector<std::string> values;
  std::unordered_set<std::string_view> seen;
  for (const Row& row : rows) {
    if (seen.insert(row.*column).second) values.emplace_back(row.*column);
  }
  return values;
}

}  // namespace tavoru::engine

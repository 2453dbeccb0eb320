#pragma once
// The published record layout of the address data: the four fields the
// searcher reads, each with every double quote removed.
#include <string>
#include <string_view>
#include <vector>

#include "tavoru_engine/csv_lines.h"

namespace tavoru::engine {

struct BaseFields {
  std::string Zipcode;
  std::string Pref;
  std::string City;
  std::string TownArea;
};

// Calls fn(const BaseFields&) for every line in file order. A line too short
// to hold a record is skipped, not a failure.
template <class Fn>
void for_each_base_row(const CsvLines& lines, Fn&& fn) {
  constexpr std::size_t kZipcode = 2, kPref = 6, kCity = 7, kTownArea = 8;
  std::vector<std::string_view> fields;
  BaseFields row;
  auto unquote = [](std::string& out, std::string_view field) {
    out.clear();
    for (const char c : field) {
      if (c != '"') out.push_back(c);
    }
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    lines.fields(i, fields);
    if (fields.size() <= kTownArea) continue;
    unquote(row.Zipcode, fields[kZipcode]);
    unquote(row.Pref, fields[kPref]);
    unquote(row.City, fields[kCity]);
    unquote(row.TownArea, fields[kTownArea]);
    fn(static_cast<const BaseFields&>(row));
  }
}

}  // namespace tavoru::engine

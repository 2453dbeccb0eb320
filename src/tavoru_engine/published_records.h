#pragma once
// The published record layout of the address data: the four fields the
// builds read, each with every double quote removed.
#include <string>
#include <string_view>
#include <vector>

#include "tavoru_engine/csv_lines.h"

namespace tavoru::engine {

struct PublishedAddress {
  std::string zipcode;
  std::string pref;
  std::string city;
  std::string town_area;
};

// Calls fn(const PublishedAddress&) for every line in file order. A line too short
// to hold a record is skipped, not a failure.
template <class Fn>
void for_each_published_address(const CsvLines& lines, Fn&& fn) {
  constexpr std::size_t zipcode_field = 2, pref_field = 6, city_field = 7, town_area_field = 8;
  std::vector<std::string_view> fields;
  PublishedAddress row;
  auto unquote = [](std::string& out, std::string_view field) {
    out.clear();
    for (const char c : field) {
      if (c != '"') out.push_back(c);
    }
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    lines.fields(i, fields);
    if (fields.size() <= town_area_field) continue;
    unquote(row.zipcode, fields[zipcode_field]);
    unquote(row.pref, fields[pref_field]);
    unquote(row.city, fields[city_field]);
    unquote(row.town_area, fields[town_area_field]);
    fn(static_cast<const PublishedAddress&>(row));
  }
}

}  // namespace tavoru::engine

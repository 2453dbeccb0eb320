#pragma once
// The published record layout of the address data: the fields the builds
// read, each with every double quote removed.
#include <cstddef>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tavoru_engine/dataset/csv_lines.h"

namespace tavoru::engine {

struct PublishedAddress {
  std::string zipcode;
  std::string pref;
  std::string city;
  std::string town_area;
  std::string town_area_kana;  // the town's reading in katakana (ミツフトウ), the remark's in brackets
};

// True at every few thousandth row of a long build loop once stop is
// requested: often enough to end a build within a fraction of a second, rarely
// enough to cost nothing.
inline bool stop_due(std::size_t row, const std::stop_token& stop) {
  return row % 4096 == 0 && stop.stop_requested();
}

// Calls fn(const PublishedAddress&) for every line from first to before last, in
// file order, or only for the lines before a stop (the caller looks at stop). A
// line too short to hold a record is skipped, not a failure.
template <class Fn>
void for_each_published_address(const CsvLines& lines, std::size_t first, std::size_t last, Fn&& fn,
                                const std::stop_token& stop = {}) {
  constexpr std::size_t kZipcodeField = 2, kTownAreaKanaField = 5, kPrefField = 6, kCityField = 7, kTownAreaField = 8;
  std::vector<std::string_view> fields;
  PublishedAddress row;
  auto unquote = [](std::string& out, std::string_view field) {
    out.clear();
    for (const char c : field) {
      if (c != '"') out.push_back(c);
    }
  };
  for (std::size_t i = first; i < last; ++i) {
    if (stop_due(i, stop)) return;
    lines.fields(i, fields);
    if (fields.size() <= kTownAreaField) continue;
    unquote(row.zipcode, fields[kZipcodeField]);
    unquote(row.pref, fields[kPrefField]);
    unquote(row.city, fields[kCityField]);
    unquote(row.town_area, fields[kTownAreaField]);
    unquote(row.town_area_kana, fields[kTownAreaKanaField]);
    fn(static_cast<const PublishedAddress&>(row));
  }
}

// The same for every line.
template <class Fn>
void for_each_published_address(const CsvLines& lines, Fn&& fn, const std::stop_token& stop = {}) {
  for_each_published_address(lines, 0, lines.size(), std::forward<Fn>(fn), stop);
}

}  // namespace tavoru::engine

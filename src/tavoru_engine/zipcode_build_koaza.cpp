// Second and third stages of the address → postal code build: one row per item
// of a sub-area list, and one row per chome of a chome range. The row order is
// part of the result: the lookups take the first qualifying row.
#include <charconv>

#include "tavoru_engine/regex.h"
#include "tavoru_engine/unicode.h"
#include "tavoru_engine/utf8.h"
#include "tavoru_engine/zipcode_searcher.h"

using tavoru::engine::BaseRow;
using tavoru::engine::Clock;
using tavoru::engine::Regex;

namespace {

// The value of a run of decimal digits; false when it does not fit (no real chome does).
bool read_number(std::string_view digits, unsigned long long& value) {
  const std::string ascii = tavoru::engine::unicode::digits_only(digits);
  const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  return error == std::errc() && end == ascii.data() + ascii.size() && !ascii.empty();
}

}  // namespace

std::string ZipcodeSearcher::_replace_with_comma(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  bool quoted = false;
  std::size_t i = 0;
  while (i < value.size()) {
    const std::size_t start = i;
    const char32_t cp = tavoru::engine::utf8::next(value, i);
    if (cp == U'「') {
      quoted = true;
    } else if (cp == U'」') {
      quoted = false;
    } else if (cp == U'、' && !quoted) {
      out.push_back(',');
      continue;
    }
    out.append(value.substr(start, i - start));
  }
  return out;
}

ZipcodeSearcher::BaseRows ZipcodeSearcher::_split_koaza(BaseRows source) {
  const auto start = Clock::now();
  // The kept rows are compacted in place (no second copy of the whole list).
  std::size_t kept = 0;
  BaseRows made;
  std::vector<std::string_view> items;
  for (std::size_t r = 0; r < source.size(); ++r) {
    const BaseRow row = source[r];
    if (row.Koaza.find("、") == std::string_view::npos && row.Koaza.find(',') == std::string_view::npos) {
      source[kept++] = row;
      continue;
    }
    const std::string_view koaza = store(_replace_with_comma(row.Koaza));
    if (koaza.find(',') == std::string_view::npos) {
      source[kept++] = BaseRow{row.Zipcode, row.Pref, row.City, row.TownArea, koaza};
      continue;
    }
    items.clear();
    for (std::size_t from = 0;;) {
      const std::size_t comma = koaza.find(',', from);
      items.push_back(koaza.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
      if (comma == std::string_view::npos) break;
      from = comma + 1;
    }
    // "1、2、3丁目": the chome suffix of the last item belongs to every numbered item.
    const bool chome_list = items.back().find("丁目") != std::string_view::npos;
    for (std::string_view item : items) {
      std::string_view koaza_item = item;
      if (chome_list && tavoru::engine::unicode::is_decimal_digit(tavoru::engine::utf8::last(item))) koaza_item = store(std::string(item) + "丁目");
      if (item == "番地") koaza_item = {};
      made.push_back(BaseRow{row.Zipcode, row.Pref, row.City, row.TownArea, koaza_item});
    }
  }
  source.resize(kept);
  source.insert(source.end(), made.begin(), made.end());
  _log_finish_message("　併記されている複数の「小字・地番」の分割が完了しました。", start);
  return source;
}

ZipcodeSearcher::BaseRows ZipcodeSearcher::_split_range_of_chome(BaseRows source) {
  static const Regex range("(\\d+)～(\\d+)丁目");
  const auto start = Clock::now();
  std::size_t kept = 0;
  BaseRows made;
  tavoru::engine::Match m;
  for (std::size_t r = 0; r < source.size(); ++r) {
    const BaseRow row = source[r];
    if (row.Koaza.find("～") == std::string_view::npos || !range.search(row.Koaza, &m)) {
      source[kept++] = row;
      continue;
    }
    unsigned long long first = 0;
    unsigned long long last = 0;
    if (!read_number(m.group(1), first) || !read_number(m.group(2), last)) continue;
    for (unsigned long long i = first; i <= last; ++i) {
      made.push_back(BaseRow{row.Zipcode, row.Pref, row.City, row.TownArea, store(std::to_string(i) + "丁目")});
      if (i == last) break;  // no wrap-around at the largest value
    }
  }
  source.resize(kept);
  source.insert(source.end(), made.begin(), made.end());
  _log_finish_message("　「丁目」の範囲の分割が完了しました。", start);
  return source;
}

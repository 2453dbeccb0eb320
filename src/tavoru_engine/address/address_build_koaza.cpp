// Second and third stages of the address build: one row per item of a koaza
// list, and one row per chome of a chome range. The row order is part of the
// result: the lookups take the first qualifying row.
#include <charconv>

#include "tavoru_engine/address/address_build_stages.h"
#include "tavoru_engine/text/regex.h"
#include "tavoru_engine/text/unicode.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

namespace {

// The value of a run of decimal digits; false when it does not fit (no real chome does).
bool read_number(std::string_view digits, unsigned long long& value) {
  const std::string ascii = unicode::digits_only(digits);
  const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  return error == std::errc() && end == ascii.data() + ascii.size() && !ascii.empty();
}

// The list separator 、 outside 「」 quotes as ",".
std::string mark_list_separators(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  bool quoted = false;
  std::size_t i = 0;
  while (i < value.size()) {
    const std::size_t start = i;
    const char32_t cp = utf8::next(value, i);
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

}  // namespace

BaseRows split_koaza_lists(AddressBuild& build, BaseRows source) {
  const auto start = Clock::now();
  // The kept rows are compacted in place (no second copy of the whole list).
  std::size_t kept = 0;
  BaseRows made;
  std::vector<std::string_view> items;
  for (std::size_t r = 0; r < source.size(); ++r) {
    const BaseRow row = source[r];
    if (row.koaza.find("、") == std::string_view::npos && row.koaza.find(',') == std::string_view::npos) {
      source[kept++] = row;
      continue;
    }
    const std::string_view koaza = build.store(mark_list_separators(row.koaza));
    if (koaza.find(',') == std::string_view::npos) {
      source[kept++] = with_koaza(row, koaza);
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
    for (std::size_t k = 0; k < items.size(); ++k) {
      const std::string_view item = items[k];
      std::string_view koaza_item = item;
      if (chome_list && unicode::is_decimal_digit(utf8::last(item))) koaza_item = build.store(std::string(item) + "丁目");
      if (item == "番地") koaza_item = {};
      made.push_back(with_koaza(row, koaza_item));
      made.back().list_item = static_cast<std::uint16_t>(k + 1);
      made.back().list_items = static_cast<std::uint16_t>(items.size());
    }
  }
  source.resize(kept);
  source.insert(source.end(), made.begin(), made.end());
  log_finish(build.logger, "　併記されている複数の「小字・地番」の分割が完了しました。", start);
  return source;
}

BaseRows split_chome_ranges(AddressBuild& build, BaseRows source) {
  static const Regex range("(\\d+)～(\\d+)丁目");
  const auto start = Clock::now();
  std::size_t kept = 0;
  BaseRows made;
  Match m;
  for (std::size_t r = 0; r < source.size(); ++r) {
    const BaseRow row = source[r];
    if (row.koaza.find("～") == std::string_view::npos || !range.search(row.koaza, &m)) {
      source[kept++] = row;
      continue;
    }
    unsigned long long first = 0;
    unsigned long long last = 0;
    if (!read_number(m.group(1), first) || !read_number(m.group(2), last)) continue;
    for (unsigned long long i = first; i <= last; ++i) {
      made.push_back(with_koaza(row, build.store(std::to_string(i) + "丁目")));
      if (i == last) break;  // no wrap-around at the largest value
    }
  }
  source.resize(kept);
  source.insert(source.end(), made.begin(), made.end());
  log_finish(build.logger, "　「丁目」の範囲の分割が完了しました。", start);
  return source;
}

}  // namespace tavoru::engine

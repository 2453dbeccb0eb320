// First stage of the address → postal code build: municipality and town-area
// names normalised, the published remarks turned into markers, and the final
// bracketed part moved into Koaza.
#include <unordered_map>

#include "tavoru_engine/address_util.h"
#include "tavoru_engine/regex.h"
#include "tavoru_engine/zipcode_base_rows.h"
#include "tavoru_engine/utf8.h"
#include "tavoru_engine/zipcode_searcher.h"

using tavoru::engine::BaseRow;
using tavoru::engine::Clock;
using tavoru::engine::Regex;

namespace {

using tavoru::engine::utf8::contains;

bool has_brackets(std::string_view value) { return contains(value, "(") && contains(value, ")"); }

// Kanji numerals before these words become digits in town-area and sub-area
// names, as they do in a written address (東三線 must meet 東3線36番13号).
std::string convert_numerals(std::string text, std::initializer_list<std::string_view> words) {
  for (const std::string_view word : words) text = tavoru::engine::replace_chinese_numerals_with_arabic(text, word);
  return text;
}

}  // namespace

ZipcodeSearcher::BaseRows ZipcodeSearcher::_normalize_city_and_town_area_name(const tavoru::engine::CsvLines& source) {
  const auto start = Clock::now();
  BaseRows rows;
  rows.reserve(source.size());
  // Prefectures and municipalities repeat on thousands of records: normalise each once.
  std::unordered_map<std::string, std::string_view> prefs;
  std::unordered_map<std::string, std::string_view> cities;
  tavoru::engine::for_each_base_row(source, [&](const tavoru::engine::BaseFields& f) {
    auto pref = prefs.find(f.Pref);
    if (pref == prefs.end()) pref = prefs.emplace(f.Pref, store(f.Pref)).first;
    auto city = cities.find(f.City);
    if (city == cities.end()) {
      city = cities.emplace(f.City, store(tavoru::engine::normalize_city_name(f.City, _replacement_map))).first;
    }
    const std::string t = _normalize_townarea_name(f.TownArea, city->second);
    rows.push_back(BaseRow{store(f.Zipcode), pref->second, city->second, store(_remove_brackets_and_contents(t)),
                           store(_normalize_koaza_name(_get_inside_brackets(t)))});
  });
  _log_finish_message("　「市区町村」と「町域」の表記の正規化が完了しました。", start);
  return rows;
}

std::string ZipcodeSearcher::_normalize_townarea_name(std::string_view name, std::string_view city_name) const {
  std::string v = tavoru::engine::normalize_city_name(name, _replacement_map);
  if (v == "以下に掲載がない場合") return {};
  // "…村一円" marks a municipality served by one code; a town named exactly 一円 is a real town.
  if (v.ends_with("一円") && v != "一円") return {};
  if (contains(v, "の次に番地がくる場合")) v = _get_town_name_followed_by_block_number(v, city_name);
  v = tavoru::engine::replace_banchi(tavoru::engine::join_block_numbers(v));
  return convert_numerals(std::move(v), {"丁目", "条", "区", "線"});
}

std::string ZipcodeSearcher::_get_town_name_followed_by_block_number(std::string_view name,
                                                                     std::string_view city_name) {
  constexpr std::string_view kRemark = "の次に番地がくる場合";
  std::string_view r = name;
  if (r.ends_with(kRemark)) r.remove_suffix(kRemark.size());
  if (contains(city_name, r)) return "*";
  return std::string(r);
}

std::string ZipcodeSearcher::_get_inside_brackets(std::string_view value) {
  static const Regex final_group("\\(([^\\(\\)]+)\\)$");
  if (!has_brackets(value)) return {};
  tavoru::engine::Match m;
  if (!final_group.search(value, &m)) return {};
  return std::string(m.group(1));
}

std::string ZipcodeSearcher::_remove_brackets_and_contents(std::string_view value) {
  static const Regex final_group_after_text("^(.+)\\([^\\(\\)]+?\\)$");
  if (!has_brackets(value)) return std::string(value);
  std::string v = final_group_after_text.replace_all(value, "\\1");
  std::erase_if(v, [](char c) { return c == '(' || c == ')'; });
  return v;
}

std::string ZipcodeSearcher::_normalize_koaza_name(std::string_view name) const {
  static const Regex tilde("[~〜]");
  std::string v = tavoru::engine::normalize_city_name(name, _replacement_map);
  if (v == "その他" || v == "番地のみ" || v == "番地") return {};
  if (contains(v, "私書箱")) return {};
  // Ranges are marked with the full-width tilde from here on.
  if (contains(v, "~") || contains(v, "〜")) v = tilde.replace_all(v, "～");
  v = tavoru::engine::replace_banchi(tavoru::engine::join_block_numbers(v));
  v = tavoru::engine::replace_characters(v, _replacement_map);
  return convert_numerals(std::move(v), {"条", "線"});
}

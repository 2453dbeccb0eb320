// A stage of the address build: the towns whose own row stands beside rows of
// named sub-areas (福光, and 福光（旭町）, 福光（本町）… with codes of their own). An
// address that writes a lot number and no sub-area after such a town may be in
// any of them; the lookup answers it with all of them. And the towns whose lots are written
// right after them (大島町 beside 大島町中央地区, 大島町黒瀬…): a name written after such a town
// that none of those towns is may be in any of them.
#include <algorithm>
#include <map>
#include <string>

#include "tavoru_engine/address/address_build_stages.h"
#include "tavoru_engine/text/unicode.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

namespace {

// A sub-area named by words alone: no number, range or chome tells its lots apart.
bool named_sub_area(std::string_view koaza) {
  // 丁目 alone (高須（丁目）) is the town's chome, 大字 its own lots.
  if (koaza.empty() || utf8::contains(koaza, "丁目") || koaza == "大字") return false;
  for (std::size_t i = 0; i < koaza.size();) {
    const char32_t cp = utf8::next(koaza, i);
    if (unicode::is_decimal_digit(cp) || cp == U'～' || cp == U'〜') return false;
  }
  return true;
}

}  // namespace

void add_sub_area_towns(const BaseRows& base_rows, AddressIndex::Parts& parts) {
  // The rows of each town, by municipality and town name, in table order.
  std::map<std::pair<std::string_view, std::string_view>, RowIds> towns;
  for (std::uint32_t id = 0; id < base_rows.size(); ++id) {
    const BaseRow& row = base_rows[id];
    if (row.town_area.empty() || row.town_area == "*") continue;
    towns[{parts.rows[id].pref_city, row.town_area}].push_back(id);
  }
  parts.sub_area_own_rows.assign(base_rows.size(), false);
  for (auto& [town, ids] : towns) {
    if (ids.size() < 2) continue;
    std::optional<std::uint32_t> own;
    bool all_named = true;
    bool other_code = false;
    for (const std::uint32_t id : ids) {
      const BaseRow& row = base_rows[id];
      if (row.koaza.empty() && !row.bracketed && !own) {
        own = id;
      } else if (!named_sub_area(row.koaza)) {
        all_named = false;
      }
    }
    if (!own || !all_named) continue;
    for (const std::uint32_t id : ids) other_code |= base_rows[id].zipcode != base_rows[*own].zipcode;
    if (!other_code) continue;
    parts.sub_area_own_rows[*own] = true;
    parts.sub_area_towns.emplace(*own, std::move(ids));
  }
  // A town whose lots are written right after it, beside towns whose names go on from it: the
  // few such rows are looked for across their municipality.
  parts.going_on_rows.assign(base_rows.size(), false);
  for (std::uint32_t id = 0; id < base_rows.size(); ++id) {
    if (!base_rows[id].block_numbers_follow) continue;
    const std::string_view town = base_rows[id].town_area;
    RowIds going_on;
    for (const auto& [key, ids] : towns) {
      if (key.first == parts.rows[id].pref_city && key.second.size() > town.size() && key.second.starts_with(town)) {
        going_on.insert(going_on.end(), ids.begin(), ids.end());
      }
    }
    std::sort(going_on.begin(), going_on.end());
    if (going_on.empty()) continue;
    parts.going_on_rows[id] = true;
    parts.towns_going_on.emplace(id, std::move(going_on));
  }
}

}  // namespace tavoru::engine

// The municipality names an address may write that the rows do not: a former
// municipality that a merger or a renaming ended (香取郡小見川町 → 香取市), and a
// designated city written without its ward (浜松市 → each of its wards).
#include <algorithm>
#include <unordered_set>
#include <utility>

#include "tavoru_engine/address/address_build_stages.h"
#include "tavoru_engine/address/municipality_changes.h"
#include "tavoru_engine/text/normalize.h"
#include "tavoru_engine/text/regex.h"

namespace tavoru::engine {

namespace {

std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> out;
  for (std::size_t from = 0;;) {
    const std::size_t at = text.find(separator, from);
    out.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return out;
    from = at + separator.size();
  }
}

}  // namespace

std::vector<MunicipalityChange> read_municipality_changes(std::string_view csv) {
  std::vector<MunicipalityChange> out;
  bool header = true;
  for (std::string_view line : split(csv, "\n")) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (std::exchange(header, false) || line.empty()) continue;
    const std::vector<std::string_view> fields = split(line, ",");
    if (fields.size() < 3) continue;
    std::string_view former = fields[1];
    // 栃木県下都賀郡岩舟町: a few rows write the prefecture again before the name.
    if (former.starts_with(fields[0])) former.remove_prefix(fields[0].size());
    // 上九一色村（分村：富士ケ嶺・本栖・精進）: the remark says which parts went where; the name is before it.
    if (const std::size_t bracket = former.find("（"); bracket != std::string_view::npos) {
      former = former.substr(0, bracket);
    }
    // 三潴郡城島町・三潴町: the county written once for every town of the list.
    const std::size_t county_end = former.find("郡");
    const std::string_view county =
        county_end == std::string_view::npos ? std::string_view() : former.substr(0, county_end + std::string_view("郡").size());
    for (std::string_view name : split(former, "・")) {
      std::string full = name.starts_with(county) ? std::string(name) : std::string(county) + std::string(name);
      out.push_back({std::string(fields[0]), std::move(full), std::string(fields[2])});
    }
  }
  return out;
}

void add_municipality_names(AddressIndex::Parts& parts) {
  static const Regex city_ward("^(.+?市)(.+区)$");
  static const Regex county_town("^.+?郡(.+)$");
  Match m;
  // Every pref + city name, as a view of the rows' own text.
  std::unordered_map<std::string_view, std::string_view> pref_cities;
  const auto add = [&](NameViews& map, std::string_view key, std::string_view value) {
    auto it = map.find(key);
    if (it == map.end()) it = map.emplace(parts.arena.store(key), std::vector<std::string_view>()).first;
    if (std::find(it->second.begin(), it->second.end(), value) == it->second.end()) it->second.push_back(value);
  };
  for (const AddressRow& row : parts.rows) {
    if (!pref_cities.emplace(row.pref_city, row.pref_city).second) continue;
    if (!row.city.ends_with("区") || !city_ward.search(row.city, &m)) continue;
    add(parts.city_wards, m.group(1), row.pref_city);
    add(parts.city_wards, std::string(row.pref) + std::string(m.group(1)), row.pref_city);
  }

  // Where the municipality that took a former one over has ended too, the chain is followed.
  const std::vector<MunicipalityChange> changes = read_municipality_changes(municipality_changes_csv());
  std::unordered_map<std::string, std::vector<std::string>> current_of;  // pref + former → pref + current
  for (const MunicipalityChange& c : changes) {
    current_of[c.pref + normalize_city_name(c.former)].push_back(c.pref + normalize_city_name(c.current));
  }
  std::vector<std::string_view> current;
  const auto resolve = [&](std::string name) {
    for (int step = 0; step < 8; ++step) {
      if (const auto it = pref_cities.find(name); it != pref_cities.end()) {
        current.push_back(it->second);
        return;
      }
      if (const auto wards = parts.city_wards.find(name); wards != parts.city_wards.end()) {
        current.insert(current.end(), wards->second.begin(), wards->second.end());
        return;
      }
      const auto next = current_of.find(name);
      if (next == current_of.end() || next->second.size() != 1) return;
      name = next->second.front();
    }
  };
  for (const MunicipalityChange& c : changes) {
    const std::string former = normalize_city_name(c.former);
    // A former name that a current municipality still has is that municipality's.
    if (pref_cities.contains(c.pref + former)) continue;
    current.clear();
    resolve(c.pref + normalize_city_name(c.current));
    for (const std::string_view name : current) {
      add(parts.former_municipality_names, former, name);
      if (county_town.search(former, &m)) add(parts.former_municipality_names, m.group(1), name);
    }
  }
}

}  // namespace tavoru::engine

// Last stages of the address build: the name lists, the buildings published
// floor by floor with their floor rows, and the municipality names people
// write short, without their county or city.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "tavoru_engine/address/address_build_stages.h"
#include "tavoru_engine/distinct_values.h"
#include "tavoru_engine/text/regex.h"
#include "tavoru_engine/text/unicode.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

namespace {

using utf8::contains;

// The koaza of the row that stands for a building as a whole.
constexpr std::string_view kBuildingTownRemark = "次のビルを除く";
constexpr std::string_view kUnknownFloor = "地階・階層不明";

bool is_floor_koaza(std::string_view koaza) {
  static const Regex floor_label("^\\d+階$");
  // Most koaza are no floor: the suffix test spares them the pattern.
  return koaza == kUnknownFloor || (koaza.ends_with("階") && floor_label.search(koaza));
}

// Fills the floor rows of every building: the floor rows whose address holds
// both its name and its town address. Names are found by their first three
// bytes: a bit per hashed three-byte window filters the positions where a
// name could start, and only the names of that window are compared there.
void find_floor_rows(const std::vector<AddressRow>& rows, std::vector<Building>& buildings) {
  constexpr std::uint32_t kBits = 1 << 20;
  auto window = [](std::string_view text, std::size_t at) {
    const auto b = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(text[at + k])); };
    return ((b(0) << 16) ^ (b(1) << 8) ^ b(2) ^ (b(0) >> 4) * 2654435761u) & (kBits - 1);
  };
  std::unordered_map<std::string_view, std::vector<std::size_t>> buildings_of_name;
  std::unordered_map<std::uint32_t, std::vector<std::string_view>> names_of_window;
  std::vector<bool> starts(kBits);
  std::vector<std::string_view> short_names;  // under three bytes: searched for directly
  for (std::size_t b = 0; b < buildings.size(); ++b) {
    const std::string_view name = buildings[b].name;
    auto [it, added] = buildings_of_name.try_emplace(name);
    it->second.push_back(b);
    if (!added) continue;
    if (name.size() < 3) {
      short_names.push_back(name);
    } else {
      starts[window(name, 0)] = true;
      names_of_window[window(name, 0)].push_back(name);
    }
  }
  std::vector<std::string_view> found;
  for (std::uint32_t id = 0; id < rows.size(); ++id) {
    if (!is_floor_koaza(rows[id].koaza)) continue;
    const std::string_view address = rows[id].address;
    found.clear();
    for (std::size_t at = 0; at + 3 <= address.size(); ++at) {
      const std::uint32_t w = window(address, at);
      if (!starts[w]) continue;
      for (const std::string_view name : names_of_window[w]) {
        if (address.compare(at, name.size(), name) == 0) found.push_back(name);
      }
    }
    for (const std::string_view name : short_names) {
      if (contains(address, name)) found.push_back(name);
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (const std::string_view name : found) {
      for (const std::size_t b : buildings_of_name[name]) {
        if (contains(address, buildings[b].address)) buildings[b].floor_rows.push_back(id);
      }
    }
  }
}

// Some towns have buildings but no 次のビルを除く row (名駅 of 名古屋市中村区, 海岸 of
// 港区): such a building stands at the longest other town of its municipality that its
// text begins with. Appended after the towns with the row, in record order.
void add_towns_without_remark(const std::vector<AddressRow>& rows,
                              const std::vector<std::pair<std::size_t, std::string>>& floors,
                              std::vector<std::string>& addresses) {
  for (const auto& [floor_row, building] : floors) {
    const auto stands_at = [&](const std::string& a) { return building.starts_with(a); };
    if (std::any_of(addresses.begin(), addresses.end(), stands_at)) continue;
    const std::string_view city = rows[floor_row].city;
    std::string_view town;
    for (const AddressRow& row : rows) {
      if (row.city != city || row.town_area.empty() || row.town_area.size() <= town.size() ||
          is_floor_koaza(row.koaza)) {
        continue;
      }
      const std::string_view rest = std::string_view(building).substr(city.size());
      if (rest.starts_with(row.town_area) && rest.size() > row.town_area.size()) town = row.town_area;
    }
    // The buildings after it in the same town are skipped above.
    if (!town.empty()) addresses.push_back(std::string(city) + std::string(town));
  }
}

}  // namespace

void add_name_lists(const Logger& logger, AddressIndex::Parts& parts) {
  auto start = Clock::now();
  parts.pref_names = distinct_values(parts.rows, &AddressRow::pref);
  log_finish(logger, "　都道府県名一覧の生成が完了しました。", start);
  start = Clock::now();
  parts.city_names = distinct_values(parts.rows, &AddressRow::city);
  log_finish(logger, "　市区郡町村名一覧の生成が完了しました。", start);
  start = Clock::now();
  parts.pref_city_names = distinct_values(parts.rows, &AddressRow::pref_city);
  log_finish(logger, "　都道府県名と市区郡町村名一覧の生成が完了しました。", start);
}

void add_buildings(const Logger& logger, AddressIndex::Parts& parts) {
  const auto start = Clock::now();
  const std::vector<AddressRow>& rows = parts.rows;
  std::vector<std::string> addresses;
  for (const AddressRow& row : rows) {
    if (row.koaza == kBuildingTownRemark) addresses.push_back(utf8::without_first(row.address_without_pref, kBuildingTownRemark));
  }

  // One floor record per building: its 1階 record where it has one, otherwise
  // its first record of any floor (some buildings are published from a higher
  // floor up). Buildings are told apart by their text without the floor.
  struct Chosen {
    std::size_t row;
    bool first_floor;
  };
  std::unordered_map<std::string, Chosen> chosen;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const AddressRow& row = rows[i];
    const bool first_floor = row.koaza == "1階";
    if (!first_floor && !is_floor_koaza(row.koaza)) continue;
    const std::string building = utf8::without_first(row.address_without_pref, row.koaza);
    const auto [it, inserted] = chosen.try_emplace(building, Chosen{i, first_floor});
    if (!inserted && first_floor && !it->second.first_floor) it->second = Chosen{i, true};
  }
  std::vector<std::pair<std::size_t, std::string>> floors;
  for (const auto& [building, c] : chosen) floors.emplace_back(c.row, building);
  std::sort(floors.begin(), floors.end());
  add_towns_without_remark(rows, floors, addresses);

  for (const std::string& a : addresses) {
    for (const auto& [row, f] : floors) {
      if (!f.starts_with(a)) continue;
      std::string name = f;
      utf8::replace_all(name, a, "");
      parts.buildings.push_back(Building{a, unicode::strip_white_space(name), {}});
    }
  }
  find_floor_rows(rows, parts.buildings);
  log_finish(logger, "　建物の住所と名前一覧の生成が完了しました。", start);
}

void add_short_municipality_names(AddressIndex::Parts& parts) {
  static const Regex county_town("^.+?郡(.+[町村])$");
  static const Regex city_ward("^.+?市(.+区)$");
  // Every full name of a short name, in table order: a short name several
  // municipalities share (森町, 北区) is told apart by the town written after it.
  auto add = [&](std::string short_name, std::string_view full_name) {
    std::vector<std::string>& full_names = parts.short_municipality_names[std::move(short_name)];
    if (std::find(full_names.begin(), full_names.end(), full_name) == full_names.end()) full_names.emplace_back(full_name);
  };
  Match m;
  std::unordered_set<std::string_view> seen;
  for (const AddressRow& row : parts.rows) {
    if (!seen.insert(row.pref_city).second) continue;
    std::string short_name;
    if ((row.city.ends_with("町") || row.city.ends_with("村")) && county_town.search(row.city, &m)) {
      short_name = m.group(1);
    } else if (row.city.ends_with("区")) {
      // A city's ward without its city; a Tokyo ward's name is short already,
      // and shares it with the wards of other cities (北区).
      short_name = city_ward.search(row.city, &m) ? m.group(1) : row.city;
    } else {
      continue;
    }
    add(short_name, row.city);
    if (short_name != row.city) add(std::string(row.pref) + short_name, row.pref_city);
  }
}

}  // namespace tavoru::engine

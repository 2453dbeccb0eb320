// Last stages of the address → postal code build: Kyoto street rows, copies of
// rows without "の", the derived columns, the name lists and the building list.
#include "tavoru_engine/address_util.h"
#include "tavoru_engine/distinct_values.h"
#include "tavoru_engine/regex.h"
#include "tavoru_engine/unicode.h"
#include "tavoru_engine/utf8.h"
#include "tavoru_engine/zipcode_searcher.h"

using tavoru::engine::AddressRow;
using tavoru::engine::AddressTable;
using tavoru::engine::BaseRow;
using tavoru::engine::Clock;
using tavoru::engine::Regex;

namespace {

using tavoru::engine::utf8::contains;

// Erases only the first occurrence, and returns the text unchanged when part is absent:
// without_first("AのBの", "の") gives "ABの".
std::string without_first(std::string_view text, std::string_view part) {
  std::string out(text);
  if (const auto pos = out.find(part); pos != std::string::npos) out.erase(pos, part.size());
  return out;
}

std::vector<std::string> distinct(const AddressTable& table, std::string_view AddressRow::*column) {
  return tavoru::engine::distinct_values(table.rows(), column);
}

}  // namespace

// Changes only rows of 京都市 with a Koaza. When the Koaza ends in a street-junction word that is not
// preceded by ～, it is moved in front of TownArea. A lone "N丁目" is appended after TownArea
// instead. In both cases Koaza is cleared.
ZipcodeSearcher::BaseRows ZipcodeSearcher::_process_kyoto_city_address(BaseRows table) {
  static const Regex street_junction("[^～](る|る西|る東|入|\\d丁目|\\d筋目|\\d筋目西)$");
  static const Regex single_chome("^\\d丁目$");
  const auto start = Clock::now();
  for (BaseRow& row : table) {
    if (!row.City.starts_with("京都市") || row.Koaza.empty()) continue;
    if (street_junction.search(row.Koaza)) {
      // Kyoto addresses write the street description in front of the town name.
      row.TownArea = store(std::string(row.Koaza) + std::string(row.TownArea));
      row.Koaza = {};
    } else if (single_chome.search(row.Koaza)) {
      row.TownArea = store(std::string(row.TownArea) + std::string(row.Koaza));
      row.Koaza = {};
    }
  }
  _log_finish_message("　京都市の「町域」の表記の変換が完了しました。", start);
  return table;
}

// n is fixed before both loops, so the appended copies are never scanned again. A row with の in
// both columns yields two copies, each missing the first の of one column. The copies follow every
// original row.
ZipcodeSearcher::BaseRows ZipcodeSearcher::_append_rows_without_no(BaseRows table, bool get_zipcode) {
  if (!get_zipcode) return table;
  const auto start = Clock::now();
  const std::size_t n = table.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (contains(table[i].TownArea, "の")) {
      BaseRow copy = table[i];
      copy.TownArea = store(without_first(copy.TownArea, "の"));
      table.push_back(copy);
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (contains(table[i].Koaza, "の")) {
      BaseRow copy = table[i];
      copy.Koaza = store(without_first(copy.Koaza, "の"));
      table.push_back(copy);
    }
  }
  _log_finish_message("　「TownArea」列と「Koaza」列の値から「の」を削除した新しい行の追加が完了しました。", start);
  return table;
}

// Returns the table unchanged-free: each BaseRow becomes one AddressRow. The arena that holds the
// stored texts moves into the returned table, and a fresh arena is left for the next build.
std::shared_ptr<const AddressTable> ZipcodeSearcher::_append_columns(BaseRows table, bool get_zipcode) {
  (void)get_zipcode;  // the postal code → address variant is built in _process_data
  const auto start = Clock::now();
  std::vector<AddressRow> rows;
  rows.reserve(table.size());
  // A derived text equal to (a part of) a text already stored is a view of it,
  // not a copy: most rows have no 字 and share Address with five other columns.
  auto view_or_store = [this](std::string_view whole, const std::string& text) -> std::string_view {
    if (text.empty()) return {};
    if (whole.starts_with(text)) return whole.substr(0, text.size());
    if (whole.ends_with(text)) return whole.substr(whole.size() - text.size());
    return store(text);
  };
  auto aza_removed = [&](std::string_view text, std::string_view like) -> std::string_view {
    if (!contains(text, "字")) return text;
    return view_or_store(like, tavoru::engine::remove_aza(text));
  };
  std::string address;
  for (const BaseRow& base : table) {
    AddressRow row;
    row.Zipcode = base.Zipcode;
    row.Pref = base.Pref;
    row.City = base.City;
    row.TownArea = base.TownArea;
    row.Koaza = base.Koaza;
    // Address is Pref, then City, then TownArea without its first "*", then Koaza unless Koaza is
    // exactly "大字".
    address.assign(base.Pref);
    address += base.City;
    address += without_first(base.TownArea, "*");
    if (base.Koaza != "大字") address += base.Koaza;
    row.Address = store(address);
    // Both slices rely on Address beginning with the bytes of Pref and then City.
    row.AddressWithoutPref = row.Address.substr(base.Pref.size());
    row.PrefCity = row.Address.substr(0, base.Pref.size() + base.City.size());
    // Each _N text is compared with the text it was derived from or with an earlier _N text, so a
    // shared prefix or suffix becomes a view.
    row.Address_N = aza_removed(row.Address, row.Address);
    row.AddressWithoutPref_N = aza_removed(row.AddressWithoutPref, row.Address_N);
    // The number-stripped texts are prefixes of what they are cut from.
    const std::string_view to_koaza = row.Address.substr(0, _number_remover.kept_length(row.Address, false));
    row.ToKoaza_N = aza_removed(to_koaza, row.Address_N);
    const std::string_view to_koaza_without_pref =
        row.AddressWithoutPref.substr(0, _number_remover.kept_length(row.AddressWithoutPref, false));
    row.ToKoazaWithoutPref_N = aza_removed(to_koaza_without_pref, row.ToKoaza_N);
    row.TownArea_N = aza_removed(row.TownArea, row.TownArea);
    row.Koaza_N = aza_removed(row.Koaza, row.Koaza);
    const std::string_view town_n = row.TownArea_N;
    const std::size_t star = town_n.find('*');
    // Length counts code points of PrefCity plus TownArea_N, less one when TownArea_N holds "*".
    // With "東京都千代田区" (7) and "丸の内" (3) it is 10. The lookup prefers the largest Length.
    row.Length = static_cast<std::uint32_t>(tavoru::engine::utf8::length(row.PrefCity) + tavoru::engine::utf8::length(town_n) -
                                            (star == std::string_view::npos ? 0 : 1));
    rows.push_back(row);
  }
  // Releases the BaseRows before the shared table is built.
  table = BaseRows();
  auto result = std::make_shared<const AddressTable>(std::move(_build_arena), std::move(rows));
  _build_arena = tavoru::engine::TextArena();
  _log_finish_message("　参照用の列の追加が完了しました。", start);
  return result;
}

std::vector<std::string> ZipcodeSearcher::_get_pref_names(const AddressTable& table) const {
  const auto start = Clock::now();
  auto names = distinct(table, &AddressRow::Pref);
  _log_finish_message("　都道府県名一覧の生成が完了しました。", start);
  return names;
}

std::vector<std::string> ZipcodeSearcher::_get_city_names(const AddressTable& table) const {
  const auto start = Clock::now();
  auto names = distinct(table, &AddressRow::City);
  _log_finish_message("　市区郡町村名一覧の生成が完了しました。", start);
  return names;
}

std::vector<std::string> ZipcodeSearcher::_get_pref_city_names(const AddressTable& table) const {
  const auto start = Clock::now();
  auto names = distinct(table, &AddressRow::PrefCity);
  _log_finish_message("　都道府県名と市区郡町村名一覧の生成が完了しました。", start);
  return names;
}

std::vector<ZipcodeSearcher::Building> ZipcodeSearcher::_get_building_list(const AddressTable& table) const {
  // Only Koaza values made entirely of digits followed by 階 count as floor rows, together with
  // "1階" and "地階・階層不明".
  static const Regex floor_label("^\\d+階$");
  const auto start = Clock::now();
  std::vector<std::string> addresses;
  for (const AddressRow& row : table.rows()) {
    if (row.Koaza == "次のビルを除く") addresses.push_back(without_first(row.AddressWithoutPref, "次のビルを除く"));
  }
  // This address is always added, even when no row lists it.
  addresses.emplace_back("名古屋市中村区名駅");

  // One floor record per building: its 1階 record where it has one, otherwise
  // its first record of any floor (some buildings are published from a higher
  // floor up). Buildings are told apart by their text without the floor.
  struct Chosen {
    std::size_t row;
    bool first_floor;
  };
  std::unordered_map<std::string, Chosen> chosen;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const AddressRow& row = table[i];
    const bool first_floor = row.Koaza == "1階";
    if (!first_floor && row.Koaza != "地階・階層不明" && !floor_label.search(row.Koaza)) continue;
    const std::string building = without_first(row.AddressWithoutPref, row.Koaza);
    // The first floor row of a building is kept, and it is replaced only by a later 1階 row.
    const auto [it, inserted] = chosen.try_emplace(building, Chosen{i, first_floor});
    if (!inserted && first_floor && !it->second.first_floor) it->second = Chosen{i, true};
  }
  std::vector<std::pair<std::size_t, std::string>> floors;
  for (const auto& [building, c] : chosen) floors.emplace_back(c.row, building);
  // Sorting by row index makes the order follow the table rather than the hash map's iteration
  // order.
  std::sort(floors.begin(), floors.end());

  std::vector<Building> pairs;
  // The pairs are grouped by building address in the order of addresses. The building lookup
  // relies on this grouping when it tests each address once.
  for (const std::string& a : addresses) {
    for (const auto& [row, f] : floors) {
      if (!f.starts_with(a)) continue;
      std::string name = f;
      // The name is the floor-less text with every copy of the building address removed and
      // surrounding white space stripped.
      tavoru::engine::utf8::replace_all(name, a, "");
      pairs.emplace_back(a, tavoru::engine::unicode::strip_white_space(name));
    }
  }
  _log_finish_message("　建物の住所と名前一覧の生成が完了しました。", start);
  return pairs;
}

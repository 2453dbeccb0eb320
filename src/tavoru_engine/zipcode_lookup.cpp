// Address → postal code: the entry, the building match and the town-area
// cascade (exact match of the number-stripped address, the 町 toggle, and the
// search by municipality and longest town area).
#include <algorithm>
#include <unordered_set>

#include "tavoru_engine/address_util.h"
#include "tavoru_engine/regex.h"
#include "tavoru_engine/utf8.h"
#include "tavoru_engine/zipcode_searcher.h"

using tavoru::engine::AddressRow;
using Rows = ZipcodeSearcher::Rows;

namespace {

using tavoru::engine::utf8::contains;

// Keeps the rows that satisfy pred, in their original order.
template <class Pred>
Rows select(const Rows& rows, const tavoru::engine::AddressTable& table, Pred pred) {
  Rows out;
  for (const std::uint32_t id : rows) {
    if (pred(table[id])) out.push_back(id);
  }
  return out;
}

Rows to_rows(tavoru::engine::RowSpan span) { return Rows(span.begin(), span.end()); }

// Byte offsets of the code point boundaries of text (0 excluded, the end included), up to max_bytes.
std::vector<std::size_t> boundaries(std::string_view text, std::size_t max_bytes) {
  std::vector<std::size_t> out;
  std::size_t i = 0;
  while (i < text.size() && i < max_bytes) {
    tavoru::engine::utf8::next(text, i);
    // A multi-byte code point that would cross max_bytes advances i past it but is not recorded.
    if (i <= max_bytes) out.push_back(i);
  }
  return out;
}

}  // namespace

// Answers "---" when no data is loaded. The building match is tried first and the address cascade
// after it. A result ending in "00" for a Kyoto address goes through the Kyoto refinement.
// _address keeps the raw input because the catch-all step reads it later.
std::string ZipcodeSearcher::get_zipcode_from_address(std::string_view address) {
  if (!_zipcode_data) return "---";
  _address = std::string(address);
  const std::string addr = tavoru::engine::normalize_address(address, _replacement_map);
  std::string result = _get_zipcode_if_building_matches(addr);
  if (result == "---") {
    result = _get_zipcode_if_address_matches(addr);
    if (result.ends_with("00") && tavoru::engine::startswith_kyoto(addr)) {
      result = _get_zipcode_if_kyoto_city_address_matches(addr, result);
    }
  }
  return result;
}

std::string ZipcodeSearcher::_get_zipcode_if_building_matches(std::string_view address) {
  static const tavoru::engine::Regex floor_pattern("[^下](\\d+)[F階]");
  if (!_zipcode_data) return "---";
  // Pairs come grouped by building address, and few addresses hold any of
  // them: test each building address once before the names that go with it.
  std::size_t pair = 0;
  const std::string* tested_address = nullptr;
  bool address_found = false;
  // Stops at the first pair whose building address and name both occur in the address. The pair
  // index then selects its candidate rows.
  for (; pair < _buildings.size(); ++pair) {
    const auto& [building_address, name] = _buildings[pair];
    if (tested_address == nullptr || *tested_address != building_address) {
      tested_address = &building_address;
      address_found = contains(address, building_address);
    }
    if (address_found && contains(address, name)) break;
  }
  if (pair == _buildings.size()) return "---";
  const auto& [building_address, name] = _buildings[pair];
  // The building rows are found on the first building hit only and are reused afterwards.
  if (_building_rows.empty()) _find_building_rows();
  const Rows& candidates = _building_rows[pair];
  if (candidates.empty()) return "---";

  // The floor is read after the building's name first, so that digits that end
  // the name (サンシャイン60) never join the floor number.
  tavoru::engine::Match m;
  std::string floor_label;
  const std::size_t name_at = address.find(name);
  // Steps back to the first byte of the name's last code point so that floor_pattern's [^下] can
  // take that character. When nothing matches after the name, the whole address is searched.
  std::size_t last_char = name_at + name.size();
  while (last_char > name_at && (static_cast<unsigned char>(address[last_char - 1]) & 0xC0) == 0x80) --last_char;
  if (last_char > name_at) --last_char;
  if (floor_pattern.search(address.substr(last_char), &m) || floor_pattern.search(address, &m)) {
    floor_label = std::string(m.group(1)) + "階";
  }
  Rows kept;
  if (!floor_label.empty()) {
    kept = select(candidates, *_zipcode_data, [&](const AddressRow& r) { return r.Koaza == floor_label; });
  }
  if (kept.empty()) {
    // Without a floor, or without a row for that floor, only the unknown-floor row remains
    // possible.
    kept = select(candidates, *_zipcode_data, [](const AddressRow& r) { return r.Koaza == "地階・階層不明"; });
  }
  if (kept.empty()) return "---";
  // Several rows: the building's own name is the shortest town area among them.
  std::uint32_t best = kept.front();
  std::size_t best_length = tavoru::engine::utf8::length(_row(best).TownArea);
  for (const std::uint32_t id : kept) {
    const std::size_t length = tavoru::engine::utf8::length(_row(id).TownArea);
    if (length < best_length) best = id, best_length = length;
  }
  return _zipcode_of(best);
}

std::string ZipcodeSearcher::_get_zipcode_if_address_matches(std::string_view address_as_written) {
  // _complete_county may add a missing county, so the 町 toggle below works on the completed text.
  const std::string address = _complete_county(address_as_written);
  std::string r = _get_zipcode_if_address_matches_sub(address);
  if (!r.empty()) return r;
  // The same address with 町 added to, or taken from, the end of the place name.
  const std::string w = _remove_number_from_address(address, false);
  // w is a prefix of address, so the text after it is appended unchanged. A place ending in 町
  // loses it, and any other place gains it.
  std::string toggled = w.ends_with("町") ? w.substr(0, w.size() - std::string_view("町").size()) : w + "町";
  toggled += address.substr(w.size());
  r = _get_zipcode_if_address_matches_sub(toggled);
  if (!r.empty()) return r;
  return _get_zipcode_by_searching_by_columns(address);
}

std::string ZipcodeSearcher::_get_zipcode_if_address_matches_sub(std::string_view address) {
  const bool with_pref = std::any_of(_pref_names.begin(), _pref_names.end(),
                                     [&](const std::string& p) { return address.starts_with(p); });
  const std::string w = _remove_number_from_address(address, false);
  const std::string key = tavoru::engine::remove_aza(w);
  // The lookup key is the number-stripped address with 字 removed, matched on the prefecture-less
  // column when the address has no leading prefecture name.
  const Rows C =
      to_rows(with_pref ? _zipcode_data->rows_with_ToKoaza_N(key) : _zipcode_data->rows_with_ToKoazaWithoutPref_N(key));
  auto full = [&](const AddressRow& r) { return with_pref ? r.Address_N : r.AddressWithoutPref_N; };
  const bool has_chome = contains(address, "丁目");
  if (C.size() > 1) {
    if (!has_chome) return _check_possibility_that_chome_is_included(C, w, address);
    // A row whose Koaza_N is exactly "丁目" stands for the whole town with chome. A single such row
    // decides.
    const Rows bare = select(C, *_zipcode_data, [](const AddressRow& r) { return r.Koaza_N == "丁目"; });
    if (bare.size() == 1) return _zipcode_of(bare.front());
    const std::string w2 = tavoru::engine::remove_aza(_remove_number_from_address(address, true));
    const Rows same = select(C, *_zipcode_data, [&](const AddressRow& r) { return full(r) == w2; });
    if (same.size() == 1) return _zipcode_of(same.front());
    return _get_zipcode_by_searching_by_columns(address);
  }
  if (C.size() == 1) {
    const AddressRow& row = _row(C.front());
    // A catch-all row alone is not trusted: the column-wise search decides.
    if (row.TownArea_N.empty()) return _get_zipcode_by_searching_by_columns(address);
    if (has_chome && !contains(row.Koaza_N, "丁目")) return _get_zipcode_by_searching_by_columns(address);
    return _zipcode_of(C.front());
  }
  // An empty string, unlike "---", means that no row had this key, and it lets the caller try the
  // 町 toggle.
  return {};
}

std::string ZipcodeSearcher::_check_possibility_that_chome_is_included(const Rows& C, std::string_view w,
                                                                      std::string_view address) {
  // The text left after removing w is where the chome number is read from, through group 1 of
  // _re_chome.
  std::string num(address);
  if (!w.empty()) tavoru::engine::utf8::replace_all(num, w, "");
  tavoru::engine::Match m;
  if (!_number_remover._re_chome.search(num, &m)) return _get_zipcode_by_searching_by_columns(address);
  const std::string chome = std::string(m.group(1)) + "丁目";
  // Only rows naming one chome count: any row with a range (～) or a list (・) is left out.
  const Rows X = select(C, *_zipcode_data, [](const AddressRow& r) {
    return contains(r.Koaza_N, "丁目") && !contains(r.Koaza_N, "～") && !contains(r.Koaza_N, "・");
  });
  if (X.size() > 1) {
    const Rows same = select(X, *_zipcode_data, [&](const AddressRow& r) { return r.Koaza_N == chome; });
    if (same.size() == 1) return _zipcode_of(same.front());
    return _get_zipcode_by_searching_by_columns(address);
  }
  if (X.size() == 1) return _zipcode_of(X.front());
  return _get_zipcode_by_searching_by_columns(address);
}

std::string ZipcodeSearcher::_get_zipcode_by_searching_by_columns(std::string_view address) {
  const auto [T, R] = _get_townarea(address);
  if (R.empty()) {
    _log_when_not_found();
    return "---";
  }
  if (tavoru::engine::startswith_kyoto(address) && contains(address, "町通")) {
    // A street of the whole ward: its catch-all code, refined by the Kyoto step.
    for (const std::uint32_t id : R) {
      if (_row(id).TownArea_N.empty()) return _zipcode_of(id);
    }
    _log_when_not_found();
    return "---";
  }
  const Rows W =
      select(R, *_zipcode_data, [](const AddressRow& r) { return !r.TownArea_N.empty() && r.TownArea_N != "*"; });
  if (W.size() > 1) {
    // Among several named rows, the largest Length wins. A tie is passed on to the finer steps.
    std::uint32_t longest = 0;
    for (const std::uint32_t id : W) longest = std::max(longest, _row(id).Length);
    const Rows M = select(W, *_zipcode_data, [&](const AddressRow& r) { return r.Length == longest; });
    if (M.size() > 1) return _get_zipcode_by_data_with_townarea(M, T, address);
    return _zipcode_of(M.front());
  }
  if (W.size() == 1) return _zipcode_of(W.front());
  // With no named town area, a "*" row is tried first and a catch-all row after it.
  return _process_town_name_followed_by_block_number(R, address);
}

ZipcodeSearcher::Municipality ZipcodeSearcher::_find_municipality(std::string_view address) const {
  // Every prefix of the address up to the longest name, longest first: the
  // longest name that begins the address wins.
  const auto ends = boundaries(address, _longest_municipality_name);
  for (auto it = ends.rbegin(); it != ends.rend(); ++it) {
    const std::string_view prefix = address.substr(0, *it);
    if (const auto rows = _zipcode_data->rows_with_PrefCity(prefix); !rows.empty()) return {prefix, rows};
  }
  // The second pass matches City alone, for addresses written without their prefecture.
  for (auto it = ends.rbegin(); it != ends.rend(); ++it) {
    const std::string_view prefix = address.substr(0, *it);
    if (const auto rows = _zipcode_data->rows_with_City(prefix); !rows.empty()) return {prefix, rows};
  }
  return {};
}

std::pair<std::string, Rows> ZipcodeSearcher::_get_townarea(std::string_view address) const {
  const Municipality municipality = _find_municipality(address);
  if (municipality.rows.empty()) return {};
  // T is what follows the municipality, with 字 removed. Town areas are matched as prefixes of it.
  const std::string T = tavoru::engine::remove_aza(address.substr(municipality.name.size()));
  auto candidates = [&](std::string_view town_text) {
    Rows out;
    for (const std::uint32_t id : municipality.rows) {
      const std::string_view t = _row(id).TownArea_N;
      // Catch-all and "*" rows are always candidates, whatever the town text.
      if (t.empty() || t == "*" || town_text.starts_with(t)) out.push_back(id);
    }
    return out;
  };
  Rows R = candidates(T);
  if (contains(T, "の")) {
    std::string T2 = T;
    tavoru::engine::utf8::replace_all(T2, "の", "");
    const Rows more = candidates(T2);
    R.insert(R.end(), more.begin(), more.end());  // a row found both ways counts twice
  }
  return {T, R};
}

std::string ZipcodeSearcher::_get_zipcode_by_data_with_townarea(const Rows& M, std::string_view townarea_name,
                                                                std::string_view address) {
  std::string_view k = townarea_name;
  // The remainder is cut by the first row's TownArea_N, which applies only when T begins with it.
  if (k.starts_with(_row(M.front()).TownArea_N)) k.remove_prefix(_row(M.front()).TownArea_N.size());
  auto get_zipcode = [&](std::string_view name) -> std::string {
    // A code from the chome step returns at once. An empty result means undecided and runs the
    // lot-number steps. A "---" result skips straight to the oaza step.
    std::string z = _get_zipcode_by_chome(M, name);
    if (z != "---" && !z.empty()) return z;
    if (z.empty()) {
      // Only when the chome step cannot decide: the lot-number steps.
      z = _get_zipcode_by_house_number_range(M, name);
      if (z != "---") return z;
      z = _get_zipcode_by_greater_house_number(M, name);
      if (z != "---") return z;
    }
    z = _get_zipcode_by_oaza(M, address);
    if (z != "---") return z;
    return "---";
  };
  std::string r = get_zipcode(k);
  if (r == "---" && contains(k, "の")) {
    std::string without_no(k);
    tavoru::engine::utf8::replace_all(without_no, "の", "");
    r = get_zipcode(without_no);
  }
  // The Koaza step runs last, only when every pass above gave "---".
  if (r == "---") return _get_zipcode_by_koaza(M, k, address);
  return r;
}

std::string ZipcodeSearcher::_process_town_name_followed_by_block_number(const Rows& R, std::string_view address) {
  const Rows X = select(R, *_zipcode_data, [](const AddressRow& r) { return r.TownArea_N == "*"; });
  if (!X.empty()) {
    const std::string w = _remove_number_from_address(address, false);
    // The "*" row is taken only when the number-stripped address ends with that row's City.
    if (w.ends_with(_row(X.front()).City)) return _zipcode_of(X.front());
  }
  return _get_zipcode_without_townarea(R);
}

std::string ZipcodeSearcher::_get_zipcode_without_townarea(const Rows& R) {
  const Rows E = select(R, *_zipcode_data, [](const AddressRow& r) { return r.TownArea_N.empty(); });
  if (E.size() > 1) {
    // Several catch-all rows sharing one code give that code, while differing codes give "***".
    if (_all_same_zipcode(E)) return _zipcode_of(E.front());
    _log_when_multiple_rows(E);
    return "***";
  }
  if (E.size() == 1) {
    // A single catch-all row is logged, except for Kyoto addresses.
    if (!tavoru::engine::startswith_kyoto(_address)) _log_for_address_without_townarea(E);
    return _zipcode_of(E.front());
  }
  _log_when_not_found();
  return "---";
}

void ZipcodeSearcher::_find_building_rows() {
  // The candidates of a pair are the rows whose Address holds both its name and
  // its building address. One pass over the table finds, for every row, the
  // building names it holds: a bit per three-byte window filters the positions
  // where a name could start, so the table is read once for all pairs.
  _building_rows.assign(_buildings.size(), Rows());
  std::vector<std::string_view> names;
  std::unordered_map<std::string_view, std::vector<std::size_t>> pairs_of_name;
  for (std::size_t p = 0; p < _buildings.size(); ++p) {
    auto [it, added] = pairs_of_name.try_emplace(_buildings[p].second);
    if (added) names.push_back(it->first);
    it->second.push_back(p);
  }
  constexpr std::size_t kBits = 1 << 20;
  auto window = [](std::string_view text, std::size_t at) {
    const auto b = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(text[at + k])); };
    // Hashes the three bytes at position at into a 20-bit index. The same function marks where
    // names start and probes each address, so a clear bit rules out any name of three or more
    // bytes starting there, while a set bit is only confirmed by compare.
    return ((b(0) << 16) ^ (b(1) << 8) ^ b(2) ^ (b(0) >> 4) * 2654435761u) & (kBits - 1);
  };
  std::vector<bool> starts(kBits);
  std::vector<std::string_view> short_names;  // under three bytes: searched for directly
  for (const std::string_view name : names) {
    if (name.size() < 3) {
      short_names.push_back(name);
    } else {
      starts[window(name, 0)] = true;
    }
  }
  const auto& rows = _zipcode_data->rows();
  std::vector<std::string_view> found;
  for (std::uint32_t id = 0; id < rows.size(); ++id) {
    const std::string_view address = rows[id].Address;
    found.clear();
    for (std::size_t at = 0; at + 3 <= address.size(); ++at) {
      if (!starts[window(address, at)]) continue;
      for (const std::string_view name : names) {
        // Every name is compared at a marked position, so the same name found twice is
        // deduplicated below.
        if (address.compare(at, name.size(), name) == 0) found.push_back(name);
      }
    }
    for (const std::string_view name : short_names) {
      if (contains(address, name)) found.push_back(name);
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (const std::string_view name : found) {
      for (const std::size_t p : pairs_of_name[name]) {
        // A row joins a pair only when it also holds that pair's building address.
        if (contains(address, _buildings[p].first)) _building_rows[p].push_back(id);
      }
    }
  }
}

// Maps municipality names written without their county to the full names, so that "森町" can become
// "茅部郡森町" and "北海道森町" can become "北海道茅部郡森町". It also records the longest names, which bound the
// prefix searches.
void ZipcodeSearcher::_build_county_less_names() {
  static const tavoru::engine::Regex county_town("^.+?郡(.+[町村])$");
  _county_less_names.clear();
  _longest_county_less_name = 0;
  _longest_municipality_name = 0;
  for (const std::string& name : _pref_city_names) _longest_municipality_name = std::max(_longest_municipality_name, name.size());
  // A name that would stand for two municipalities is dropped (森町 is in two prefectures).
  std::unordered_map<std::string, bool> ambiguous;
  auto add = [&](const std::string& short_name, const std::string& full_name) {
    const auto [it, inserted] = _county_less_names.emplace(short_name, full_name);
    if (!inserted && it->second != full_name) ambiguous[short_name] = true;
  };
  tavoru::engine::Match m;
  std::unordered_set<std::string_view> seen;
  for (const AddressRow& row : _zipcode_data->rows()) {
    // Each prefecture and municipality is handled once.
    if (!seen.insert(row.PrefCity).second) continue;
    if (!row.City.ends_with("町") && !row.City.ends_with("村")) continue;
    if (!county_town.search(row.City, &m)) continue;
    const std::string town(m.group(1));
    add(town, std::string(row.City));
    add(std::string(row.Pref) + town, std::string(row.PrefCity));
  }
  // Ambiguous keys are erased only after every row has been read, so a later row cannot bring one
  // back.
  for (const auto& [name, is_ambiguous] : ambiguous) _county_less_names.erase(name);
  for (const auto& [name, full] : _county_less_names) {
    _longest_county_less_name = std::max(_longest_county_less_name, name.size());
  }
}

std::string ZipcodeSearcher::_complete_county(std::string_view address) const {
  // The address is left alone when a municipality already begins it. Otherwise the longest
  // county-less prefix is replaced by its full name, and the rest is kept.
  if (_county_less_names.empty() || !_find_municipality(address).rows.empty()) return std::string(address);
  const auto ends = boundaries(address, _longest_county_less_name);
  for (auto it = ends.rbegin(); it != ends.rend(); ++it) {
    const auto found = _county_less_names.find(std::string(address.substr(0, *it)));
    if (found != _county_less_names.end()) return found->second + std::string(address.substr(*it));
  }
  return std::string(address);
}

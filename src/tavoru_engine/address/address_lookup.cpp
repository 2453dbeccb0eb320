// Address → postal code: the entry, the building match, the municipality name
// written short, the match of the address without its house number (with the
// 町 toggle), and the search by municipality and longest town area.
#include "tavoru_engine/address/address_lookup.h"

#include <algorithm>

#include "tavoru_engine/text/house_number.h"
#include "tavoru_engine/text/normalize.h"
#include "tavoru_engine/text/regex.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

namespace {

using utf8::contains;

// Byte offsets of the code point boundaries of text (0 excluded, the end included), up to max_bytes.
std::vector<std::size_t> boundaries(std::string_view text, std::size_t max_bytes) {
  std::vector<std::size_t> out;
  // One allocation: a code point takes at least one byte.
  out.reserve(std::min(text.size(), max_bytes));
  std::size_t i = 0;
  while (i < text.size() && i < max_bytes) {
    utf8::next(text, i);
    if (i <= max_bytes) out.push_back(i);
  }
  return out;
}

std::string remove_number(std::string_view address, bool leave_chome) {
  return house_number_remover().remove(address, leave_chome);
}

// The code points of a row's koaza where town_text goes on with it after the row's town; else 0.
std::uint32_t koaza_spelled(const AddressRow& row, std::string_view town_text) {
  if (row.koaza_no_aza.empty() || !town_text.starts_with(row.town_area_no_aza)) return 0;
  if (!town_text.substr(row.town_area_no_aza.size()).starts_with(row.koaza_no_aza)) return 0;
  return static_cast<std::uint32_t>(utf8::length(row.koaza_no_aza));
}

}  // namespace

// The municipalities of one short name that list the longest town written after it, and their rows of that town.
struct AddressLookup::SameNamedTowns {
  std::vector<const std::string*> municipalities;
  RowIds rows;
};

// An address with its municipality name written in full, or the answer when
// the name decides it: several municipalities of that name list the town
// ("***"), or none of the wards of a name Tokyo shares (北区) lists it ("---").
struct AddressLookup::Completion {
  std::string address;
  std::optional<AddressLookupResult> answer;  // "***" or "---" from the name alone
  bool completed = false;  // the name was written short
};

// The town area written after the municipality (字 removed), and the rows it may belong to.
struct AddressLookup::TownAreaCandidates {
  std::string town_area;
  RowIds rows;
  RowSpan municipality;
};

AddressLookupResult AddressLookup::find(std::string_view written) const {
  Result result = find_written(written);
  if (result.step != AddressStep::municipality_catch_all) return result;
  // A town's name may end in a numeral the lot number seemed to begin with (古豊千四十四番地):
  // a listed town read that way answers before the catch-all.
  for (const std::string& reading : numeral_name_end_readings(written)) {
    Result r = find_written(reading);
    if (r.outcome == Outcome::found && r.step != AddressStep::municipality_catch_all) return r;
  }
  return result;
}

AddressLookupResult AddressLookup::find_written(std::string_view written) const {
  std::string normalized = normalize_address(written, Banchi::kept);
  if (auto building = match_building(normalized)) return std::move(*building);
  Completion municipality = complete_municipality(std::move(normalized));
  if (municipality.answer) return std::move(*municipality.answer);
  std::string& address = municipality.address;
  if (municipality.completed) {
    // Written in full, the address may be a building's, or a Kyoto ward's with its junction forms.
    address = normalize_kyoto_junctions(address);
    if (auto building = match_building(address)) return std::move(*building);
  }
  Result result = match_address(address);
  // An address written as Kyoto's gets its catch-all note from the street step alone.
  if (starts_with_kyoto(written) || (municipality.completed && starts_with_kyoto(address))) {
    std::erase_if(result.notes, [](const LookupNote& note) { return note.kind == NoteKind::catch_all; });
  }
  if (result.outcome == Outcome::found && result.code.ends_with("00") && starts_with_kyoto(address)) {
    result = refine_kyoto_street(address, std::move(result));
  }
  return result;
}

std::optional<AddressLookupResult> AddressLookup::match_building(std::string_view address) const {
  static const Regex floor_pattern("[^下](\\d+)[Ff階]");
  // B1F, B2, B1階, 地下1階, 地階: a floor below ground, published as one row.
  static const Regex basement_pattern("(?<![A-Za-z])[Bb]\\d|地下|地階");
  // Buildings come grouped by town address, and few addresses hold any of
  // them: only the names at the town addresses the address holds are tested.
  const std::vector<Building>& buildings = index_.buildings();
  const Building* building = nullptr;
  for (const std::uint32_t run : index_.building_runs_in(address)) {
    for (std::size_t b = run; b < buildings.size() && buildings[b].address == buildings[run].address; ++b) {
      if (contains(address, buildings[b].name)) {
        building = &buildings[b];
        break;
      }
    }
    if (building != nullptr) break;
  }
  if (building == nullptr || building->floor_rows.empty()) return std::nullopt;

  // The floor is read after the building's name first, so that digits that end
  // the name (サンシャイン60) never join the floor number.
  Match m;
  std::string floor_label;
  const std::size_t name_at = address.find(building->name);
  std::size_t last_char = name_at + building->name.size();
  while (last_char > name_at && (static_cast<unsigned char>(address[last_char - 1]) & 0xC0) == 0x80) --last_char;
  if (last_char > name_at) --last_char;
  // A basement is read only after the name: a name may end in B (…タワーB 7F).
  const bool basement = basement_pattern.contains(address.substr(name_at + building->name.size()));
  // A basement leaves the label empty: the 地階・階層不明 row below.
  if (!basement && (floor_pattern.search(address.substr(last_char), &m) || floor_pattern.search(address, &m))) {
    floor_label = std::string(m.group(1)) + "階";
  }
  RowIds kept;
  if (!floor_label.empty()) kept = select(building->floor_rows, [&](const AddressRow& r) { return r.koaza == floor_label; });
  if (kept.empty()) kept = select(building->floor_rows, [](const AddressRow& r) { return r.koaza == "地階・階層不明"; });
  if (kept.empty()) return std::nullopt;
  // Several rows: the building's own name is the shortest town area among them.
  const auto shortest = std::min_element(kept.begin(), kept.end(), [&](std::uint32_t a, std::uint32_t b) {
    return utf8::length(index_[a].town_area) < utf8::length(index_[b].town_area);
  });
  return found(*shortest, AddressStep::building);
}

AddressLookupResult AddressLookup::match_address(std::string_view address) const {
  // Digits written for a name's numeral (四方1番町 for 四方一番町) are no house number after
  // the place: the search by municipality reads the name.
  const std::string w = remove_number(address, false);
  if (begins_with_numbered_name(std::string_view(address).substr(w.size()))) return search_by_municipality(address);
  if (auto r = match_place(address, w)) return std::move(*r);
  // The same address with 町 added to, or taken from, the end of the place name.
  std::string toggled = w.ends_with("町") ? w.substr(0, w.size() - std::string_view("町").size()) : w + "町";
  toggled += address.substr(w.size());
  if (auto r = match_place(toggled, remove_number(toggled, false))) {
    // A listed town the address writes with variant characters alone is closer than one with
    // 町 added or taken: 富任 is 冨任, not 富任町.
    Result as_written = search_by_municipality(address);
    if (as_written.outcome == Outcome::found && as_written.step == AddressStep::town_written_differently) {
      return as_written;
    }
    return std::move(*r);
  }
  return search_by_municipality(address);
}

std::optional<AddressLookupResult> AddressLookup::match_place(std::string_view address, std::string_view place) const {
  const bool with_pref = index_.pref_name_length(address) > 0;
  const std::string key = remove_aza(place);
  const RowSpan span = with_pref ? index_.rows_with_place(key) : index_.rows_with_place_without_pref(key);
  const RowIds rows(span.begin(), span.end());
  if (rows.empty()) return std::nullopt;
  auto full = [&](const AddressRow& r) { return with_pref ? r.address_no_aza : r.address_without_pref_no_aza; };
  const bool has_chome = contains(address, "丁目");
  if (rows.size() > 1) {
    if (!has_chome) return chome_of_block_number(rows, place, address);
    const RowIds bare = select(rows, [](const AddressRow& r) { return r.koaza_no_aza == "丁目"; });
    if (bare.size() == 1) return found(bare.front(), AddressStep::exact_place);
    const std::string with_chome = remove_aza(remove_number(address, true));
    // A listed town whose name goes on after its chome (稲荷町三丁目南) is closer than the chome alone.
    const std::string written = remove_aza(address);
    std::size_t longest = with_chome.size();
    for (const std::uint32_t id : rows) {
      const std::string_view f = full(index_[id]);
      if (f.size() > longest && written.starts_with(f)) longest = f.size();
    }
    if (longest > with_chome.size()) {
      const RowIds closer = select(
          rows, [&](const AddressRow& r) { return full(r).size() == longest && written.starts_with(full(r)); });
      return decide(closer, AddressStep::exact_place, closer);
    }
    const RowIds same = select(rows, [&](const AddressRow& r) { return full(r) == with_chome; });
    if (same.size() == 1) return found(same.front(), AddressStep::exact_place);
    return search_by_municipality(address);
  }
  const AddressRow& row = index_[rows.front()];
  // A catch-all row alone is not trusted: the search by municipality decides.
  if (row.town_area_no_aza.empty()) return search_by_municipality(address);
  if (has_chome && !contains(row.koaza_no_aza, "丁目")) return search_by_municipality(address);
  return found(rows.front(), AddressStep::exact_place);
}

AddressLookupResult AddressLookup::chome_of_block_number(const RowIds& rows, std::string_view place,
                                                         std::string_view address) const {
  std::string number_part(address);
  if (!place.empty()) utf8::replace_all(number_part, place, "");
  const std::string chome_number = block_chome(rows, number_part, address);
  if (chome_number.empty()) return search_by_municipality(address);
  const std::string chome = chome_number + "丁目";
  // Without 大字 written, the town's 大字 row takes the same numbers as a lot: 豊田18-37 is
  // 豊田18丁目 or lot 18 of 大字豊田. Three numbers (1-2-3) are a chome's.
  static const Regex three_numbers("^\\d+-\\d+-\\d+");
  const RowIds oaza = select(rows, [](const AddressRow& r) { return r.koaza == "大字"; });
  auto chome_row = [&](std::uint32_t id) {
    if (oaza.empty() || three_numbers.contains(number_part)) return found(id, AddressStep::chome_of_block_number);
    RowIds either = oaza;
    either.push_back(id);
    std::sort(either.begin(), either.end());
    return decide(either, AddressStep::chome_of_block_number, either);
  };
  const RowIds single_chome = select(rows, [](const AddressRow& r) {
    return contains(r.koaza_no_aza, "丁目") && !contains(r.koaza_no_aza, "～") && !contains(r.koaza_no_aza, "・");
  });
  if (single_chome.size() > 1) {
    const RowIds same = select(single_chome, [&](const AddressRow& r) { return r.koaza_no_aza == chome; });
    if (same.size() == 1) return chome_row(same.front());
    return search_by_municipality(address);
  }
  // One chome row answers for its own chome, or for every chome when it names none: 本町16-33
  // is no 本町1丁目.
  if (single_chome.size() == 1) {
    const std::string_view koaza = index_[single_chome.front()].koaza_no_aza;
    if (koaza == chome || koaza == "丁目") return chome_row(single_chome.front());
  }
  return search_by_municipality(address);
}

AddressLookupResult AddressLookup::search_by_municipality(std::string_view address) const {
  const TownAreaCandidates candidates = town_area_candidates(address);
  const RowIds& rows = candidates.rows;
  if (rows.empty()) return not_found(AddressStep::municipality);
  // 町通 inside a listed town's name (深草町通町) names no street.
  const bool listed_cho_dori =
      std::any_of(rows.begin(), rows.end(), [&](std::uint32_t id) { return contains(index_[id].town_area_no_aza, "町通"); });
  if (starts_with_kyoto(address) && contains(address, "町通") && !listed_cho_dori) {
    // A street of the whole ward: its catch-all code, refined by the Kyoto step.
    for (const std::uint32_t id : rows) {
      if (index_[id].town_area_no_aza.empty()) return found(id, AddressStep::kyoto_ward_street);
    }
    return not_found(AddressStep::kyoto_ward_street);
  }
  const RowIds named =
      select(rows, [](const AddressRow& r) { return !r.town_area_no_aza.empty() && r.town_area_no_aza != "*"; });
  if (!named.empty()) {
    std::uint32_t longest = 0;
    for (const std::uint32_t id : named) longest = std::max(longest, index_[id].match_length);
    // A shorter town and one of its koaza may spell more of the text than the longest town:
    // 生野屋 and its 西村, not the town 生野屋西, in 生野屋西村字柊.
    std::uint32_t spelled = longest;
    std::uint32_t chosen = longest;
    for (const std::uint32_t id : named) {
      const AddressRow& r = index_[id];
      const std::uint32_t with_koaza = r.match_length + koaza_spelled(r, candidates.town_area);
      if (with_koaza > spelled) spelled = with_koaza, chosen = r.match_length;
    }
    const RowIds town = select(named, [&](const AddressRow& r) { return r.match_length == chosen; });
    // A shorter town and its koaza spelling just as much as the longest town (脇町 and its
    // 上ノ原 beside the town 脇町上ノ原): the text reads as either.
    const RowIds koaza_rows = select(named, [&](const AddressRow& r) {
      return r.match_length < chosen && r.match_length + koaza_spelled(r, candidates.town_area) == spelled;
    });
    if (!koaza_rows.empty()) {
      RowIds both = town;
      both.insert(both.end(), koaza_rows.begin(), koaza_rows.end());
      // In table order, a row found with and without its "の" once.
      std::sort(both.begin(), both.end());
      both.erase(std::unique(both.begin(), both.end()), both.end());
      return decide(both, AddressStep::koaza, both);
    }
    const std::string_view listed = index_[town.front()].town_area_no_aza;
    if (auto r = longer_town_with_variants(candidates.municipality, candidates.town_area, listed, address)) {
      return std::move(*r);
    }
    Result answer = town.size() > 1 ? within_town_area(town, candidates.town_area, address)
                                    : found(town.front(), AddressStep::longest_town_area);
    return unless_cho_left_out(std::move(answer), town, candidates.municipality, candidates.town_area, address);
  }
  if (auto r = town_written_differently(candidates.municipality, candidates.town_area, address)) {
    return std::move(*r);
  }
  return block_number_after_municipality(rows, address);
}

RowSpan AddressLookup::municipality_rows(std::string_view address, std::string_view* name) const {
  // The longest name that begins the address wins, a prefecture and
  // municipality name (tried only where a prefecture's name begins the
  // address) before a municipality name alone. Every prefix up to the longest
  // name is tried, from the shortest: most end where no name does and are
  // answered from the key index's table of ends, and no list of boundaries is
  // made on each of the several calls of a lookup.
  auto longest = [&](bool with_pref, std::size_t min_bytes, std::size_t max_bytes) -> RowSpan {
    RowSpan found;
    std::size_t found_end = 0;
    for (std::size_t end = 0; end < address.size();) {
      utf8::next(address, end);
      if (end > max_bytes) break;
      if (end < min_bytes) continue;
      const std::string_view prefix = address.substr(0, end);
      if (const RowSpan rows = with_pref ? index_.rows_with_pref_city(prefix) : index_.rows_with_city(prefix); !rows.empty()) {
        found = rows;
        found_end = end;
      }
    }
    if (!found.empty() && name != nullptr) *name = address.substr(0, found_end);
    return found;
  };
  if (const std::size_t pref = index_.pref_name_length(address); pref > 0) {
    const RowSpan rows = longest(true, pref, index_.longest_municipality_name());
    if (!rows.empty()) return rows;
  }
  return longest(false, 0, std::min(index_.longest_municipality_name(), index_.longest_city_name()));
}

AddressLookup::TownAreaCandidates AddressLookup::town_area_candidates(std::string_view address) const {
  std::string_view municipality;
  const RowSpan rows = municipality_rows(address, &municipality);
  if (rows.empty()) return {};
  TownAreaCandidates out{remove_aza(address.substr(municipality.size())), {}, rows};
  index_.add_rows_that_may_hold_town(rows, out.town_area, out.rows);
  if (contains(out.town_area, "の")) {
    // A row found both ways counts twice.
    index_.add_rows_that_may_hold_town(rows, remove_no(out.town_area), out.rows);
  }
  return out;
}

AddressLookupResult AddressLookup::block_number_after_municipality(const RowIds& rows,
                                                                   std::string_view address) const {
  const RowIds star = select(rows, [](const AddressRow& r) { return r.town_area_no_aza == "*"; });
  if (!star.empty() && remove_number(address, false).ends_with(index_[star.front()].city)) {
    return found(star.front(), AddressStep::block_number_after_municipality);
  }
  return municipality_catch_all(rows);
}

AddressLookupResult AddressLookup::municipality_catch_all(const RowIds& rows) const {
  const RowIds catch_all = select(rows, [](const AddressRow& r) { return r.town_area_no_aza.empty(); });
  if (catch_all.size() > 1) return decide(catch_all, AddressStep::municipality_catch_all, catch_all);
  if (catch_all.empty()) return not_found(AddressStep::municipality_catch_all);
  Result result = found(catch_all.front(), AddressStep::municipality_catch_all);
  result.notes.push_back({NoteKind::catch_all, catch_all});
  return result;
}

// Writes a municipality name written short in full (東神楽町 → 上川郡東神楽町).
// Several municipalities listing the written town give the answer at once, and
// so does a ward name Tokyo shares when none of its wards lists the town.
AddressLookup::Completion AddressLookup::complete_municipality(std::string address) const {
  Completion out{std::move(address), std::nullopt, false};
  if (index_.longest_short_municipality_name() == 0) return out;
  // Writes the name that ends at name_end in full; false when the name cannot tell.
  auto complete = [&](const std::vector<std::string>& full_names, std::size_t name_end) {
    const std::string rest = out.address.substr(name_end);
    const std::string* full_name = full_names.size() == 1 ? &full_names.front() : nullptr;
    if (full_name == nullptr) {
      SameNamedTowns towns = same_named_towns(full_names, rest);
      if (towns.municipalities.empty()) return false;
      if (towns.municipalities.size() > 1) {
        out.answer = decide(towns.rows, AddressStep::shared_municipality, towns.rows);
        return true;
      }
      full_name = towns.municipalities.front();
    }
    out.completed = out.address.compare(0, name_end, *full_name) != 0;
    out.address = *full_name + rest;
    return true;
  };
  std::string_view listed;
  if (!municipality_rows(out.address, &listed).empty()) {
    // A Tokyo ward's name is the short name of other cities' wards too (北区):
    // the ward it stands for is the one that lists the town, as for any short name.
    if (const std::vector<std::string>* full_names = index_.full_municipality_names(listed)) {
      if (!complete(*full_names, listed.size())) out.answer = not_found(AddressStep::municipality);
    }
    return out;
  }
  const auto ends = boundaries(out.address, index_.longest_short_municipality_name());
  for (auto it = ends.rbegin(); it != ends.rend(); ++it) {
    const std::vector<std::string>* full_names = index_.full_municipality_names(std::string_view(out.address).substr(0, *it));
    if (full_names != nullptr && complete(*full_names, *it)) break;
  }
  return out;
}

// A name several municipalities share stands for the one that lists the
// longest town written after it; a catch-all row lists no town.
AddressLookup::SameNamedTowns AddressLookup::same_named_towns(const std::vector<std::string>& full_names,
                                                              std::string_view rest) const {
  SameNamedTowns out;
  std::size_t longest = 0;
  for (const std::string& full_name : full_names) {
    const RowIds rows = listed_town_rows(full_name + std::string(rest));
    if (rows.empty()) continue;
    const std::size_t length = index_[rows.front()].town_area_no_aza.size();
    if (length < longest) continue;
    if (length > longest) {
      longest = length;
      out = {};
    }
    out.municipalities.push_back(&full_name);
    out.rows.insert(out.rows.end(), rows.begin(), rows.end());
  }
  return out;
}

// The rows of the longest listed town (neither catch-all nor "*") that begins
// the text after the address's municipality name; none when no town does.
RowIds AddressLookup::listed_town_rows(std::string_view address) const {
  const TownAreaCandidates candidates = town_area_candidates(address);
  std::size_t longest = 0;
  for (const std::uint32_t id : candidates.rows) {
    const std::string_view t = index_[id].town_area_no_aza;
    if (t != "*") longest = std::max(longest, t.size());
  }
  if (longest == 0) return {};
  RowIds rows = select(candidates.rows, [&](const AddressRow& r) { return r.town_area_no_aza.size() == longest; });
  // A row found with and without its "の" comes twice.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

}  // namespace tavoru::engine

// Address → postal code: the town. The place of the town reading (the address
// without its number part) equal to rows', then the listed towns of the
// municipality that begin the text after its name; and the town readings
// themselves: the text as written, or with 町 toggled at the end of its place.
#include <algorithm>

#include "tavoru_engine/address/address_lookup.h"
#include "tavoru_engine/address/address_lookup_context.h"
#include "tavoru_engine/text/house_number.h"
#include "tavoru_engine/text/normalize.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

namespace {

using utf8::contains;

// The code points of a row's koaza where town_text goes on with it after the row's town; else 0.
std::uint32_t koaza_spelled(const AddressRow& row, std::string_view town_text) {
  if (row.koaza_no_aza.empty() || !town_text.starts_with(row.town_area_no_aza)) return 0;
  if (!town_text.substr(row.town_area_no_aza.size()).starts_with(row.koaza_no_aza)) return 0;
  return static_cast<std::uint32_t>(utf8::length(row.koaza_no_aza));
}

}  // namespace

std::optional<AddressLookupResult> AddressLookup::by_exact_place(Lookup& lookup) const {
  TownReading& reading = *lookup.town;
  if (reading.numbered_name_follows) return std::nullopt;
  return place_match(reading).answer;
}

std::optional<AddressLookupResult> AddressLookup::by_town_and_koaza(Lookup& lookup) const {
  const TownRows& towns = town_rows(*lookup.town);
  if (towns.with_koaza.empty()) return std::nullopt;
  RowIds both = towns.town;
  both.insert(both.end(), towns.with_koaza.begin(), towns.with_koaza.end());
  // In table order, a row found with and without its "の" once.
  std::sort(both.begin(), both.end());
  both.erase(std::unique(both.begin(), both.end()), both.end());
  return decide(both, AddressStep::koaza, both);
}

std::optional<AddressLookupResult> AddressLookup::by_longest_town(Lookup& lookup) const {
  TownReading& reading = *lookup.town;
  const TownRows& towns = town_rows(reading);
  if (towns.town.empty()) return std::nullopt;
  const TownAreaCandidates& c = candidates(reading);
  Result answer = towns.town.size() > 1 ? within_town_area(towns.town, c.town_area, reading.text)
                                        : found(towns.town.front(), AddressStep::longest_town_area);
  return unless_cho_left_out(std::move(answer), towns.town, c.municipality, c.town_area, reading.text);
}

const AddressLookup::PlaceMatch& AddressLookup::place_match(TownReading& reading) const {
  if (!reading.place_match) reading.place_match = match_place(reading.text, reading.place);
  return *reading.place_match;
}

const AddressLookup::TownAreaCandidates& AddressLookup::candidates(TownReading& reading) const {
  if (reading.candidates) return *reading.candidates;
  const ParsedAddress* parsed = reading.read_towns;
  if (parsed == nullptr) {
    if (const ParsedAddress* m = reading.read_municipality) {
      return reading.candidates.emplace(town_area_candidates(reading.text, m->listed_municipality,
                                                             reading.text.substr(0, m->listed_municipality_bytes)));
    }
    return reading.candidates.emplace(town_area_candidates(reading.text));
  }
  // The reader read them already.
  TownAreaCandidates& from_reader = reading.candidates.emplace(TownAreaCandidates{parsed->town_text, {}, {}, {}});
  from_reader.rows.reserve(parsed->towns.size());
  for (const TownCandidate& town : parsed->towns) from_reader.rows.push_back(town.row);
  if (!parsed->municipalities.empty() && named_as_listed(parsed->municipalities.front().how)) {
    from_reader.municipality = parsed->municipalities.front().rows;
  }
  return from_reader;
}

const AddressLookup::TownRows& AddressLookup::town_rows(TownReading& reading) const {
  if (reading.towns) return *reading.towns;
  const TownAreaCandidates& c = candidates(reading);
  TownRows& out = reading.towns.emplace();
  out.named =
      select(c.rows, [](const AddressRow& r) { return !r.town_area_no_aza.empty() && r.town_area_no_aza != "*"; });
  if (out.named.empty()) return out;
  std::uint32_t longest = 0;
  for (const std::uint32_t id : out.named) longest = std::max(longest, index_[id].match_length);
  std::uint32_t spelled = longest;
  std::uint32_t chosen = longest;
  for (const std::uint32_t id : out.named) {
    const AddressRow& r = index_[id];
    const std::uint32_t with_koaza = r.match_length + koaza_spelled(r, c.town_area);
    if (with_koaza > spelled) spelled = with_koaza, chosen = r.match_length;
  }
  out.town = select(out.named, [&](const AddressRow& r) { return r.match_length == chosen; });
  out.with_koaza = select(out.named, [&](const AddressRow& r) {
    return r.match_length < chosen && r.match_length + koaza_spelled(r, c.town_area) == spelled;
  });
  return out;
}

bool AddressLookup::cho_toggled_listed(Lookup& lookup) const {
  if (lookup.cho_toggled) return true;
  TownReading& as_written = lookup.as_written;
  if (as_written.numbered_name_follows || !place_match(as_written).no_rows) return false;
  const std::string_view w = as_written.place;
  const std::string_view cho = "町";
  std::string& toggled = lookup.cho_toggled_text;
  if (toggled.empty()) {
    toggled = w.ends_with(cho) ? w.substr(0, w.size() - cho.size()) : w;
    if (!w.ends_with(cho)) toggled += cho;
    toggled += as_written.text.substr(w.size());
    lookup.cho_toggled_place = house_number_remover().remove(toggled, false);
  }
  PlaceMatch match = match_place(toggled, lookup.cho_toggled_place);
  if (!match.answer && match.no_rows) return false;
  TownReading& reading = lookup.cho_toggled.emplace();
  reading.text = toggled;
  reading.place = lookup.cho_toggled_place;
  reading.place_match = std::move(match);
  return true;
}

AddressLookup::PlaceMatch AddressLookup::match_place(std::string_view address, std::string_view place) const {
  const bool with_pref = index_.pref_name_length(address) > 0;
  const std::string key = remove_aza(place);
  const RowSpan span = with_pref ? index_.rows_with_place(key) : index_.rows_with_place_without_pref(key);
  const RowIds rows(span.begin(), span.end());
  if (rows.empty()) return {std::nullopt, true};
  auto full = [&](const AddressRow& r) { return with_pref ? r.address_no_aza : r.address_without_pref_no_aza; };
  const bool has_chome = contains(address, "丁目");
  if (rows.size() > 1) {
    if (!has_chome) return {chome_of_block_number(rows, place, address)};
    const RowIds bare = select(rows, [](const AddressRow& r) { return r.koaza_no_aza == "丁目"; });
    if (bare.size() == 1) return {found(bare.front(), AddressStep::exact_place)};
    const std::string with_chome = remove_aza(house_number_remover().remove(address, true));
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
      return {decide(closer, AddressStep::exact_place, closer)};
    }
    const RowIds same = select(rows, [&](const AddressRow& r) { return full(r) == with_chome; });
    if (same.size() == 1) return {found(same.front(), AddressStep::exact_place)};
    return {};
  }
  const AddressRow& row = index_[rows.front()];
  // A catch-all row alone is not trusted: the town steps decide.
  if (row.town_area_no_aza.empty()) return {};
  if (has_chome && !contains(row.koaza_no_aza, "丁目")) return {};
  return {found(rows.front(), AddressStep::exact_place)};
}

}  // namespace tavoru::engine

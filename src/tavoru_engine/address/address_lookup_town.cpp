// Address → postal code: the town. The place as written (the address without
// its number part) equal to rows', then with 町 added to or taken from its
// end, then the municipality's towns that begin the text after its name.
#include <algorithm>

#include "tavoru_engine/address/address_lookup.h"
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

std::optional<AddressLookupResult> AddressLookup::by_place_or_town(const ParsedAddress& parsed) const {
  const std::string_view address = parsed.text;
  // The town candidates of the text as written: those the reader read, or read here once needed.
  const auto candidates_as_written = [&] {
    if (!parsed.towns_read) return town_area_candidates(address);
    TownAreaCandidates read{parsed.town_text, {}, {}, {}};
    read.rows.reserve(parsed.towns.size());
    for (const TownCandidate& town : parsed.towns) read.rows.push_back(town.row);
    if (!parsed.municipalities.empty()) read.municipality = parsed.municipalities.front().rows;
    return read;
  };
  const auto town_search = [&] {
    return kyoto_street(parsed, search_by_municipality(address, candidates_as_written()));
  };

  // Digits written for a name's numeral (四方1番町 for 四方一番町) are no house number after
  // the place: the search by municipality reads the name.
  if (begins_with_numbered_name(address.substr(parsed.place.size()))) return town_search();
  PlaceMatch as_written = match_place(address, parsed.place);
  if (as_written.answer) return kyoto_street(parsed, std::move(*as_written.answer));
  if (!as_written.no_rows) return town_search();
  // The same address with 町 added to, or taken from, the end of the place name.
  const std::string_view w = parsed.place;
  std::string toggled(w.ends_with("町") ? w.substr(0, w.size() - std::string_view("町").size()) : w);
  if (!w.ends_with("町")) toggled += "町";
  toggled += address.substr(w.size());
  PlaceMatch with_cho_toggled = match_place(toggled, house_number_remover().remove(toggled, false));
  if (with_cho_toggled.answer || !with_cho_toggled.no_rows) {
    // A listed town the address writes with variant characters alone is closer than one with
    // 町 added or taken: 富任 is 冨任, not 富任町.
    Result as_written_town = search_by_municipality(address, candidates_as_written());
    if (as_written_town.outcome == Outcome::found && as_written_town.step == AddressStep::town_written_differently) {
      return kyoto_street(parsed, std::move(as_written_town));
    }
    if (with_cho_toggled.answer) return kyoto_street(parsed, std::move(*with_cho_toggled.answer));
    return kyoto_street(parsed, search_by_municipality(toggled, town_area_candidates(toggled)));
  }
  return town_search();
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
  // A catch-all row alone is not trusted: the search by municipality decides.
  if (row.town_area_no_aza.empty()) return {};
  if (has_chome && !contains(row.koaza_no_aza, "丁目")) return {};
  return {found(rows.front(), AddressStep::exact_place)};
}

AddressLookupResult AddressLookup::search_by_municipality(std::string_view address,
                                                          const TownAreaCandidates& candidates) const {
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

}  // namespace tavoru::engine

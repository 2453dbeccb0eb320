// Address → postal code: the municipality a text begins with, written in full
// or short (東神楽町 for 上川郡東神楽町, 北区 for one of the wards of that
// name), the steps its name alone decides, and its catch-all rows.
#include <algorithm>

#include "tavoru_engine/address/address_lookup.h"
#include "tavoru_engine/address/address_lookup_context.h"
#include "tavoru_engine/text/normalize.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

namespace {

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

}  // namespace

// The municipalities of one short name that list the longest town written after it, and their rows of that town.
struct AddressLookup::SameNamedTowns {
  std::vector<const std::string*> municipalities;
  RowIds rows;
};

std::optional<AddressLookupResult> AddressLookup::by_shared_municipality(Lookup& lookup) const {
  const ParsedAddress& parsed = lookup.parsed;
  if (parsed.shared_municipality_rows.empty()) return std::nullopt;
  return decide(parsed.shared_municipality_rows, AddressStep::shared_municipality, parsed.shared_municipality_rows);
}

std::optional<AddressLookupResult> AddressLookup::by_short_name_unlisted(Lookup& lookup) const {
  if (!lookup.parsed.short_name_lists_no_town) return std::nullopt;
  return not_found(AddressStep::municipality);
}

std::optional<AddressLookupResult> AddressLookup::by_block_number_after_municipality(Lookup& lookup) const {
  const RowIds& rows = candidates(*lookup.town).rows;
  const RowIds star = select(rows, [](const AddressRow& r) { return r.town_area_no_aza == "*"; });
  // The reading's place is its text cut before the number part, as the remover cuts it.
  if (star.empty() || !lookup.town->place.ends_with(index_[star.front()].city)) {
    return std::nullopt;
  }
  return found(star.front(), AddressStep::block_number_after_municipality);
}

std::optional<AddressLookupResult> AddressLookup::by_municipality_catch_all(Lookup& lookup) const {
  const RowIds& rows = candidates(*lookup.town).rows;
  if (rows.empty()) return std::nullopt;
  return municipality_catch_all(rows);
}

std::optional<AddressLookupResult> AddressLookup::by_no_municipality(Lookup&) const {
  return not_found(AddressStep::municipality);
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
  return town_area_candidates(address, rows, municipality);
}

AddressLookup::TownAreaCandidates AddressLookup::town_area_candidates(std::string_view address, RowSpan rows,
                                                                      std::string_view municipality) const {
  if (rows.empty()) return {};
  TownAreaCandidates out{remove_aza(address.substr(municipality.size())), {}, rows, municipality};
  index_.add_rows_that_may_hold_town(rows, out.town_area, out.rows);
  if (utf8::contains(out.town_area, "の")) {
    out.read_without_no = true;
    // A row found both ways counts twice.
    index_.add_rows_that_may_hold_town(rows, remove_no(out.town_area), out.rows);
  }
  return out;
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
// Several municipalities listing the written town are noted with their rows of
// it, and so is a ward name Tokyo shares when none of its wards lists the town.
AddressLookup::Completion AddressLookup::complete_municipality(std::string address) const {
  Completion out;
  out.address = std::move(address);
  if (index_.longest_short_municipality_name() == 0) return out;
  // Writes the name that ends at name_end in full; false when the name cannot tell.
  auto complete = [&](const std::vector<std::string>& full_names, std::size_t name_end) {
    const std::string rest = out.address.substr(name_end);
    const std::string* full_name = full_names.size() == 1 ? &full_names.front() : nullptr;
    if (full_name == nullptr) {
      SameNamedTowns towns = same_named_towns(full_names, rest);
      if (towns.municipalities.empty()) return false;
      if (towns.municipalities.size() > 1) {
        out.shared_rows = std::move(towns.rows);
        return true;
      }
      full_name = towns.municipalities.front();
    }
    out.completed = out.address.compare(0, name_end, *full_name) != 0;
    out.address = *full_name + rest;
    return true;
  };
  std::string_view listed;
  if (const RowSpan rows = municipality_rows(out.address, &listed); !rows.empty()) {
    const std::size_t listed_bytes = listed.size();
    // A Tokyo ward's name is the short name of other cities' wards too (北区):
    // the ward it stands for is the one that lists the town, as for any short name.
    if (const std::vector<std::string>* full_names = index_.full_municipality_names(listed)) {
      if (!complete(*full_names, listed_bytes)) out.short_name_unlisted = true;
    }
    if (!out.completed) {
      out.municipality = rows;
      out.municipality_bytes = listed_bytes;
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
  // A row found with and without its "の" comes twice.
  return in_table_order(
      select(candidates.rows, [&](const AddressRow& r) { return r.town_area_no_aza.size() == longest; }));
}

}  // namespace tavoru::engine

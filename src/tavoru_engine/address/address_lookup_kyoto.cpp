// Address → postal code: Kyoto-city addresses, matched from their end against
// the street-description town names of the ward.
#include "tavoru_engine/address/address_lookup.h"
#include "tavoru_engine/text/normalize.h"
#include "tavoru_engine/text/regex.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

AddressLookupResult AddressLookup::refine_kyoto_street(std::string_view address, Result cascade) const {
  static const Regex ward_pattern("^(京都府京都市|京都市).+区");
  Match m;
  if (!ward_pattern.search(address, &m)) return cascade;
  const std::string_view ward_name = m.group(0);
  const std::string town = remove_aza(address.substr(ward_name.size()));
  // Written with or without the prefecture, the same ward.
  const std::string pref_city = ward_name.starts_with("京都市") ? "京都府" + std::string(ward_name) : std::string(ward_name);
  const RowSpan span = index_.rows_with_pref_city(pref_city);
  const RowIds ward(span.begin(), span.end());
  if (auto r = kyoto_town(ward, remove_number_from_kyoto_town(town, true))) return std::move(*r);
  if (auto r = kyoto_town(ward, remove_number_from_kyoto_town(town, false))) return std::move(*r);
  // Nothing of the ward matches: the cascade's code stays, noted with the ward's catch-all rows.
  cascade.notes.push_back({NoteKind::catch_all, select(ward, [](const AddressRow& r) { return r.town_area_no_aza.empty(); })});
  return cascade;
}

std::optional<AddressLookupResult> AddressLookup::kyoto_town(const RowIds& ward, std::string_view town) const {
  const RowIds ending = select(ward, [&](const AddressRow& r) {
    return !r.town_area_no_aza.empty() && town.ends_with(r.town_area_no_aza);
  });
  if (ending.size() > 1) {
    std::size_t longest = 0;
    for (const std::uint32_t id : ending) longest = std::max(longest, utf8::length(index_[id].town_area_no_aza));
    RowIds longest_rows =
        select(ending, [&](const AddressRow& r) { return utf8::length(r.town_area_no_aza) == longest; });
    if (longest_rows.size() == 1) return found(longest_rows.front(), AddressStep::kyoto_street);
    // Two rows of one name are ambiguous even with one code.
    return several(AddressStep::kyoto_street, std::move(longest_rows));
  }
  if (ending.size() == 1) return found(ending.front(), AddressStep::kyoto_street);
  // The town written without its street (松本町165番地): the rows whose name
  // ends with it decide, rather than the ward's catch-all code.
  if (!town.empty()) {
    const RowIds named = select(ward, [&](const AddressRow& r) { return r.town_area_no_aza.ends_with(town); });
    if (!named.empty()) return decide(named, AddressStep::kyoto_street, named);
  }
  return std::nullopt;
}

std::string remove_number_from_kyoto_town(std::string_view town_area, bool leave_chome) {
  static const Regex jyo_first("^\\D*?\\d+条");
  static const Regex chome_any("\\d+丁目");
  static const Regex sujime_any("\\d+筋目");
  static const Regex jyo_chome_kept("^((\\D*?\\d+条)+\\D*?\\d+丁目\\D*?)\\d.*$");
  static const Regex jyo_chome_dropped("^((\\D*?\\d+条)+\\D*?)\\d+丁目\\D*?\\d.*$");
  static const Regex jyo_sujime("^((\\D*?\\d+条)+\\D*?\\d+筋目\\D*?)\\d.*$");
  static const Regex chome_sujime("^(\\D*?\\d+丁目\\D*?\\d+筋目\\D*?)\\d.*$");
  static const Regex jyo_only("^((\\D*?\\d+条)+\\D*?)\\d.*$");
  static const Regex chome_kept("^(\\D*?\\d+丁目\\D*?)\\d.*$");
  static const Regex chome_dropped("^(\\D*?)\\d+丁目\\D*?\\d.*$");
  static const Regex sujime_only("^(\\D*?\\d+筋目\\D*?)\\d.*$");
  static const Regex otherwise("^(\\D+?)\\d.*$");

  const bool jyo = jyo_first.search(town_area);
  const bool chome = chome_any.search(town_area);
  const bool sujime = sujime_any.search(town_area);
  const Regex* pattern = &otherwise;
  if (jyo && chome) {
    pattern = leave_chome ? &jyo_chome_kept : &jyo_chome_dropped;
  } else if (jyo && sujime) {
    pattern = &jyo_sujime;
  } else if (chome && sujime) {
    pattern = &chome_sujime;
  } else if (jyo) {
    pattern = &jyo_only;
  } else if (chome) {
    pattern = leave_chome ? &chome_kept : &chome_dropped;
  } else if (sujime) {
    pattern = &sujime_only;
  }
  Match m;
  if (!pattern->search(town_area, &m)) return std::string(town_area);
  return std::string(m.group(1));
}

}  // namespace tavoru::engine

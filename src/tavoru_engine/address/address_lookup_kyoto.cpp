// Address → postal code: Kyoto-city addresses, matched from their end against
// the street-description town names of the ward: the step for a street of a
// whole ward, and the rule every town step's answer passes.
#include <algorithm>
#include <deque>

#include "tavoru_engine/address/address_lookup.h"
#include "tavoru_engine/address/address_lookup_context.h"
#include "tavoru_engine/text/normalize.h"
#include "tavoru_engine/text/regex.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

std::optional<AddressLookupResult> AddressLookup::by_kyoto_ward_street(Lookup& lookup) const {
  const std::string_view address = lookup.town->text;
  if (!starts_with_kyoto(address) || !utf8::contains(address, "町通")) return std::nullopt;
  const RowIds& rows = candidates(*lookup.town).rows;
  if (rows.empty()) return std::nullopt;
  // 町通 inside a listed town's name (深草町通町) names no street.
  if (std::any_of(rows.begin(), rows.end(),
                  [&](std::uint32_t id) { return utf8::contains(index_[id].town_area_no_aza, "町通"); })) {
    return std::nullopt;
  }
  // A street of the whole ward: its catch-all code, refined by kyoto_street.
  for (const std::uint32_t id : rows) {
    if (index_[id].town_area_no_aza.empty()) return found(id, AddressStep::kyoto_ward_street);
  }
  return not_found(AddressStep::kyoto_ward_street);
}

AddressLookupResult AddressLookup::kyoto_street(const ParsedAddress& parsed, Result town_answer) const {
  const bool kyoto_text = starts_with_kyoto(parsed.text);
  // An address written as Kyoto's gets its catch-all note from the street step alone.
  if (parsed.written_as_kyoto || (parsed.municipality_written_short && kyoto_text)) {
    std::erase_if(town_answer.notes, [](const LookupNote& note) { return note.kind == NoteKind::catch_all; });
  }
  if (town_answer.outcome == Outcome::found && town_answer.code.ends_with("00") && kyoto_text) {
    return refine_kyoto_street(parsed.text, std::move(town_answer));
  }
  return town_answer;
}

AddressLookupResult AddressLookup::refine_kyoto_street(std::string_view address, Result town_answer) const {
  static const Regex ward_pattern("^(京都府京都市|京都市).+区");
  Match m;
  if (!ward_pattern.search(address, &m)) return town_answer;
  const std::string_view ward_name = m.group(0);
  const std::string town = remove_aza(address.substr(ward_name.size()));
  // Written with or without the prefecture, the same ward.
  const std::string pref_city = ward_name.starts_with("京都市") ? "京都府" + std::string(ward_name) : std::string(ward_name);
  const RowSpan span = index_.rows_with_pref_city(pref_city);
  const RowIds ward(span.begin(), span.end());
  if (auto r = kyoto_town(ward, remove_number_from_kyoto_town(town, true))) return std::move(*r);
  if (auto r = kyoto_town(ward, remove_number_from_kyoto_town(town, false))) return std::move(*r);
  // Nothing of the ward matches: the town step's code stays, noted with the ward's catch-all rows.
  town_answer.notes.push_back(
      {NoteKind::catch_all, select(ward, [](const AddressRow& r) { return r.town_area_no_aza.empty(); })});
  return town_answer;
}

std::optional<AddressLookupResult> AddressLookup::kyoto_town(const RowIds& ward, std::string_view town) const {
  const RowIds ending = select(ward, [&](const AddressRow& r) {
    return !r.town_area_no_aza.empty() && town.ends_with(r.town_area_no_aza);
  });
  // A town listed only with its streets, written without them (東橋詰町 beside 橋詰町, 上柳町
  // beside 柳町): its own rows, not the shorter town its name ends with.
  const auto shorter_than_written = [&](std::uint32_t id) { return index_[id].town_area_no_aza.size() < town.size(); };
  if (!ending.empty() && std::all_of(ending.begin(), ending.end(), shorter_than_written)) {
    const RowIds named = select(ward, [&](const AddressRow& r) { return r.town_area_no_aza.ends_with(town); });
    if (!named.empty()) return decide(named, AddressStep::kyoto_street, named);
  }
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

namespace {

// What a Kyoto town area holds that a cut form may need, and whether the chome is kept.
constexpr unsigned kJyo = 1u << 0;     // its first number is a 条's
constexpr unsigned kChome = 1u << 1;   // a numbered 丁目
constexpr unsigned kSujime = 1u << 2;  // a numbered 筋目
constexpr unsigned kLeaveChome = 1u << 3;

// One cut form: the first row whose needs the town area holds and whose
// excludes it does not picks the pattern; group 1 is what is kept, and a text
// the pattern does not match stays whole.
struct KyotoCut {
  unsigned needs;
  unsigned excludes;
  std::string_view pattern;
};

constexpr KyotoCut kKyotoCuts[] = {
    // A通4条下る4丁目B町123 → A通4条下る4丁目B町
    {kJyo | kChome | kLeaveChome, 0, "^((\\D*?\\d+条)+\\D*?\\d+丁目\\D*?)\\d.*$"},
    // A通4条下る4丁目B町123 → A通4条下る
    {kJyo | kChome, kLeaveChome, "^((\\D*?\\d+条)+\\D*?)\\d+丁目\\D*?\\d.*$"},
    // A通2条下る3筋目B町5 → A通2条下る3筋目B町
    {kJyo | kSujime, 0, "^((\\D*?\\d+条)+\\D*?\\d+筋目\\D*?)\\d.*$"},
    // A通1丁目2筋目上る8 → A通1丁目2筋目上る
    {kChome | kSujime, 0, "^(\\D*?\\d+丁目\\D*?\\d+筋目\\D*?)\\d.*$"},
    // A通2条上る3条下るB町5 → A通2条上る3条下るB町
    {kJyo, 0, "^((\\D*?\\d+条)+\\D*?)\\d.*$"},
    // B町4丁目12 → B町4丁目
    {kChome | kLeaveChome, 0, "^(\\D*?\\d+丁目\\D*?)\\d.*$"},
    // B町4丁目12 → B町
    {kChome, kLeaveChome, "^(\\D*?)\\d+丁目\\D*?\\d.*$"},
    // B町3筋目10 → B町3筋目
    {kSujime, 0, "^(\\D*?\\d+筋目\\D*?)\\d.*$"},
    // B町15 → B町
    {0, 0, "^(\\D+?)\\d.*$"},
};

}  // namespace

std::string remove_number_from_kyoto_town(std::string_view town_area, bool leave_chome) {
  static const Regex jyo_first("^\\D*?\\d+条");
  static const Regex chome_any("\\d+丁目");
  static const Regex sujime_any("\\d+筋目");
  static const std::deque<Regex> cuts = [] {
    std::deque<Regex> out;
    for (const KyotoCut& cut : kKyotoCuts) out.emplace_back(cut.pattern);
    return out;
  }();
  const unsigned holds = (jyo_first.search(town_area) ? kJyo : 0u) | (chome_any.search(town_area) ? kChome : 0u) |
                         (sujime_any.search(town_area) ? kSujime : 0u) | (leave_chome ? kLeaveChome : 0u);
  for (std::size_t r = 0; r < std::size(kKyotoCuts); ++r) {
    if ((kKyotoCuts[r].needs & holds) != kKyotoCuts[r].needs || (kKyotoCuts[r].excludes & holds) != 0) continue;
    Match m;
    if (!cuts[r].search(town_area, &m)) break;
    return std::string(m.group(1));
  }
  return std::string(town_area);
}

}  // namespace tavoru::engine

// Address → postal code: the town. The place of the town reading (the address
// without its number part) equal to rows', then the listed towns of the
// municipality that begin the text after its name; and the town readings
// themselves: the text as written, or with 町 toggled at the end of its place.
#include <algorithm>
#include <string>
#include <vector>

#include "tavoru_engine/address/address_lookup.h"
#include "tavoru_engine/address/address_lookup_context.h"
#include "tavoru_engine/text/house_number.h"
#include "tavoru_engine/text/normalize.h"
#include "tavoru_engine/text/number_text.h"
#include "tavoru_engine/text/unicode.h"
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

// Byte offsets into town_area (the written text's end, 字 removed) where the written
// text had 字, 大字 or 小字.
std::vector<std::size_t> aza_marks(std::string_view written, std::string_view town_area) {
  std::vector<std::size_t> marks;
  if (!contains(written, "字")) return marks;
  static constexpr std::string_view kMarkers[] = {"大字", "小字", "字"};
  std::string without;
  std::vector<std::size_t> all;
  for (std::size_t i = 0; i < written.size();) {
    const auto marker = std::find_if(std::begin(kMarkers), std::end(kMarkers),
                                     [&](std::string_view m) { return written.substr(i).starts_with(m); });
    if (marker != std::end(kMarkers)) {
      all.push_back(without.size());
      i += marker->size();
      continue;
    }
    const std::size_t from = i;
    utf8::next(written, i);
    without.append(written.substr(from, i - from));
  }
  if (!without.ends_with(town_area)) return marks;
  const std::size_t start = without.size() - town_area.size();
  for (const std::size_t at : all) {
    if (at >= start) marks.push_back(at - start);
  }
  return marks;
}

// One ideograph between a town and the number part that can begin no rest of an
// address: the name written is another, longer one (奥田833 is no 奥 and its lot).
// Marks a number part, a lot letter or a 町 toggled after the town are not such.
bool one_name_character_follows(std::string_view rest) {
  if (rest.empty()) return false;
  std::size_t i = 0;
  const char32_t c = utf8::next(rest, i);
  return unicode::is_ideograph(c) && i < rest.size() && utf8::is_ascii_digit(rest[i]) && name_begins(rest);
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
  both = in_table_order(std::move(both));
  return decide(both, AddressStep::koaza, both);
}

std::optional<AddressLookupResult> AddressLookup::by_longest_town(Lookup& lookup) const {
  TownReading& reading = *lookup.town;
  const TownRows& towns = town_rows(reading);
  if (towns.town.empty()) return std::nullopt;
  const TownAreaCandidates& c = candidates(reading);
  // 古川区上中目, 前原市東: a listed town that is a merged municipality's stem, its 区 or 市
  // written after it, is the old area's name.
  // Both read only a name after the town; most texts go on with its number.
  const std::string_view first = index_[towns.town.front()].town_area_no_aza;
  if (c.town_area.size() > first.size() && !utf8::is_ascii_digit(c.town_area[first.size()])) {
    // 大信村上新城: a merged municipality's name longer than the town (大) the text begins with.
    // Only a one-character town is so often the beginning of a longer name that this is looked
    // for (as 奥 of 奥田833 below).
    const auto longer_former_name = [&] {
      if (c.municipality.empty() || first.size() > 4 || utf8::length(first) != 1) return false;
      const std::optional<FormerArea> area = former_area_written(index_[c.municipality.front()].pref_city, c.town_area);
      return area && area->name_bytes > first.size();
    };
    if (former_area_follows(towns.town, c.town_area) || longer_former_name()) {
      if (std::optional<Result> former = by_former_area_in_municipality(lookup)) return former;
    }
    if (std::optional<Result> own = town_listed_after(towns.town, c.town_area, c.municipality, reading.text)) return own;
    // 大島町中央宮区46: the row of 大島町 holds the lots written right after it; a name there
    // that none of the towns going on from 大島町 is may be any of them (中央宮区 may be a
    // slip of 中央地区, 中央 a part of it or a slip of 中戸): no one town is read as spelled.
    // After a written 字, a name none of those towns begins like is the town's koaza
    // (手形字葵雫 is 手形; 大島町字中央 may be 中央地区).
    const std::string_view after = std::string_view(c.town_area).substr(first.size());
    const RowIds* going_on = index_.towns_going_on(towns.town.front());
    const auto begins_like_a_town_going_on = [&] {
      std::size_t one = 0;
      utf8::next(after, one);
      return std::any_of(going_on->begin(), going_on->end(), [&](std::uint32_t id) {
        return index_[id].town_area_no_aza.substr(first.size()).starts_with(after.substr(0, one));
      });
    };
    if (going_on != nullptr && name_begins(after) &&
        (!towns.aza_written_at(first.size()) || begins_like_a_town_going_on())) {
      return several(AddressStep::longest_town_area, *going_on);
    }
  }
  Result answer = towns.town.size() > 1 ? within_town_area(towns.town, c.town_area, reading.text)
                                        : found(towns.town.front(), AddressStep::longest_town_area);
  Result chosen = unless_cho_left_out(std::move(answer), towns.town, c.municipality, c.town_area, reading.text,
                                      towns.not_taken);
  // 嬉野町森本町, the listed 嬉野町 or 嬉野森本町 with 町 moved: 嬉野町 is also the merged town
  // whose towns the data lists as 嬉野…, and one of them is written after it.
  if (chosen.outcome == Outcome::several) {
    if (std::optional<Result> former = former_area_decides(lookup, chosen)) return former;
  }
  return chosen;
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
  TownAreaCandidates& from_reader = reading.candidates.emplace(
      TownAreaCandidates{parsed->town_text, {}, {}, {}, contains(parsed->town_text, "の")});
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
  // A town is taken only where the text can go on after it. A written 字 begins a koaza of
  // the listed town it follows: 長町字南町 is 長町, not the longer town 長町南.
  out.aza_marks = aza_marks(reading.text, c.town_area);
  const std::vector<std::size_t>& marks = out.aza_marks;
  const auto listed_town_ends_at = [&](std::size_t at) {
    return std::any_of(out.named.begin(), out.named.end(),
                       [&](std::uint32_t id) { return index_[id].town_area_no_aza.size() == at; });
  };
  const auto crosses_koaza = [&](const AddressRow& r) {
    return std::any_of(marks.begin(), marks.end(), [&](std::size_t at) {
      return at > 0 && at < r.town_area_no_aza.size() && listed_town_ends_at(at);
    });
  };
  // One more character before the number makes another name of a one-character town (奥田833
  // is no 奥); longer towns take one-character koaza written without 字 (赤神壱110,
  // 打木町東367, 大字上原北5).
  const auto followed_by_other_name = [&](const AddressRow& r) {
    const std::string_view name = r.town_area_no_aza;
    // A UTF-8 character takes at most 4 bytes: longer names need no counting.
    if (name.size() > 4 || utf8::length(name) > 1 || !std::string_view(c.town_area).starts_with(name)) return false;
    if (std::find(marks.begin(), marks.end(), name.size()) != marks.end()) return false;
    return one_name_character_follows(std::string_view(c.town_area).substr(name.size()));
  };
  // A town found with the text's の left out (藤木 in 藤の木烏8) gives way where a name follows
  // it and the text as written begins a longer listed town (藤の木台) and goes on otherwise:
  // the writing is no sure 藤木. Before a number (藤の木8) or a written 字 it is.
  const auto no_read_as_other_town = [&](const AddressRow& r) {
    const std::string_view text = c.town_area;
    const std::string_view name = r.town_area_no_aza;
    if (!c.read_without_no || text.starts_with(name)) return false;
    // The written form of the town: its name with the text's の put back (name has none).
    constexpr std::string_view no = "の";
    std::size_t end = 0;
    for (std::size_t matched = 0; matched < name.size();) {
      if (text.substr(end).starts_with(no)) {
        end += no.size();
      } else if (end < text.size() && text[end] == name[matched]) {
        ++end, ++matched;
      } else {
        return false;
      }
    }
    if (ends_name(text, end) || std::find(marks.begin(), marks.end(), end) != marks.end()) return false;
    const std::string_view written = text.substr(0, end);
    return std::any_of(c.municipality.begin(), c.municipality.end(), [&](std::uint32_t id) {
      const std::string_view other = index_[id].town_area_no_aza;
      return other.size() > written.size() && other.starts_with(written) && !text.starts_with(other);
    });
  };
  const auto not_taken = [&](std::uint32_t id) {
    return crosses_koaza(index_[id]) || followed_by_other_name(index_[id]) || no_read_as_other_town(index_[id]);
  };
  // Most texts leave every named row taken: the rows are split only where one is not.
  if (std::any_of(out.named.begin(), out.named.end(), not_taken)) {
    RowIds taken;
    for (const std::uint32_t id : out.named) (not_taken(id) ? out.not_taken : taken).push_back(id);
    out.named = std::move(taken);
  }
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
  if (koaza_after_listed_town(as_written.text, as_written.place)) return false;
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

bool AddressLookup::koaza_after_listed_town(std::string_view address, std::string_view place) const {
  const std::size_t at = place.rfind("字");
  if (at == std::string_view::npos) return false;
  std::string_view before = place.substr(0, at);
  // 大字 and 小字 stand before a town, not after one.
  if (before.ends_with("大") || before.ends_with("小")) return false;
  const std::string key = remove_aza(before);
  const RowSpan span = index_.pref_name_length(address) > 0 ? index_.rows_with_place(key)
                                                            : index_.rows_with_place_without_pref(key);
  return std::any_of(span.begin(), span.end(), [&](std::uint32_t id) { return !index_[id].town_area_no_aza.empty(); });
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
  // A koaza whose numbers the row's remark limits (山田山２４−２): the numbers written
  // decide between it and the town's other rows, in the town steps.
  if (const Remark* remark = index_.remark(row); remark != nullptr && remark->read && starts_with_digit(address, place.size()) &&
      std::any_of(remark->items.begin(), remark->items.end(), [](const RemarkItem& item) {
        return !item.name.empty() && (!item.ranges.empty() || !item.except.empty());
      })) {
    return {};
  }
  // 福光6793: a lot written after a town beside named sub-areas (福光（旭町）…) may be in any of
  // them; a chome (長町5-3-1) is the town's own.
  if (const RowIds* town = index_.sub_area_town(rows.front()); town != nullptr && lot_only(address.substr(place.size()))) {
    return {several(AddressStep::exact_place, *town)};
  }
  return {found(rows.front(), AddressStep::exact_place)};
}

}  // namespace tavoru::engine

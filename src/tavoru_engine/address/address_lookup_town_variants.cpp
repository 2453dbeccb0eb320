// Address → postal code: a listed town written differently (髙 for 高, 9番丁 for
// 九番丁, 木之本石道 for 木之本町石道, 坂町 for 四谷坂町), tried before the
// municipality's catch-all row answers for a town the data does not list.
#include <algorithm>

#include "tavoru_engine/address/address_lookup.h"
#include "tavoru_engine/address/address_lookup_context.h"
#include "tavoru_engine/text/house_number.h"
#include "tavoru_engine/text/kana_reading.h"
#include "tavoru_engine/text/normalize.h"
#include "tavoru_engine/text/unicode.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

namespace {

std::string without_cho(std::string text) {
  utf8::replace_all(text, "町", "");
  return text;
}

// Whether a lot letter and its number stand at text[at] (ヌ10 of 串ヌ10).
bool lot_letter_at(std::string_view text, std::size_t at) { return lot_letter_bytes(text, at) > 0; }

// Whether a number at text[at] goes on with another name (山部東24宮, a slip of 山部東24線: 宮
// is no part of an address's number): 町 left out before it reads no number.
bool number_then_name(std::string_view text, std::size_t at) {
  std::size_t i = at;
  while (i < text.size() && utf8::is_ascii_digit(text[i])) ++i;
  return i > at && name_begins(text.substr(i));
}

// How many 町 of name the written text leaves out, when it is name with only 町 left out
// (角館川原 for 角館町川原: 1); npos when it is not (a 町 added or moved).
std::size_t cho_left_out_count(std::string_view written, std::string_view name) {
  static constexpr std::string_view kCho = "町";
  std::size_t count = 0;
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < name.size()) {
    std::size_t next_i = i;
    std::size_t next_j = j;
    const char32_t n = utf8::next(name, next_i);
    if (j < written.size() && utf8::next(written, next_j) == n) {
      i = next_i, j = next_j;
    } else if (name.substr(i).starts_with(kCho)) {
      i += kCho.size(), ++count;
    } else {
      return std::string_view::npos;
    }
  }
  return j == written.size() ? count : std::string_view::npos;
}

// Whether written is name with the 丁 that ends it written 町: both are read ちょう, and lists
// write 七番町 for 和歌山市's 七番丁 (name is a row of TownWritings::tei_and_grid_rows).
bool cho_for_tei(std::string_view written, std::string_view name) {
  static constexpr std::string_view kCho = "町";
  static constexpr std::string_view kTei = "丁";
  static_assert(kCho.size() == kTei.size());
  if (written.size() != name.size() || !written.ends_with(kCho) || !name.ends_with(kTei)) return false;
  return written.substr(0, written.size() - kCho.size()) == name.substr(0, name.size() - kTei.size());
}

// Whether written is name with the 条 between a number and a direction left out (南1西 for
// 南1条西): Hokkaido's grid towns are written so, 札幌市中央区南1西5 for 南一条西5丁目.
bool jo_left_out(std::string_view written, std::string_view name) {
  static constexpr std::string_view kJo = "条";
  if (name.size() != written.size() + kJo.size()) return false;
  const std::size_t at = grid_jo_at(name);
  return at != std::string_view::npos && written.substr(0, at) == name.substr(0, at) &&
         written.substr(at) == name.substr(at + kJo.size());
}

// The offsets of town_text, address's town written with its 字 taken away (remove_aza), where
// a 字 stood in address: both end alike, so they are walked from the end.
std::vector<std::size_t> aza_offsets(std::string_view town_text, std::string_view address) {
  std::vector<std::size_t> offsets;
  if (!utf8::contains(address, "字")) return offsets;
  std::size_t r = address.size();
  std::size_t t = town_text.size();
  while (t > 0 && r > 0) {
    std::size_t r_before = r;
    std::size_t t_before = t;
    const char32_t written = utf8::previous(address, r_before);
    if (written == utf8::previous(town_text, t_before)) {
      r = r_before, t = t_before;
    } else if (written == U'字' || written == U'大' || written == U'小') {
      if (offsets.empty() || offsets.back() != t) offsets.push_back(t);
      r = r_before;
    } else {
      break;
    }
  }
  return offsets;
}

// Whether a 字 stood at one of aza (aza_offsets) right after town_text[0, at), or after a
// number in kanji there (上大沢四字甲: the number before its 字).
bool before_aza(std::string_view town_text, std::size_t at, const std::vector<std::size_t>& aza) {
  return std::any_of(aza.begin(), aza.end(), [&](std::size_t offset) {
    if (offset < at) return false;
    const std::string between = fold_town_writing(town_text.substr(at, offset - at));
    return std::all_of(between.begin(), between.end(), [](char c) { return utf8::is_ascii_digit(c); });
  });
}

// The written text's prefixes, folded, the byte where each ends, whether each form
// has the two characters a name takes at least, and what follows the prefix (read
// once here: the rows of a municipality are compared with every prefix).
struct WrittenPrefix {
  std::size_t end;
  std::string folded;
  std::string folded_without_cho;
  bool long_enough = false;
  bool long_enough_without_cho = false;
  bool before_lot_letter = false;  // a lot letter and its number follow
  bool ends_name = false;          // a name may end here (ends_name)
  bool before_aza = false;         // a 字 follows, or a number and its 字 (before_aza)
};

// Whether text is all kana that a town of municipality is read as (しおつ: 四方津, read シオツ).
bool town_read_as(const AddressIndex& index, RowSpan municipality, std::string_view text) {
  std::u32string form;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t cp = utf8::next(text, i);
    if (!is_kana(cp)) return false;
    form.push_back(reading_character(cp));
  }
  std::u32string reading;
  return std::any_of(municipality.begin(), municipality.end(), [&](std::uint32_t id) {
    index.put_reading(index[id], reading);
    return reading == form;
  });
}

}  // namespace

std::optional<AddressLookupResult> AddressLookup::town_written_differently(RowSpan municipality,
                                                                           std::string_view town_text,
                                                                           std::string_view address,
                                                                           std::size_t verbatim,
                                                                           const RowIds& not_taken) const {
  std::size_t longest = 0;
  // A name with its last character or its 条 written otherwise is closer than a name's end written
  // alone (中町 is 中丁, not 新中町).
  RowIds rows = verbatim == 0 ? towns_written_rarely(municipality, town_text, longest, not_taken) : RowIds{};
  if (rows.empty()) rows = closest_writings(municipality, town_text, address, verbatim, longest, not_taken);
  if (rows.empty()) return std::nullopt;
  const std::string_view town = index_[rows.front()].town_area_no_aza;
  const bool one_town =
      std::all_of(rows.begin(), rows.end(), [&](std::uint32_t id) { return index_[id].town_area_no_aza == town; });
  // Several listed towns fit the writing: the address does not decide.
  if (!one_town) return decide(rows, AddressStep::town_written_differently, rows);
  if (rows.size() == 1) return found(rows.front(), AddressStep::town_written_differently);
  return within_town_area(rows, std::string(town) + std::string(town_text.substr(longest)), address);
}

RowIds AddressLookup::closest_writings(RowSpan municipality, std::string_view town_text, std::string_view address,
                                       std::size_t verbatim, std::size_t& taken, const RowIds& not_taken) const {
  std::vector<WrittenPrefix> prefixes;
  const std::vector<std::size_t> aza = aza_offsets(town_text, address);
  for (std::size_t i = 0; i < town_text.size();) {
    utf8::next(town_text, i);
    if (i <= verbatim) continue;
    std::string folded = fold_town_writing(town_text.substr(0, i));
    std::string folded_without_cho = without_cho(folded);
    const bool long_enough = utf8::length(folded) >= 2;
    const bool long_enough_without_cho = utf8::length(folded_without_cho) >= 2;
    prefixes.push_back({i, std::move(folded), std::move(folded_without_cho), long_enough, long_enough_without_cho,
                        lot_letter_at(town_text, i), ends_name(town_text, i), before_aza(town_text, i, aza)});
  }
  // How many bytes of the written text each row's town name takes: the whole
  // name written with its variants, or with 町 left out or added before a
  // number; else the name's end written alone before a number (坂町 for
  // 四谷坂町). Two characters at least, so that a lone 本 is no 本町.
  // Kyoto's street forms end with the town's name: the Kyoto step reads those.
  // After a town written as listed, only variant characters lead further: 阿弥陀魚橋 stays 阿弥陀.
  const bool name_end_alone = !starts_with_kyoto(address) && verbatim == 0;
  struct Fit {
    std::uint32_t id;
    std::size_t taken;
    std::size_t cho_left_out;  // 町 of the name the text leaves out; npos when a 町 is added or moved
  };
  std::vector<Fit> whole;
  std::vector<Fit> ending;
  for (const std::uint32_t id : municipality) {
    const AddressRow& row = index_[id];
    if (row.town_area_no_aza.empty() || row.town_area_no_aza == "*") continue;
    if (std::find(not_taken.begin(), not_taken.end(), id) != not_taken.end()) continue;
    const std::string_view folded = row.town_area_folded;
    const std::string_view folded_without_cho = row.town_area_folded_without_cho;
    for (auto p = prefixes.rbegin(); p != prefixes.rend(); ++p) {
      // One character with 町 left out is a name only before a lot letter (串ヌ10 for 串町ヌ10);
      // 町 is left out before a 字 as before a number (上大沢字甲 for 上大沢町字甲), and before
      // the row's own koaza (大泉西井出8240-1清泉寮 for 大泉町西井出8240-1, koaza 清泉寮).
      const bool cho_left_out = verbatim == 0 &&
                                (p->long_enough_without_cho || p->before_lot_letter) &&
                                p->folded_without_cho == folded_without_cho &&
                                (p->ends_name || p->before_aza ||
                                 (!row.koaza_no_aza.empty() && town_text.substr(p->end).starts_with(row.koaza_no_aza)));
      if (p->folded == folded || cho_left_out) {
        whole.push_back({id, p->end, cho_left_out_count(p->folded, folded)});
        break;
      }
      if (name_end_alone && p->long_enough && folded.ends_with(p->folded) && p->ends_name) {
        ending.push_back({id, p->end, std::string_view::npos});
        break;
      }
    }
  }
  // 町 left out before a number that goes on as another name reads no number (山部東24宮 is a
  // slip of 山部東24線, not 山部東町 24 with 宮 unread): the spelling step reads it.
  std::erase_if(whole, [&](const Fit& fit) {
    return fit.cho_left_out != 0 && fit.cho_left_out != std::string_view::npos && number_then_name(town_text, fit.taken);
  });
  // Kana that are a town's reading are that town, not a name's end (上野原市しおつ is 四方津,
  // read シオツ, not コモアしおつ; メム is the end of 深川町メム): the spelling step reads them.
  if (whole.empty() && !ending.empty()) {
    std::erase_if(ending, [&](const Fit& fit) {
      return town_read_as(index_, municipality, town_text.substr(0, fit.taken));
    });
  }
  const auto& fits = whole.empty() ? ending : whole;
  if (fits.empty()) return {};
  std::size_t longest = 0;
  for (const Fit& fit : fits) longest = std::max(longest, fit.taken);
  // Of the names that take as much, the closest writing: variants alone (冨田 is 富田, not
  // 富田町), then the fewest 町 left out (角館川原 is 角館町川原, not 角館町川原町; 角館川原町 is
  // 角館町川原町), then a 町 added or moved.
  std::size_t closest = std::string_view::npos;
  for (const Fit& fit : fits) {
    if (fit.taken == longest) closest = std::min(closest, fit.cho_left_out);
  }
  RowIds rows;
  for (const Fit& fit : fits) {
    if (fit.taken == longest && fit.cho_left_out == closest) rows.push_back(fit.id);
  }
  taken = longest;
  return rows;
}

RowIds AddressLookup::towns_written_rarely(RowSpan municipality, std::string_view town_text, std::size_t& taken,
                                           const RowIds& not_taken) const {
  const TownWritings* writings = index_.town_writings(municipality);
  if (writings == nullptr || writings->tei_and_grid_rows.empty()) return {};
  RowIds rows;
  for (std::size_t i = 0; i < town_text.size();) {
    const char32_t last = utf8::next(town_text, i);
    // Only a name ending in 町 or a direction is one of those writings.
    if (std::u32string_view(U"町東西南北").find(last) == std::u32string_view::npos || !ends_name(town_text, i)) {
      continue;
    }
    const std::string written = fold_town_writing(town_text.substr(0, i));
    for (const std::uint32_t id : writings->tei_and_grid_rows) {
      const std::string_view folded = index_[id].town_area_folded;
      if ((!cho_for_tei(written, folded) && !jo_left_out(written, folded)) ||
          std::find(not_taken.begin(), not_taken.end(), id) != not_taken.end()) {
        continue;
      }
      // The longest written name decides.
      if (i > taken) rows.clear(), taken = i;
      rows.push_back(id);
    }
  }
  return rows;
}

AddressLookupResult AddressLookup::unless_cho_left_out(Result chosen, const RowIds& town, RowSpan municipality,
                                                       std::string_view town_text, std::string_view address,
                                                       const RowIds& not_taken) const {
  const std::size_t listed = index_[town.front()].town_area_no_aza.size();
  // Only a name going on after the listed town can be a longer town's.
  if (chosen.outcome == Outcome::not_found || !town_text.starts_with(index_[town.front()].town_area_no_aza) ||
      ends_name(town_text, listed)) {
    return chosen;
  }
  std::size_t taken = 0;
  const RowIds longer = closest_writings(municipality, town_text, address, 0, taken, not_taken);
  // The longer name must end where the number does: a koaza that spells further is the listed town's.
  if (longer.empty() || taken <= listed || !ends_name(town_text, taken)) return chosen;
  RowIds either = longer;
  if (chosen.outcome == Outcome::found) {
    for (const std::uint32_t id : town) {
      if (index_[id].zipcode == chosen.code) either.push_back(id);
    }
  } else {
    for (const LookupNote& note : chosen.notes) either.insert(either.end(), note.rows.begin(), note.rows.end());
  }
  either = in_table_order(std::move(either));
  return decide(either, AddressStep::town_written_differently, either);
}

bool AddressLookup::begins_with_numbered_name(std::string_view text) {
  // Digits, then 番町 or 番丁. Tried on every address: plain code, no regex.
  std::size_t i = 0;
  std::size_t after_digits = 0;
  while (i < text.size() && unicode::is_decimal_digit(utf8::next(text, i))) after_digits = i;
  if (after_digits == 0) return false;
  const std::string_view rest = text.substr(after_digits);
  return rest.starts_with("番町") || rest.starts_with("番丁");
}

std::optional<AddressLookupResult> AddressLookup::by_longer_town_with_variants(Lookup& lookup) const {
  TownReading& reading = *lookup.town;
  const TownRows& towns = town_rows(reading);
  if (towns.town.empty()) return std::nullopt;
  const TownAreaCandidates& c = candidates(reading);
  const std::string_view town_text = c.town_area;
  const std::string_view listed = index_[towns.town.front()].town_area_no_aza;
  if (!town_text.starts_with(listed)) return std::nullopt;
  // Digits for a numeral of a longer town's name: 四方1番町 after 四方.
  if (begins_with_numbered_name(town_text.substr(listed.size()))) {
    return town_written_differently(c.municipality, town_text, reading.text, listed.size());
  }
  // The name goes on after the listed town and holds a variant character, either form:
  // 門前町舘分 is 門前町館分, not 門前町舘; 室生向淵 is 室生向渕, not 室生. Most names hold none.
  // A name written after 字 is the listed town's koaza (手形字葵雫 is no 手形からみでん).
  if (towns.aza_written_at(listed.size())) return std::nullopt;
  std::size_t name_end = listed.size();
  while (name_end < town_text.size() && !ends_name(town_text, name_end)) utf8::next(town_text, name_end);
  if (name_end == listed.size()) return std::nullopt;
  // 三津埠頭 or 三津ふとう after the listed 三津: the longer 三津ふ頭 spelled otherwise. Kana
  // after the listed town are read so whatever variant the name holds (富士見ちょう).
  const bool variant = has_town_variant(town_text.substr(0, name_end));
  if (!variant || holds_kana(town_text.substr(listed.size(), name_end - listed.size()))) {
    std::optional<Result> spelled = longer_town_by_spelling(c.municipality, listed, town_text, name_end, reading.text);
    if (spelled || !variant) return spelled;
  }
  return town_written_differently(c.municipality, town_text, reading.text, listed.size());
}

std::optional<AddressLookupResult> AddressLookup::by_town_written_differently(Lookup& lookup) const {
  TownReading& reading = *lookup.town;
  const TownAreaCandidates& c = candidates(reading);
  // Only where no listed town begins the text: the longest town decides where one does.
  const TownRows& towns = town_rows(reading);
  if (c.rows.empty() || !towns.named.empty()) return std::nullopt;
  std::optional<Result> r = town_written_differently(c.municipality, c.town_area, reading.text, 0, towns.not_taken);
  // 志津川町大森町: 志津川大森 or 志津川大森町 with 町 moved, or the merged 志津川町's 大森町.
  if (r && r->outcome == Outcome::several) {
    if (std::optional<Result> former = former_area_decides(lookup, *r)) return former;
  }
  return r;
}

}  // namespace tavoru::engine

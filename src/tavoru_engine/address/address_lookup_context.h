#pragma once
// One lookup of a parsed address, as the steps of AddressLookup see it: the
// parse, and what the steps read from it, each read once when a step first
// needs it and then shared by the steps after it. Private to the lookup's files.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "tavoru_engine/address/address_lookup.h"
#include "tavoru_engine/text/house_number.h"
#include "tavoru_engine/text/unicode.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

// Whether a town name read from the written text may end at text[at]: before a number, a
// dash, a lot letter and its number (串ヌ10 for 串町ヌ10) or the end.
// Read for every character of a name: inline, digits tried first.
inline bool ends_name(std::string_view text, std::size_t at) {
  if (at == text.size() || text[at] == '-') return true;
  std::size_t next = at;
  return unicode::is_decimal_digit(utf8::next(text, next)) || lot_letter_bytes(text, at) > 0;
}

// Whether rest begins with another name (a kana or kanji) rather than with what a town's own
// address goes on with: its number part, a lot letter, 字, or 町/村/条/線/通/区/組 after it.
inline bool name_begins(std::string_view rest) {
  static constexpr std::u32string_view kMarks = U"字町村丁番号地条線通区組第目〇一二三四五六七八九十百千";
  if (rest.empty()) return false;
  std::size_t i = 0;
  const char32_t c = utf8::next(rest, i);
  return unicode::is_kana_or_ideograph(c) && !is_lot_letter(c) && kMarks.find(c) == std::u32string_view::npos;
}

// The listed towns among a town reading's candidates.
struct AddressLookup::TownRows {
  RowIds named;  // rows with a town area, neither a catch-all row nor "*"
  // The rows of the town the text reads as: the longest, unless a shorter town and one of
  // its koaza spell more of the text (生野屋 and its 西村, not 生野屋西, in 生野屋西村字柊).
  RowIds town;
  // Shorter towns whose koaza spells just as much as town does (脇町 and its 上ノ原 beside
  // 脇町上ノ原): the text reads as either.
  RowIds with_koaza;
  // Listed towns the text begins with but goes on from as another name (奥 in 奥田833,
  // 長町南 across the 字 of 長町字南町): neither taken nor read as written differently.
  RowIds not_taken;
  // Byte offsets into the town text where the text had 字, 大字 or 小字.
  std::vector<std::size_t> aza_marks;

  bool aza_written_at(std::size_t at) const {
    return std::find(aza_marks.begin(), aza_marks.end(), at) != aza_marks.end();
  }
};

// What the town steps read: the text and its place, as written or with 町
// toggled at the end of the place.
struct AddressLookup::TownReading {
  std::string_view text;
  std::string_view place;  // text cut before its number part
  // Digits written for a name's numeral follow the place (四方1番町 for 四方一番町):
  // they are no house number, so the place alone is no row's.
  bool numbered_name_follows = false;
  // The reader's town candidates of text, when it read them; else, for the text as
  // written, the parse whose listed_municipality text begins with.
  const ParsedAddress* read_towns = nullptr;
  const ParsedAddress* read_municipality = nullptr;
  std::optional<PlaceMatch> place_match;
  std::optional<TownAreaCandidates> candidates;
  std::optional<TownRows> towns;
};

// rows in table order, each once: a row found both with and without the text's の, or by two
// readings, comes twice.
inline RowIds in_table_order(RowIds rows) {
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

// Whether the rows share one postal code: one answer, however many rows.
inline bool one_code(const AddressIndex& index, const RowIds& rows) {
  return std::all_of(rows.begin(), rows.end(),
                     [&](std::uint32_t id) { return index[id].zipcode == index[rows.front()].zipcode; });
}

// Whether a number part (numerals as digits) writes a lot and no chome: 6793, 47番地, 28番,
// 10-106-1, not 5丁目3番1 or 5-3-1.
bool lot_only(std::string_view number_part);

struct AddressLookup::Lookup {
  // other_names, whether the steps may read a municipality named otherwise than the
  // records do: not inside such a step's own lookups.
  Lookup(const ParsedAddress& address, bool other_names_read)
      : parsed(address), other_names(other_names_read) {
    as_written.text = address.text;
    as_written.place = address.place;
    as_written.numbered_name_follows = begins_with_numbered_name(as_written.text.substr(address.place.size()));
    if (address.towns_read) as_written.read_towns = &address;
    if (!address.listed_municipality.empty()) as_written.read_municipality = &address;
  }
  Lookup(const Lookup&) = delete;
  Lookup& operator=(const Lookup&) = delete;

  const ParsedAddress& parsed;
  const bool other_names;
  TownReading as_written;
  // The text with 町 added to, or taken from, the end of its place; read once the place
  // as written lists no rows.
  std::string cho_toggled_text;
  std::string cho_toggled_place;
  std::optional<TownReading> cho_toggled;
  // The reading the town steps read now: as written, then with 町 toggled where the
  // text as written is no listed town written differently (cho_toggled_listed).
  TownReading* town = &as_written;
};

}  // namespace tavoru::engine

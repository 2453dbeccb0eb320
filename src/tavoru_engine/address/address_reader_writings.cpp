// Address → postal code, reading: a town written otherwise than the data lists
// it, in a way only the municipality's own towns can tell, put as listed before
// any step reads the text. Each writing is read so only where it cannot be a
// listed town as written.
#include <algorithm>
#include <span>

#include "tavoru_engine/address/address_lookup.h"
#include "tavoru_engine/text/normalize.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

namespace {

// The bytes of the longest named town of rows that begins text; 0 when none does.
std::size_t longest_listed_town(const AddressIndex& index, RowSpan rows, std::string_view text) {
  RowIds candidates;
  index.add_rows_that_may_hold_town(rows, text, candidates);
  std::size_t longest = 0;
  for (const std::uint32_t id : candidates) {
    const std::string_view town = index[id].town_area_no_aza;
    if (town != "*") longest = std::max(longest, town.size());
  }
  return longest;
}

// Whether text begins with name; its last two bytes (those of 市, 区, 町 or 村 in a
// municipality's name) are compared first, as most texts differ there.
bool begins_with(std::string_view text, std::string_view name) {
  const std::size_t n = name.size();
  return n >= 2 && n <= text.size() && text[n - 1] == name[n - 1] && text[n - 2] == name[n - 2] &&
         text.starts_with(name);
}

// The bytes of a municipality name written again at the start of rest (佐賀市 of
// 佐賀市城内 after 佐賀市), with or without its prefecture or county; 0 when none is,
// or when rest is a listed town whose name begins with it (養父市場 after 養父市).
std::size_t repeated_municipality(const AddressIndex& index, RowSpan rows, const TownWritings& writings,
                                  std::string_view rest) {
  const AddressRow& first = index[rows.front()];
  std::size_t repeat = 0;
  for (const std::string_view name : {first.pref_city, first.city, writings.city_without_county}) {
    if (begins_with(rest, name)) {
      repeat = name.size();
      break;
    }
  }
  if (repeat == 0) return 0;
  const std::string_view repeated = rest.substr(0, repeat);
  for (const std::uint32_t id : rows) {
    const std::string_view town = index[id].town_area_no_aza;
    if (town.starts_with(repeated) && rest.starts_with(town)) return 0;
  }
  return repeat;
}

// Where a town's sub-area written in brackets as the data writes it begins and
// ends (明智町(市場町)123: the brackets around 市場町) in rest; false when rest holds
// none. The name before the brackets must be a listed town, and a row of it must
// have a koaza the bracketed text begins with.
bool bracketed_koaza(const AddressIndex& index, RowSpan rows, std::string_view rest, std::size_t& open,
                     std::size_t& close) {
  // The text is normalised: its brackets are ASCII.
  open = rest.find('(');
  if (open == std::string_view::npos || open == 0) return false;
  close = rest.find(')', open);
  if (close == std::string_view::npos) return false;
  const std::string town = remove_aza(rest.substr(0, open));
  const std::string inside = remove_aza(rest.substr(open + 1, close - open - 1));
  for (const std::uint32_t id : rows) {
    const AddressRow& row = index[id];
    if (row.town_area_no_aza == town && !row.koaza_no_aza.empty() && inside.starts_with(row.koaza_no_aza)) {
      ++close;
      return true;
    }
  }
  return false;
}

constexpr std::string_view kSides[] = {"南", "北", "東", "西"};

// Where rest is a town split into sides written with its side after the chome
// (南郷通5丁目南3-1): the bytes of the town and of the chome, and the side's; false
// when it is none. The side then goes before the chome, as the data lists it.
bool side_after_chome(const AddressIndex& index, RowSpan rows, std::string_view rest, std::size_t& town_end,
                      std::size_t& chome_end, std::size_t& side_bytes) {
  static constexpr std::string_view kChome = "丁目";
  const std::size_t chome = rest.find(kChome);
  if (chome == std::string_view::npos) return false;
  chome_end = chome + kChome.size();
  // A side after 丁目, then a number or the end (南郷通5丁目南): a name going on (南郷ビル) is no side.
  const std::string_view after_chome = rest.substr(chome_end);
  side_bytes = std::string_view("南").size();
  const bool side_follows = std::any_of(std::begin(kSides), std::end(kSides), [&](std::string_view side) {
    return after_chome.starts_with(side) &&
           (after_chome.size() == side_bytes || utf8::is_ascii_digit(after_chome[side_bytes]));
  });
  if (!side_follows) return false;
  for (const std::uint32_t id : rows) {
    const AddressRow& row = index[id];
    const std::string_view town = row.town_area_no_aza;
    if (town.empty() || town == "*" || !rest.starts_with(town) || town.size() >= chome) continue;
    // Digits alone between the town and 丁目, then the side and a number.
    const std::string_view digits = rest.substr(town.size(), chome - town.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return utf8::is_ascii_digit(c); })) continue;
    if (row.koaza_no_aza.size() != side_bytes || !after_chome.starts_with(row.koaza_no_aza)) continue;
    town_end = town.size();
    return true;
  }
  return false;
}

// The digits at text[i], as a number; i moves past them. Three digits at most.
std::optional<std::uint32_t> small_number(std::string_view text, std::size_t& i) {
  const std::size_t start = i;
  std::uint32_t n = 0;
  for (; i < text.size() && utf8::is_ascii_digit(text[i]) && i - start < 3; ++i) {
    n = n * 10 + static_cast<std::uint32_t>(text[i] - '0');
  }
  if (i == start || (i < text.size() && utf8::is_ascii_digit(text[i]))) return std::nullopt;
  return n;
}

// How many numbers joined by dashes begin text (2-3-5-10: 4).
std::size_t block_numbers(std::string_view text) {
  std::size_t count = 0;
  std::size_t i = 0;
  while (i < text.size() && utf8::is_ascii_digit(text[i])) {
    while (i < text.size() && utf8::is_ascii_digit(text[i])) ++i;
    ++count;
    if (i + 1 < text.size() && text[i] == '-' && utf8::is_ascii_digit(text[i + 1])) ++i;
    else break;
  }
  return count;
}

// The entries of sorted (by key) whose key begins with first, the first character of a text.
template <typename Entry, typename Key>
std::span<const Entry> beginning_with(const std::vector<Entry>& sorted, Key key, std::string_view first) {
  const auto begin = std::lower_bound(sorted.begin(), sorted.end(), first,
                                      [&](const Entry& e, std::string_view f) { return std::string_view(e.*key) < f; });
  auto end = begin;
  while (end != sorted.end() && std::string_view((*end).*key).starts_with(first)) ++end;
  return {begin, end};
}

}  // namespace

void AddressLookup::put_as_listed(std::string& text, RowSpan rows, std::size_t at) const {
  if (rows.empty()) {
    std::string_view name;
    rows = municipality_rows(text, &name);
    if (rows.empty()) return;
    at = name.size();
  }
  const TownWritings* writings = index_.town_writings(rows);
  if (writings == nullptr) return;
  if (const std::size_t repeat = repeated_municipality(index_, rows, *writings, std::string_view(text).substr(at))) {
    text.erase(at, repeat);
  }
  std::size_t open = 0;
  std::size_t close = 0;
  if (bracketed_koaza(index_, rows, std::string_view(text).substr(at), open, close)) {
    // The text inside the brackets goes on the name as an unbracketed koaza would.
    text.erase(at + close - 1, 1);
    text.erase(at + open, 1);
  }
  std::size_t town_end = 0;
  std::size_t chome_end = 0;
  std::size_t side_bytes = 0;
  if (writings->has_side_koaza &&
      side_after_chome(index_, rows, std::string_view(text).substr(at), town_end, chome_end, side_bytes)) {
    const std::string side = text.substr(at + chome_end, side_bytes);
    text.erase(at + chome_end, side_bytes);
    text.insert(at + town_end, side);
  }
  const std::string_view rest = std::string_view(text).substr(at);
  // A municipality without writings: its texts are not read for one.
  if (rest.empty() || writings->first_characters == 0) return;
  std::size_t first_end = 0;
  if (!writings->may_begin(utf8::next(rest, first_end))) return;
  const std::string_view first = rest.substr(0, first_end);
  // Most texts begin with no writing: the listed towns are read only where one does.
  std::optional<std::size_t> listed_bytes;
  const auto listed = [&] {
    if (!listed_bytes) listed_bytes = longest_listed_town(index_, rows, rest);
    return *listed_bytes;
  };
  // Of the writings that begin the text, the longest, where it stands for one town.
  const TownWritings::Short* short_form = nullptr;
  std::size_t fits = 0;
  const auto shorts = beginning_with(writings->shortened, &TownWritings::Short::written, first);
  for (const TownWritings::Short& s : shorts) {
    if (!rest.starts_with(s.written) || s.written.size() <= listed()) continue;
    if (short_form == nullptr || s.written.size() > short_form->written.size()) {
      short_form = &s;
      fits = 1;
    } else if (s.written.size() == short_form->written.size()) {
      ++fits;
    }
  }
  if (fits == 1) {
    text.replace(at, short_form->written.size(), short_form->listed);
    return;
  }
  // 平岡2-3-5-10 for 平岡二条3丁目5-10: the base, then the 条 number and a dash; where the
  // base is a listed town, four numbers (its rows take three at most).
  for (const TownWritings::Jyo& jyo : beginning_with(writings->jyo_towns, &TownWritings::Jyo::base, first)) {
    if (!rest.starts_with(jyo.base)) continue;
    std::size_t i = jyo.base.size();
    const std::optional<std::uint32_t> number = small_number(rest, i);
    if (!number || *number != jyo.number || i + 1 >= rest.size() || rest[i] != '-' ||
        !utf8::is_ascii_digit(rest[i + 1]) || jyo.base.size() < listed()) {
      continue;
    }
    if (jyo.base_listed && block_numbers(rest.substr(jyo.base.size())) != 4) continue;
    text.replace(at, i + 1, jyo.listed);
    return;
  }
  // 種市16-12 and 種市第16地割12 for the town 種市第15地割～第21地割: the base, then a 地割
  // of the town's, with or without 第 and 地割; the numbers after it are its lot.
  static constexpr std::string_view kDai = "第";
  static constexpr std::string_view kChiwari = "地割";
  for (const TownWritings::Chiwari& c : beginning_with(writings->chiwari_towns, &TownWritings::Chiwari::base, first)) {
    if (!rest.starts_with(c.base) || c.base.size() < listed()) continue;
    std::size_t i = c.base.size();
    if (rest.substr(i).starts_with(kDai)) i += kDai.size();
    const std::optional<std::uint32_t> number = small_number(rest, i);
    if (!number || *number < c.first || *number > c.last) continue;
    if (rest.substr(i).starts_with(kChiwari)) {
      i += kChiwari.size();
    } else if (i + 1 < rest.size() && rest[i] == '-' && utf8::is_ascii_digit(rest[i + 1])) {
      ++i;
    } else if (i != rest.size()) {
      continue;
    }
    text.replace(at, i, c.listed);
    return;
  }
}

}  // namespace tavoru::engine

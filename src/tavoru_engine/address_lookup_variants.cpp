// Address → postal code: a listed town written differently (髙 for 高, 9番丁 for
// 九番丁, 木之本石道 for 木之本町石道, 坂町 for 四谷坂町), tried before the
// municipality's catch-all row answers for a town the data does not list.
#include <algorithm>

#include "tavoru_engine/address_lookup.h"
#include "tavoru_engine/normalize.h"
#include "tavoru_engine/unicode.h"
#include "tavoru_engine/utf8.h"

namespace tavoru::engine {

namespace {

std::string without_cho(std::string text) {
  utf8::replace_all(text, "町", "");
  return text;
}

// A town name read from the written text ends before a number, a dash or the end.
bool ends_name(std::string_view text, std::size_t at) {
  if (at == text.size() || text[at] == '-') return true;
  return unicode::is_decimal_digit(utf8::next(text, at));
}

// The written text's prefixes, folded, and the byte where each ends.
struct WrittenPrefix {
  std::size_t end;
  std::string folded;
  std::string folded_without_cho;
};

}  // namespace

std::optional<AddressLookupResult> AddressLookup::town_written_differently(RowSpan municipality,
                                                                           std::string_view town_text,
                                                                           std::string_view address) const {
  std::vector<WrittenPrefix> prefixes;
  for (std::size_t i = 0; i < town_text.size();) {
    utf8::next(town_text, i);
    std::string folded = fold_town_writing(town_text.substr(0, i));
    std::string folded_without_cho = without_cho(folded);
    prefixes.push_back({i, std::move(folded), std::move(folded_without_cho)});
  }
  // How many bytes of the written text each row's town name takes: the whole
  // name written with its variants, or with 町 left out or added before a
  // number; else the name's end written alone before a number (坂町 for
  // 四谷坂町). Two characters at least, so that a lone 本 is no 本町.
  // Kyoto's street forms end with the town's name: the Kyoto step reads those.
  const bool name_end_alone = !starts_with_kyoto(address);
  std::vector<std::pair<std::uint32_t, std::size_t>> whole;
  std::vector<std::pair<std::uint32_t, std::size_t>> ending;
  for (const std::uint32_t id : municipality) {
    const std::string_view name = index_[id].town_area_no_aza;
    if (name.empty() || name == "*") continue;
    const std::string folded = fold_town_writing(name);
    const std::string folded_without_cho = without_cho(folded);
    for (auto p = prefixes.rbegin(); p != prefixes.rend(); ++p) {
      const bool cho_left_out = utf8::length(p->folded_without_cho) >= 2 &&
                                p->folded_without_cho == folded_without_cho && ends_name(town_text, p->end);
      if (p->folded == folded || cho_left_out) {
        whole.emplace_back(id, p->end);
        break;
      }
      if (name_end_alone && utf8::length(p->folded) >= 2 && folded.ends_with(p->folded) &&
          ends_name(town_text, p->end)) {
        ending.emplace_back(id, p->end);
        break;
      }
    }
  }
  const auto& fits = whole.empty() ? ending : whole;
  if (fits.empty()) return std::nullopt;
  std::size_t longest = 0;
  for (const auto& fit : fits) longest = std::max(longest, fit.second);
  RowIds rows;
  for (const auto& [id, taken] : fits) {
    if (taken == longest) rows.push_back(id);
  }
  const std::string_view town = index_[rows.front()].town_area_no_aza;
  const bool one_town =
      std::all_of(rows.begin(), rows.end(), [&](std::uint32_t id) { return index_[id].town_area_no_aza == town; });
  // Several listed towns fit the writing: the address does not decide.
  if (!one_town) return decide(rows, AddressStep::town_written_differently, rows);
  if (rows.size() == 1) return found(rows.front(), AddressStep::town_written_differently);
  return within_town_area(rows, std::string(town) + std::string(town_text.substr(longest)), address);
}

}  // namespace tavoru::engine

// Later stages of the address build: Kyoto street rows, copies of rows
// without "の", and the derived columns the lookups select by.
#include <array>
#include <set>

#include "tavoru_engine/address/address_build_stages.h"
#include "tavoru_engine/huge_pages.h"
#include "tavoru_engine/text/house_number.h"
#include "tavoru_engine/text/normalize.h"
#include "tavoru_engine/text/regex.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

using utf8::contains;

BaseRows move_kyoto_streets(AddressBuild& build, BaseRows rows) {
  static const Regex street_junction("[^～](る|る西|る東|入|\\d丁目|\\d筋目|\\d筋目西)$");
  static const Regex single_chome("^\\d丁目$");
  const auto start = Clock::now();
  for (BaseRow& row : rows) {
    if (!row.city.starts_with("京都市") || row.koaza.empty()) continue;
    if (street_junction.search(row.koaza)) {
      // Kyoto addresses write the street description in front of the town name.
      row.town_area = build.store(std::string(row.koaza) + std::string(row.town_area));
      row.koaza = {};
      row.reading = 0;  // the street's name is not in the town's reading
    } else if (single_chome.search(row.koaza)) {
      row.town_area = build.store(std::string(row.town_area) + std::string(row.koaza));
      row.koaza = {};
      row.reading = 0;
    }
  }
  log_finish(build.logger, "　京都市の「町域」の表記の変換が完了しました。", start);
  return rows;
}

BaseRows add_rows_without_no(AddressBuild& build, BaseRows rows) {
  const auto start = Clock::now();
  const std::size_t n = rows.size();
  // A copy that would read as a town or koaza listed in its own right (月の輪 → 月輪 beside
  // 月輪) is left out: the address written 月輪 is that row's, not a guess between the two.
  using Key = std::array<std::string_view, 4>;  // pref, city, town area, koaza
  std::vector<BaseRow> copies;
  for (std::size_t i = 0; i < n; ++i) {
    if (contains(rows[i].town_area, "の")) {
      BaseRow copy = rows[i];
      copy.town_area = build.store(utf8::without_first(copy.town_area, "の"));
      copy.reading = 0;  // the reading holds the の the copy leaves out
      copies.push_back(copy);
    }
  }
  const std::size_t town_copies = copies.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (contains(rows[i].koaza, "の")) {
      BaseRow copy = rows[i];
      copy.koaza = build.store(utf8::without_first(copy.koaza, "の"));
      copies.push_back(copy);
    }
  }
  std::set<Key> listed_copies;
  for (std::size_t c = 0; c < copies.size(); ++c) {
    const BaseRow& copy = copies[c];
    listed_copies.insert({copy.pref, copy.city, copy.town_area, c < town_copies ? std::string_view() : copy.koaza});
  }
  std::set<Key> listed;
  for (std::size_t i = 0; i < n; ++i) {
    for (const Key key : {Key{rows[i].pref, rows[i].city, rows[i].town_area, {}},
                          Key{rows[i].pref, rows[i].city, rows[i].town_area, rows[i].koaza}}) {
      if (listed_copies.contains(key)) listed.insert(key);
    }
  }
  for (std::size_t c = 0; c < copies.size(); ++c) {
    const BaseRow& copy = copies[c];
    if (!listed.contains({copy.pref, copy.city, copy.town_area, c < town_copies ? std::string_view() : copy.koaza})) {
      rows.push_back(copy);
    }
  }
  log_finish(build.logger, "　「TownArea」列と「Koaza」列の値から「の」を削除した新しい行の追加が完了しました。", start);
  return rows;
}

namespace {

// The rows of base rows [first, last) with their derived columns, written to
// rows from first on; derived texts that are no view of one already stored go
// to arena.
void derive_rows(const BaseRows& base_rows, std::size_t first, std::size_t last, TextArena& arena,
                 std::vector<AddressRow>& rows) {
  const HouseNumberRemover& numbers = house_number_remover();
  // A derived text equal to (a part of) a text already stored is a view of it,
  // not a copy: most rows have no 字 and share their address with five other columns.
  auto view_or_store = [&arena](std::string_view whole, const std::string& text) -> std::string_view {
    if (text.empty()) return {};
    if (whole.starts_with(text)) return whole.substr(0, text.size());
    if (whole.ends_with(text)) return whole.substr(whole.size() - text.size());
    return arena.store(text);
  };
  // Whether the row's address holds a 字: the columns cut from it hold one only then.
  bool address_has_aza = false;
  auto aza_removed = [&](std::string_view text, std::string_view like) -> std::string_view {
    if (!address_has_aza || !contains(text, "字")) return text;
    return view_or_store(like, remove_aza(text));
  };
  std::string address;
  std::string folded;
  for (std::size_t i = first; i < last; ++i) {
    const BaseRow& base = base_rows[i];
    AddressRow& row = rows[i];
    row.zipcode = base.zipcode;
    row.pref = base.pref;
    row.city = base.city;
    row.town_area = base.town_area;
    row.koaza = base.koaza;
    address.assign(base.pref);
    address += base.city;
    address += utf8::without_first(base.town_area, "*");
    if (base.koaza != "大字") address += base.koaza;
    row.address = arena.store(address);
    row.address_without_pref = row.address.substr(base.pref.size());
    row.pref_city = row.address.substr(0, base.pref.size() + base.city.size());
    address_has_aza = contains(row.address, "字");
    row.address_no_aza = aza_removed(row.address, row.address);
    row.address_without_pref_no_aza = aza_removed(row.address_without_pref, row.address_no_aza);
    // The number-stripped texts are prefixes of what they are cut from.
    const std::string_view place = row.address.substr(0, numbers.kept_length(row.address, false));
    row.place_no_aza = aza_removed(place, row.address_no_aza);
    const std::string_view place_without_pref =
        row.address_without_pref.substr(0, numbers.kept_length(row.address_without_pref, false));
    row.place_without_pref_no_aza = aza_removed(place_without_pref, row.place_no_aza);
    row.town_area_no_aza = aza_removed(row.town_area, row.town_area);
    // The koaza 大字 is left out of the address.
    address_has_aza = address_has_aza || base.koaza == "大字";
    row.koaza_no_aza = aza_removed(row.koaza, row.koaza);
    // Rows of one town follow one another: its folded forms are made once.
    if (i > first && row.town_area_no_aza == rows[i - 1].town_area_no_aza) {
      row.town_area_folded = rows[i - 1].town_area_folded;
      row.town_area_folded_without_cho = rows[i - 1].town_area_folded_without_cho;
    } else {
      folded = fold_town_writing(row.town_area_no_aza);
      row.town_area_folded = view_or_store(row.town_area_no_aza, folded);
      utf8::replace_all(folded, "町", "");
      row.town_area_folded_without_cho = view_or_store(row.town_area_folded, folded);
    }
    // The reading is of the name as published, 字 and 大字 included (逢隈十文字 read
    // オオクマジュウモンジ, kept as 逢隈十文): kana written for the name are read as its sound.
    row.reading = base.reading;
    const std::size_t star = row.town_area_no_aza.find('*');
    row.match_length = static_cast<std::uint32_t>(utf8::length(row.pref_city) + utf8::length(row.town_area_no_aza) -
                                                  (star == std::string_view::npos ? 0 : 1));
  }
}

}  // namespace

std::vector<AddressRow> derive_columns(AddressBuild& build, const BaseRows& base_rows) {
  const auto start = Clock::now();
  std::vector<AddressRow> rows;
  reserve_with_huge_pages(rows, base_rows.size());
  rows.resize(base_rows.size());
  in_two_halves(build, base_rows.size(), [&](int, std::size_t first, std::size_t last, TextArena& arena) {
    derive_rows(base_rows, first, last, arena, rows);
  });
  log_finish(build.logger, "　参照用の列の追加が完了しました。", start);
  return rows;
}

}  // namespace tavoru::engine

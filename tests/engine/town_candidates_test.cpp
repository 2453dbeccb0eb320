// The rows of a municipality that may hold the town a text begins with: every
// row whose town (字 removed) begins the text, and the catch-all and "*" rows,
// in table order, for small municipalities and for ones with many rows alike.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tavoru_engine/address/address_index.h"

namespace {

using tavoru::engine::AddressIndex;
using tavoru::engine::AddressRow;
using tavoru::engine::RowIds;

// Towns of one large municipality, repeated in this order; a catch-all and a
// "*" row among them, and a town cut inside its first character (芝 is E8 8A 9D).
constexpr std::string_view kLargeTowns[] = {"芝浦", "赤坂", "", "芝", "A町", "芝公園", "*", "\xE8\x8A", "赤", "ab"};
constexpr std::string_view kSmallTowns[] = {"芝", "", "赤坂"};

AddressRow row(std::string_view pref_city, std::string_view city, std::string_view town) {
  AddressRow r;
  r.pref_city = pref_city;
  r.city = city;
  r.town_area_no_aza = town;
  return r;
}

RowIds scanned(const AddressIndex& index, tavoru::engine::RowSpan rows, std::string_view text) {
  RowIds out;
  for (const std::uint32_t id : rows) {
    const std::string_view town = index[id].town_area_no_aza;
    if (town.empty() || town == "*" || text.starts_with(town)) out.push_back(id);
  }
  return out;
}

TEST(TownCandidates, RowsWhoseTownBeginsTheTextInTableOrder) {
  AddressIndex::Parts parts;
  for (int repeat = 0; repeat < 12; ++repeat) {
    for (const std::string_view town : kLargeTowns) parts.rows.push_back(row("東京都港区", "港区", town));
    if (repeat < 1) {
      for (const std::string_view town : kSmallTowns) parts.rows.push_back(row("大阪府北区", "北区", town));
    }
  }
  const AddressIndex index(std::move(parts));
  for (const std::string_view municipality : {"東京都港区", "大阪府北区"}) {
    const tavoru::engine::RowSpan rows = index.rows_with_pref_city(municipality);
    ASSERT_FALSE(rows.empty());
    for (const std::string_view text : {"芝浦1丁目", "芝", "赤坂2", "abc", "A町", "", "\xE8", "\xE8\x8A", "港南"}) {
      RowIds found;
      index.add_rows_that_may_hold_town(rows, text, found);
      EXPECT_EQ(found, scanned(index, rows, text)) << municipality << " " << text;
    }
  }
}

}  // namespace

#pragma once
// The stages of build_address_index, in the order it runs them; each writes
// its finish line. Only the build's own files include this header.
#include <future>
#include <stop_token>
#include <vector>

#include "tavoru_engine/address/address_index.h"
#include "tavoru_engine/dataset/csv_lines.h"
#include "tavoru_engine/logging.h"
#include "tavoru_engine/text_arena.h"

namespace tavoru::engine {

// One row as the row stages produce it; texts live in the build's arena.
struct BaseRow {
  std::string_view zipcode;
  std::string_view pref;
  std::string_view city;
  std::string_view town_area;
  std::string_view koaza;
  // The published remark this row was made from, when it holds numbers: read into ranges at the end.
  std::string_view remark;
  // 1 + where the town's reading begins in the build's readings; 0 where the town area is no
  // published name read so (a catch-all, a name made by the build: a Kyoto street's, a copy
  // without の) or the reading is not kept (packed_reading).
  std::uint32_t reading = 0;
  // The published town area ends in brackets (その他 included): the row is no town's own row.
  bool bracketed = false;
  // Made from a "…の次に番地がくる場合" record naming a town (大島町): the row of lots written
  // right after that town, beside listed towns whose names go on from it.
  bool block_numbers_follow = false;
  // Split from a koaza list (名駅（１−１−８、１−１−１２…）): 1 + its place in the list, and the
  // list's length; 0 for both where the row is no item of a list.
  std::uint16_t list_item = 0;
  std::uint16_t list_items = 0;
};
using BaseRows = std::vector<BaseRow>;

// The row with another koaza, from the same remark.
inline BaseRow with_koaza(BaseRow row, std::string_view koaza) {
  row.koaza = koaza;
  return row;
}

// Arena blocks large enough to be backed by huge pages.
constexpr std::size_t kArenaBlockSize = std::size_t{4} << 20;

// What every stage shares: the arena its texts go to, the log, and the stop
// that the long row loops look at.
struct AddressBuild {
  TextArena arena{kArenaBlockSize};
  Logger logger;
  std::stop_token stop;
  std::string readings;  // the towns' readings, as AddressIndex::Parts keeps them
  std::string_view store(std::string_view text) { return arena.store(text); }
};

// Runs part(half, first, last, arena) over the items [0, count / 2) on this
// thread (half 0) and over the rest on a second one (half 1) with an arena of
// its own, which the build's arena then takes over. The parts must be
// independent; a failure on the second thread (out of memory) reaches the caller.
template <class Part>
void in_two_halves(AddressBuild& build, std::size_t count, Part part) {
  const std::size_t half = count / 2;
  TextArena second_arena(kArenaBlockSize);
  auto second = std::async(std::launch::async, [&] { part(1, half, count, second_arena); });
  part(0, std::size_t{0}, half, build.arena);
  second.get();
  build.arena.adopt(std::move(second_arena));
}

// address_build_town_area.cpp: names normalised, remarks and brackets read.
BaseRows normalize_records(AddressBuild& build, const CsvLines& lines);
// address_build_koaza.cpp: one row per item of a koaza list, one per chome of a chome range.
BaseRows split_koaza_lists(AddressBuild& build, BaseRows rows);
BaseRows split_chome_ranges(AddressBuild& build, BaseRows rows);
// address_build_rows.cpp: Kyoto street rows, copies without の, the derived columns.
BaseRows move_kyoto_streets(AddressBuild& build, BaseRows rows);
BaseRows add_rows_without_no(AddressBuild& build, BaseRows rows);
std::vector<AddressRow> derive_columns(AddressBuild& build, const BaseRows& rows);
// address_build_remarks.cpp: each row's remark read into the ranges it covers, once per remark text.
void read_row_remarks(const BaseRows& base_rows, AddressIndex::Parts& parts);
// address_build_sub_areas.cpp: the towns whose own row stands beside rows of named sub-areas, and
// the towns whose lots are written right after them beside towns whose names go on from them.
void add_sub_area_towns(const BaseRows& base_rows, AddressIndex::Parts& parts);
// address_build_names.cpp: the name lists, the buildings, the short municipality names.
void add_name_lists(const Logger& logger, AddressIndex::Parts& parts);
void add_buildings(const Logger& logger, AddressIndex::Parts& parts);
void add_short_municipality_names(AddressIndex::Parts& parts);
// address_build_municipalities.cpp: former municipality names and the wards of each designated city.
void add_municipality_names(AddressIndex::Parts& parts);

}  // namespace tavoru::engine

#pragma once
// The index of the address → postal code direction: the normalised and
// expanded records in build order, the hash indexes the lookups select
// through, the name lists and the buildings. Made once by build_address_index,
// then only read: any number of threads may look up in one index at once.
//
// The words of Japanese addresses used in names here and in the lookup:
//   pref, prefecture   都道府県: 東京都, 北海道, 京都府, 岩手県
//   city, municipality 市区町村, with its county or city when it is a ward: 千代田区, 上川郡東神楽町, 札幌市北区
//   town area          町域: the published name below the municipality (本町, 大通西), "" for the
//                      municipality's catch-all row (以下に掲載がない場合)
//   oaza               大字: a large village section written before a town name (大字上原)
//   aza, koaza         字, 小字: a smaller section inside a town (字中居); in the data the part of
//                      a row after its town area (乙（１丁目）: koaza 1丁目)
//   chome              丁目: a numbered block of a town (3丁目); 3-5-2 is chome 3, lot 5, number 2
//   banchi, lot        番地 (番): the lot number inside a town or chome (12番地)
//   go, sub-number     号: the house number after the lot (5番2号), or the second of 12-3
//   jyo                条: a numbered street line of Hokkaido's grid towns (北1条西2丁目)
//   sen                線: a numbered line of Hokkaido's farm grids (東3線)
//   chiwari            地割: a numbered land division of Iwate (第3地割)
//   place              the address cut before its number part (HouseNumberRemover)
//   cho                町: the ending of many town names, which addresses add or leave out
//   ward               区 of a designated city (札幌市北区); the city's wards stand for it written alone
//   former name        a municipality's name before a merger (香取郡小見川町, now 香取市)
#include <bitset>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "tavoru_engine/address/address_remark.h"
#include "tavoru_engine/text/kana_reading.h"
#include "tavoru_engine/text_arena.h"

namespace tavoru::engine {

using RowIds = std::vector<std::uint32_t>;  // row ids in table order
using RowSpan = std::span<const std::uint32_t>;

// Hashes std::string and std::string_view alike, so that maps keyed by
// std::string are searched with a view.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// One row. "_no_aza" columns have every 大字, 小字 and 字 removed; the "place"
// columns are the address cut before its house number.
struct AddressRow {
  std::string_view zipcode;
  std::string_view pref;
  std::string_view city;
  std::string_view town_area;  // "" for a municipality's catch-all row, "*" when block numbers follow the municipality
  std::string_view koaza;
  std::string_view address;               // pref + city + town area without its first "*" + koaza (none when it is 大字)
  std::string_view address_without_pref;  // city + town area + koaza
  std::string_view pref_city;             // pref + city
  std::string_view address_no_aza;
  std::string_view address_without_pref_no_aza;
  std::string_view place_no_aza;
  std::string_view place_without_pref_no_aza;
  std::string_view town_area_no_aza;  // keeps the markers "" and "*"
  std::string_view koaza_no_aza;
  // town_area_no_aza in the form two writings of one name meet in (fold_town_writing), and
  // that form without 町: what a town written differently is compared by.
  std::string_view town_area_folded;
  std::string_view town_area_folded_without_cho;
  std::uint32_t match_length = 0;  // code points of pref_city + town_area_no_aza without its first "*"
  std::uint32_t remark = 0;        // 1 + its remark's place in AddressIndex::remarks(); 0 when it has none
  // A row split from a remark's list: the piece of the remark that is its own (RemarkItem::piece);
  // 0 where the whole remark is the row's.
  std::uint32_t remark_piece = 0;
  std::uint32_t reading = 0;       // 1 + where its town's reading begins in Parts::readings; 0 when it has none
};

// Rows by the exact value of one column, each list in table order. Open
// addressing over the distinct keys: the slot table is sized to the keys, not
// the rows (a column with two thousand municipalities probes a table that stays
// in cache), a slot holds the key's hash so that a miss touches nothing else,
// and each key keeps a view of its text so that a hit touches no row. The
// last two bytes of every key are kept in a bitmap: the lookups try many
// prefixes of a text, and most end where no key does (municipality names end
// in 市, 区, 町 or 村), so they are answered without hashing.
class KeyIndex {
 public:
  void build(const std::vector<AddressRow>& rows, std::string_view AddressRow::*column);
  RowSpan find(std::string_view key) const;

  // Calls visit with the rows of every key.
  template <typename Visit>
  void for_each_key_rows(Visit visit) const {
    for (std::size_t k = 0; k + 1 < keys_.size(); ++k) {
      visit(RowSpan(ids_.data() + keys_[k].offset, keys_[k + 1].offset - keys_[k].offset));
    }
  }

 private:
  struct Slot {
    std::uint32_t key = 0;  // index into keys_ plus one; 0 for an empty slot
    std::uint32_t hash = 0;
  };
  struct Key {
    const char* text = nullptr;
    std::uint32_t size = 0;
    std::uint32_t offset = 0;  // where the key's rows start in ids_; they end where the next key's start
  };
  // The slot holding key, or the empty slot where it would go.
  std::size_t slot_of(std::string_view key, std::uint32_t hash) const;

  std::vector<Slot> slots_;
  std::vector<Key> keys_;  // in order of first appearance, and one more that ends the last key's rows
  std::vector<std::uint32_t> ids_;
  std::bitset<65536> key_ends_;
  bool has_short_keys_ = false;  // a key of fewer than two bytes, which the bitmap cannot tell
};

// A building published floor by floor, and the town address it stands at.
struct Building {
  std::string address;  // without the prefecture (大阪市北区梅田)
  std::string name;
  // The floor rows (N階, 地階・階層不明) whose address holds both texts.
  RowIds floor_rows;
};

// Where a folded town name holds a 条 between a number and a direction (南1条西: 4); npos when it
// holds none. Hokkaido's grid towns, which lists write without it (南1西).
std::size_t grid_jo_at(std::string_view folded_name);

// What the reader needs of each municipality to read its name written twice, and
// the listed towns of one municipality that people write otherwise in a way
// only the municipality's own towns can tell: with ケ/ガ/ノ left out (由比浜 for
// 由比ガ浜), and a 条 town with its 条 written as the first number (平岡2-3-5 for
// 平岡二条3丁目5). Only writings that stand for one listed town and are no
// listed town themselves are kept; a 条 town's base may be listed, and then
// only four numbers, more than the base's own rows take, read as 条 first.
struct TownWritings {
  struct Short {
    std::string written;      // 由比浜
    std::string_view listed;  // 由比ガ浜
  };
  struct Jyo {
    std::string_view base;     // 平岡: the name before the 条 number
    std::uint32_t number = 0;  // 2
    std::string_view listed;   // 平岡二条
    bool base_listed = false;  // the base is a town too (平岡 with its chome): 条, chome, lot and number written
  };
  struct Chiwari {
    std::string_view base;    // 種市: the name before its 地割 numbers
    std::uint32_t first = 0;  // 15
    std::uint32_t last = 0;   // 21
    std::string_view listed;  // 種市第15地割～第21地割
  };
  // Listed names written shorter, by written: with ケ/ガ/ノ left out between kanji (由比浜), or
  // one name of a town listed as a list (甲 of 甲、乙).
  std::vector<Short> shortened;
  std::vector<Jyo> jyo_towns;             // by base
  std::vector<Chiwari> chiwari_towns;     // by base: towns named by a range or a list of 地割
  std::string_view city_without_county;   // 東神楽町 of 上川郡東神楽町; empty for a city
  bool has_side_koaza = false;             // a town split into sides, 南郷通（南） and （北）
  // Rows whose town is written with hiragana (三津ふ頭): the only towns kanji written for
  // kana can stand for, and the only ones with a の to leave out; most municipalities have none.
  std::vector<std::uint32_t> kana_town_rows;
  // Rows whose name ends in a 丁 read ちょう (七番丁, which lists write 七番町; not the 丁 of 越知甲,
  // 越知乙, 越知丙, 越知丁) or holds a 条 between a number and a direction (南1条西, written
  // 南1西): the only towns those writings stand for.
  std::vector<std::uint32_t> tei_and_grid_rows;
  // Bit (c % 64) set for the first character c of each writing and base: most texts begin
  // with a character none has, and are told so without a search.
  std::uint64_t first_characters = 0;
  bool may_begin(char32_t c) const { return (first_characters >> (c % 64)) & 1; }
};

// Names → names, all of them views of the index's texts.
using NameViews = std::unordered_map<std::string_view, std::vector<std::string_view>, TextHash, std::equal_to<>>;

class AddressIndex {
 public:
  // What the build hands over; the index adds its key indexes.
  struct Parts {
    TextArena arena;  // owns every text the rows view
    std::vector<AddressRow> rows;
    std::vector<std::string> pref_names;       // in order of first appearance
    std::vector<std::string> city_names;       // in order of first appearance
    std::vector<std::string> pref_city_names;  // in order of first appearance
    std::vector<Building> buildings;           // grouped by building address
    std::vector<Remark> remarks;               // the remarks with numbers, read into ranges
    // The towns' readings (ミツフトウ, in the form town_reading makes), packed (packed_reading),
    // each ended by a zero byte; once per run of a town's rows.
    std::string readings;
    // Municipality names written short (東神楽町, 北海道東神楽町, 北区) → every full name
    // they stand for, in table order.
    std::unordered_map<std::string, std::vector<std::string>, TextHash, std::equal_to<>> short_municipality_names;
    // Former municipality names without prefecture (香取郡小見川町, 小見川町) → the pref + city
    // names of the municipalities that took them over (a designated city: each of its wards),
    // in every prefecture that had the name. Texts in the arena.
    NameViews former_municipality_names;
    // A designated city without its ward (浜松市, 静岡県浜松市) → the pref + city names of its wards.
    NameViews city_wards;
    // A town's own row that stands beside rows of named sub-areas with other codes (福光 beside
    // 福光（旭町）, 福光（本町）…) → every row of the town, in table order; sub_area_own_rows
    // marks those rows by id, so that other rows are told so without a search.
    std::unordered_map<std::uint32_t, RowIds> sub_area_towns;
    std::vector<bool> sub_area_own_rows;
    // The row of lots written right after a town (西海市大島町 from 大島町の次に番地がくる場合) →
    // the rows of the listed towns whose names go on from it (大島町中央地区, 大島町黒瀬…).
    std::unordered_map<std::uint32_t, RowIds> towns_going_on;
    std::vector<bool> going_on_rows;  // marks the keys of towns_going_on by id
  };

  explicit AddressIndex(Parts parts);
  AddressIndex(const AddressIndex&) = delete;
  AddressIndex& operator=(const AddressIndex&) = delete;

  std::size_t size() const { return parts_.rows.size(); }
  const AddressRow& operator[](std::size_t i) const { return parts_.rows[i]; }
  const std::vector<AddressRow>& rows() const { return parts_.rows; }

  RowSpan rows_with_place(std::string_view key) const { return by_place_.find(key); }
  RowSpan rows_with_place_without_pref(std::string_view key) const { return by_place_without_pref_.find(key); }
  RowSpan rows_with_pref_city(std::string_view key) const { return by_pref_city_.find(key); }
  RowSpan rows_with_city(std::string_view key) const { return by_city_.find(key); }

  const std::vector<std::string>& pref_names() const { return parts_.pref_names; }
  // The bytes of the shortest prefecture name that begins text; 0 when none does.
  std::size_t pref_name_length(std::string_view text) const;
  const std::vector<std::string>& city_names() const { return parts_.city_names; }
  const std::vector<std::string>& pref_city_names() const { return parts_.pref_city_names; }
  const std::vector<Building>& buildings() const { return parts_.buildings; }
  // The ranges the remark of a row covers; nullptr when the row has no remark with numbers.
  const Remark* remark(const AddressRow& row) const {
    return row.remark == 0 ? nullptr : &parts_.remarks[row.remark - 1];
  }
  // The reading of the row's town in the form town_reading makes, into out; empty when it has none.
  void put_reading(const AddressRow& row, std::u32string& out) const {
    out.clear();
    if (row.reading != 0) put_unpacked_reading(parts_.readings.c_str() + (row.reading - 1), out);
  }
  std::u32string reading(const AddressRow& row) const {
    std::u32string out;
    put_reading(row, out);
    return out;
  }
  // The rows of the town whose own row is row, where that row stands beside named sub-areas
  // with other codes; nullptr for every other row.
  const RowIds* sub_area_town(std::uint32_t row) const {
    if (row >= parts_.sub_area_own_rows.size() || !parts_.sub_area_own_rows[row]) return nullptr;
    return &parts_.sub_area_towns.at(row);
  }
  // The rows of the listed towns whose names go on from row's town, where row is the row of
  // lots written right after that town; nullptr for every other row.
  const RowIds* towns_going_on(std::uint32_t row) const {
    if (row >= parts_.going_on_rows.size() || !parts_.going_on_rows[row]) return nullptr;
    return &parts_.towns_going_on.at(row);
  }
  // Appends to out the rows that may hold the town written at the start of text:
  // those whose town area (字 removed) begins text, and catch-all and "*" rows.
  void add_rows_that_may_hold_town(RowSpan rows, std::string_view text, RowIds& out) const;

  // The first building of each run of buildings at one address, for every
  // such address text holds, in table order.
  std::vector<std::uint32_t> building_runs_in(std::string_view text) const;

  // The full names a short municipality name stands for; nullptr when it is no known short name.
  const std::vector<std::string>* full_municipality_names(std::string_view short_name) const;
  // The pref + city names that took over a former municipality (written without its
  // prefecture); nullptr when the name is none.
  const std::vector<std::string_view>* municipalities_of_former_name(std::string_view former) const {
    return names_in(parts_.former_municipality_names, former);
  }
  // The pref + city names of a designated city's wards; nullptr when city is none.
  const std::vector<std::string_view>* wards_of_city(std::string_view city) const {
    return names_in(parts_.city_wards, city);
  }
  // The town writings of the municipality of rows (a span of rows_with_pref_city or
  // rows_with_city); nullptr for a span that is no key's.
  const TownWritings* town_writings(RowSpan rows) const {
    const auto it = town_writings_.find(rows.data());
    return it == town_writings_.end() ? nullptr : &it->second;
  }
  std::size_t longest_short_municipality_name() const { return longest_short_municipality_name_; }  // bytes
  std::size_t longest_municipality_name() const { return longest_municipality_name_; }  // bytes, with the prefecture
  std::size_t longest_city_name() const { return longest_city_name_; }  // bytes

 private:
  static const std::vector<std::string_view>* names_in(const NameViews& map, std::string_view key) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
  }
  Parts parts_;
  KeyIndex by_place_;
  KeyIndex by_place_without_pref_;
  KeyIndex by_pref_city_;
  KeyIndex by_city_;
  std::size_t longest_short_municipality_name_ = 0;
  std::size_t longest_municipality_name_ = 0;
  std::size_t longest_city_name_ = 0;
  // The first bytes of each row's town_area_no_aza and its length, kept beside
  // the rows: a scan of a municipality's rows for the towns that begin a text
  // reads this array and touches only the rows that may fit.
  struct TownStart {
    std::uint64_t first_bytes = 0;  // up to eight, zero-padded
    std::uint32_t size = 0;
    bool fits_any_text = false;  // a catch-all or "*" row
  };
  std::vector<TownStart> town_starts_;
  // Whether row may hold the town written at the start of text (text_start: its first_bytes).
  bool may_hold_town(std::uint32_t row, std::string_view text, std::uint64_t text_start) const;
  // The rows of each municipality with many of them, by the first character of
  // their town: a lookup there reads only the rows whose town can begin its
  // text, in table order, instead of every row of the municipality.
  struct TownsByFirstCharacter {
    std::vector<std::uint64_t> entries;         // first character << 32 | position in the rows, sorted
    std::vector<std::uint32_t> always_checked;  // positions of catch-all and "*" rows, ascending
  };
  void add_towns_by_first_character(RowSpan rows);
  std::unordered_map<const std::uint32_t*, TownsByFirstCharacter> towns_by_first_character_;  // by rows.data()
  void add_town_writings(RowSpan rows);  // address_index_town_writings.cpp
  std::unordered_map<const std::uint32_t*, TownWritings> town_writings_;  // by rows.data()
  // The prefecture names, and their lengths in bytes from the shortest: a text
  // is tested against one name per length.
  std::unordered_set<std::string_view, TextHash, std::equal_to<>> pref_name_set_;
  std::vector<std::size_t> pref_name_lengths_;
  std::bitset<65536> pref_name_ends_;  // the last two bytes of each name
  // The runs of buildings by the last two bytes of their address, so that a
  // text is tested only against the addresses that could end at each of its
  // bytes; addresses shorter than two bytes are tested always.
  std::unordered_map<std::uint16_t, std::vector<std::uint32_t>> building_runs_by_end_;
  // Which two-byte ends the map holds: most bytes of a text end no address, and
  // this 8 KiB table tells them apart without touching the map.
  std::bitset<65536> building_ends_;
  std::vector<std::uint32_t> short_building_runs_;
};

}  // namespace tavoru::engine

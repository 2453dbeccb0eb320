#pragma once
// Address → postal code: the lookup cascade over an AddressIndex. A lookup
// keeps no state between calls, so any number of threads may look up at once
// through one AddressLookup.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tavoru_engine/address/address_index.h"
#include "tavoru_engine/logging.h"
#include "tavoru_engine/lookup_outcome.h"

namespace tavoru::engine {

// The step of the cascade that decided a lookup.
enum class AddressStep {
  building,                          // a building's floor rows
  exact_place,                       // the address without its house number equals a row's
  chome_of_block_number,             // 3-5-2 read as 3丁目
  municipality,                      // no municipality begins the address
  kyoto_ward_street,                 // a Kyoto street of a whole ward: the ward's catch-all row
  longest_town_area,                 // the one longest town area that begins the rest
  chome,                             // the rows of one town area told apart by chome
  house_number_range,                // … by a lot-number range
  greater_house_number,              // … by an open-ended lot number
  oaza,                              // … by 大字
  koaza,                             // … by the koaza that begins the rest
  without_koaza,                     // … by the rows without a koaza
  block_number_after_municipality,   // block numbers right after the municipality's name
  municipality_catch_all,            // the municipality's catch-all rows
  kyoto_street,                      // a Kyoto street description matched from the end
  town_written_differently,          // a listed town written with variants (髙, 9番丁, 町 left out)
  shared_municipality,               // a short municipality name several share, and several list the town
};

// What the log says about a lookup: each note writes a heading with the
// caller's address, then one line per row.
enum class NoteKind {
  several_codes,  // 該当する郵便番号が複数あります
  catch_all,      // 「町域」に該当がない住所の郵便番号です
  not_found,      // 該当する郵便番号が見つかりませんでした (no rows)
};
struct LookupNote {
  NoteKind kind;
  RowIds rows;
};

struct AddressLookupResult {
  Outcome outcome = Outcome::not_found;
  std::string code;  // seven digits as published, when found
  AddressStep step = AddressStep::municipality;
  std::vector<LookupNote> notes;  // in the order the log writes them
};

class AddressLookup {
 public:
  explicit AddressLookup(const AddressIndex& index) : index_(index) {}

  // The postal code of an address as people write it.
  AddressLookupResult find(std::string_view address) const;

 private:
  using Result = AddressLookupResult;
  struct TownAreaCandidates;
  struct SameNamedTowns;
  struct Completion;

  // address_lookup.cpp: the entry steps and the search by municipality.
  Result find_written(std::string_view written) const;
  std::optional<Result> match_building(std::string_view address) const;
  Result match_address(std::string_view address) const;
  // place: the address without its house number (HouseNumberRemover::remove).
  std::optional<Result> match_place(std::string_view address, std::string_view place) const;
  Result chome_of_block_number(const RowIds& rows, std::string_view place, std::string_view address) const;
  Result search_by_municipality(std::string_view address) const;
  TownAreaCandidates town_area_candidates(std::string_view address) const;
  RowSpan municipality_rows(std::string_view address, std::string_view* name) const;
  Completion complete_municipality(std::string address) const;
  SameNamedTowns same_named_towns(const std::vector<std::string>& full_names, std::string_view rest) const;
  RowIds listed_town_rows(std::string_view address) const;
  Result block_number_after_municipality(const RowIds& rows, std::string_view address) const;
  Result municipality_catch_all(const RowIds& rows) const;

  // address_lookup_variants.cpp: a listed town written differently. With verbatim, a listed
  // town takes that many bytes of town_text as written, and only a longer town written with
  // variant characters counts (磯鶏石﨑 for 磯鶏石崎 after 磯鶏).
  std::optional<Result> town_written_differently(RowSpan municipality, std::string_view town_text,
                                                 std::string_view address, std::size_t verbatim = 0) const;
  // The rows of the listed towns town_text is closest to as written differently, and in taken
  // the bytes of town_text their name takes; none when no town fits.
  RowIds closest_writings(RowSpan municipality, std::string_view town_text, std::string_view address,
                          std::size_t verbatim, std::size_t& taken) const;
  // chosen, the answer for the listed town `town` that begins town_text, or "***" when a
  // longer listed town fits the text with 町 left out (佐久間大井: 佐久 or 佐久間町大井).
  Result unless_cho_left_out(Result chosen, const RowIds& town, RowSpan municipality, std::string_view town_text,
                             std::string_view address) const;
  // A longer listed town written with variant characters, or digits for its numeral, right
  // after the listed town that begins town_text (磯鶏石﨑 after 磯鶏, 四方1番町 after 四方);
  // nullopt when none.
  std::optional<Result> longer_town_with_variants(RowSpan municipality, std::string_view town_text,
                                                  std::string_view listed, std::string_view address) const;
  // Whether text begins with digits written for a name's numeral (3番町 for 三番町).
  static bool begins_with_numbered_name(std::string_view text);

  // address_lookup_numbers.cpp: telling the rows of one town area apart.
  // The chome a number part written as block numbers (3-5-2) reads as among rows; empty where
  // it reads as a lot (番地 after it, 大字 written) and rows hold more than chome.
  std::string block_chome(const RowIds& rows, std::string_view number_part, std::string_view address) const;
  Result within_town_area(const RowIds& rows, std::string_view town_area, std::string_view address) const;
  std::optional<Result> by_numbers(const RowIds& rows, std::string_view rest, std::string_view address) const;
  std::optional<Result> by_house_number_range(const RowIds& rows, std::string_view rest) const;
  std::optional<Result> by_listed_house_number(const RowIds& rows, std::string_view rest) const;
  std::optional<Result> by_greater_house_number(const RowIds& rows, std::string_view rest) const;
  std::optional<Result> by_oaza(const RowIds& rows, std::string_view address) const;
  Result by_koaza(const RowIds& rows, std::string_view rest) const;
  Result without_koaza(const RowIds& rows, bool no_number) const;

  // address_lookup_kyoto.cpp: Kyoto-city street addresses.
  Result refine_kyoto_street(std::string_view address, Result cascade) const;
  std::optional<Result> kyoto_town(const RowIds& ward, std::string_view town) const;

  // address_lookup_result.cpp: the results every step gives.
  template <class Pred>
  RowIds select(RowSpan rows, Pred pred) const {
    RowIds out;
    for (const std::uint32_t id : rows) {
      if (pred(index_[id])) out.push_back(id);
    }
    return out;
  }
  Result found(std::uint32_t row, AddressStep step) const;
  // The one code all rows share; otherwise several codes, noting logged_rows.
  Result decide(const RowIds& rows, AddressStep step, const RowIds& logged_rows) const;
  static Result several(AddressStep step, RowIds logged_rows);
  static Result not_found(AddressStep step);

  const AddressIndex& index_;
};

// The step in words a user understands (町域一致, 番地範囲, 建物の階 …).
std::string_view address_step_name(AddressStep step);

// The distinct codes of a result's several-codes note, in table order.
std::vector<std::string> candidate_codes(const AddressIndex& index, const AddressLookupResult& result);

// The log lines of a lookup of address, made from its notes.
std::vector<std::string> address_lookup_log_lines(const AddressIndex& index, std::string_view address,
                                                  const AddressLookupResult& result);
// Writes those lines.
void log_address_lookup(const Logger& logger, const AddressIndex& index, std::string_view address,
                        const AddressLookupResult& result);

// A Kyoto-city town area (the text after the ward) cut before its house
// number: after the street's 条 numbers, and after its chome with leave_chome.
std::string remove_number_from_kyoto_town(std::string_view town_area, bool leave_chome);

}  // namespace tavoru::engine

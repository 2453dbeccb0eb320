#pragma once
// Address → postal code over an AddressIndex. A lookup reads the address once
// into a ParsedAddress (read), then tries its steps in order until one decides
// (find). A lookup keeps no state between calls, so any number of threads may
// look up at once through one AddressLookup.
//
//   AddressLookup lookup(index);
//   const ParsedAddress parsed = lookup.read("東京都千代田区千代田1-1");
//   const AddressLookupResult result = lookup.find(parsed);
//   // parsed.prefecture, parsed.municipalities, parsed.towns, parsed.numbers …
//   // result.outcome, result.code, result.rows(), result.step, result.notes
//
// find(text) decides as find(read(text)) does, reading only what the steps
// need. The steps and the files that hold them:
//   address_lookup.cpp              the table of steps in the order they are tried
//   address_lookup_context.h        one lookup: what its steps read once and share
//   address_reader.cpp              read: the text into its parts
//   address_reader_writings.cpp     a town written otherwise put as listed (佐賀市佐賀市, 由比浜)
//   address_lookup_buildings.cpp    a building's floor rows
//   address_lookup_municipality.cpp the municipality: short names, its catch-all rows
//   address_lookup_town.cpp         the town: the place as written or with 町 toggled, the longest town
//   address_lookup_town_variants.cpp a listed town written differently (髙, 9番丁, 町 left out)
//   address_lookup_town_after_oaza.cpp a listed town written after its 大字 (芦峅寺天狗平)
//   address_lookup_numbers.cpp      the rows of one town told apart by chome, lots, 大字, koaza
//   address_lookup_kyoto.cpp        Kyoto-city streets
//   address_lookup_spelling.cpp     the last town step: a listed town spelt otherwise (a slip, kanji for kana)
//   address_lookup_other_names.cpp  a municipality named as it was before, or its ward left out
//   address_lookup_result.cpp       what every step gives, and the log lines made from it
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tavoru_engine/address/address_index.h"
#include "tavoru_engine/address/parsed_address.h"
#include "tavoru_engine/logging.h"
#include "tavoru_engine/lookup_outcome.h"

namespace tavoru::engine {

// What decided a lookup, in the order of the step table (address_lookup.cpp):
// a step, or a part of the step that decided.
enum class AddressStep {
  building,                          // a building's floor rows
  shared_municipality,               // a short municipality name several share, and several list the town
  exact_place,                       // the address without its house number equals a row's
  chome_of_block_number,             // … 3-5-2 after a place several rows share, read as 3丁目
  kyoto_ward_street,                 // a Kyoto street of a whole ward: the ward's catch-all row
  koaza,                             // a town and its koaza (also: the rows of one town told apart by koaza)
  longest_town_area,                 // the one longest town area that begins the rest
  chome,                             // … the rows of one town area told apart by chome
  house_number_range,                // … by the numbers a row's remark covers (ranges, lists, 以上/以下)
  oaza,                              // … by 大字
  without_koaza,                     // … by the rows without a koaza
  town_written_differently,          // a listed town written with variants (髙, 9番丁, 町 left out)
  block_number_after_municipality,   // block numbers right after the municipality's name
  one_character_slip,                // the one listed town written with one kanji slipped (鳥ヶ辻 for 烏ケ辻)
  kana_written_in_kanji,             // the one listed town whose kana is written in kanji (鰀目 for えの目)
  municipality_catch_all,            // the municipality's catch-all rows
  kyoto_street,                      // a Kyoto street description matched from the end
  former_municipality,               // a municipality merged into another, read as that one
  ward_left_out,                     // a designated city without its ward, with a former ward, or without 市
  municipality,                      // no municipality begins the address (or a short name lists no town)
};

// What the log says about a lookup: each note writes a heading with the
// caller's address, then one line per row.
enum class NoteKind {
  several_codes,  // 該当する郵便番号が複数あります
  catch_all,      // 「町域」に該当がない住所の郵便番号です
  not_found,      // 該当する郵便番号が見つかりませんでした (no rows)
  former_municipality,  // 旧市町村名として読みました: the former name was read as the municipality of rows
  spelling,             // 表記の違う町域として読みました: the town was read as the listed town of rows
};
struct LookupNote {
  NoteKind kind;
  RowIds rows;
};

struct AddressLookupResult {
  Outcome outcome = Outcome::not_found;
  std::string code;  // seven digits as published, when found
  std::optional<std::uint32_t> row;  // the row of the code found
  AddressStep step = AddressStep::municipality;
  std::vector<LookupNote> notes;  // in the order the log writes them
  // Which reading of the parse decided: 0 for the text as read, n for its
  // n-th numeral_name_end_readings entry.
  std::size_t reading = 0;

  // The rows decided on: the row of the code found, or the candidate rows of
  // several codes (those its note logs), in table order; none when not found.
  RowIds rows() const {
    if (row) return {*row};
    for (const LookupNote& note : notes) {
      if (note.kind == NoteKind::several_codes) return note.rows;
    }
    return {};
  }
};

class AddressLookup {
 public:
  explicit AddressLookup(const AddressIndex& index) : index_(index) {}

  // The address read into all its parts.
  ParsedAddress read(std::string_view address) const;

  // The postal code of an address as people write it. Reads only the parts
  // the steps need (the text, the place, the municipality's name, a listed
  // building); the town step reads the town candidates when it is reached,
  // and the numeral readings are read when the text as written finds only a
  // catch-all row.
  AddressLookupResult find(std::string_view address) const;
  // The postal code of an address read by read().
  AddressLookupResult find(const ParsedAddress& parsed) const;

 private:
  // The lookup of parsed; written, the text it was read from (a lookup reads its numeral readings only when it needs them).
  AddressLookupResult find(const ParsedAddress& parsed, std::string_view written) const;

  using Result = AddressLookupResult;
  // The town area written after the municipality (字 removed), and the rows it may belong to.
  struct TownAreaCandidates {
    std::string town_area;
    RowIds rows;  // a row found both with and without the text's の comes twice
    RowSpan municipality;
    std::string_view municipality_name;  // as the text begins with it
    bool read_without_no = false;        // rows were looked for with the text's の left out too
  };
  // An address with its municipality name written in full, and what the name
  // tells when it is a short name several municipalities share.
  struct Completion {
    std::string address;
    bool completed = false;  // the name was written short
    RowIds shared_rows;      // several municipalities of the name list the town: their rows of it
    bool short_name_unlisted = false;  // a ward name Tokyo shares (北区), none of whose wards lists the town
    // The municipality address begins with as the records write it, and the bytes of its
    // name, where the address stays as written; none otherwise.
    RowSpan municipality;
    std::size_t municipality_bytes = 0;
  };
  struct SameNamedTowns;
  // What the place as written tells: an answer; or that no row has that place;
  // or neither, when the towns of the municipality decide.
  struct PlaceMatch {
    std::optional<AddressLookupResult> answer;
    bool no_rows = false;
  };
  // address_lookup_context.h: one lookup of a parsed address, and the town readings its town steps read.
  struct TownRows;
  struct TownReading;
  struct Lookup;

  // A step: the answer it decides on, or none when it cannot decide.
  using Step = std::optional<Result> (AddressLookup::*)(Lookup&) const;
  struct StepEntry {
    const char* name;
    Step decide;
    // A town step reads lookup.town, and its answer is refined by Kyoto's streets.
    bool reads_town;
  };
  static const StepEntry kSteps[];

  // address_lookup.cpp: the table of steps, run over one reading of the address.
  Result run_steps(Lookup& lookup) const;
  Result run_steps(const ParsedAddress& parsed) const;

  // address_reader.cpp: the text read into its parts, with or without its numeral readings.
  enum class ReadDepth {
    for_steps,  // what the steps decide from
    whole,      // also the prefecture, the town candidates, the number part and the building
  };
  ParsedAddress read(std::string_view address, ReadDepth depth) const;
  ParsedAddress read_one(std::string_view address, ReadDepth depth) const;
  std::vector<ParsedAddress> read_numeral_readings(std::string_view address, ReadDepth depth) const;
  // The municipalities a text that names none as the records do names otherwise.
  void read_other_names(ParsedAddress& parsed) const;
  // address_reader_writings.cpp: text with a town written otherwise put as the data lists it:
  // the municipality written twice once, a koaza's brackets taken away, ケ/ガ/ノ left out put
  // back, a 条 written as the first number put as its town (TownWritings).
  // municipality: its rows and the bytes of its name at the start of text, when known.
  void put_as_listed(std::string& text, RowSpan municipality = {}, std::size_t name_bytes = 0) const;

  // address_lookup_buildings.cpp: the building the text names, and the floor it names.
  ParsedAddress::ListedBuilding listed_building(std::string_view text) const;
  std::optional<Result> by_building(Lookup& lookup) const;

  // address_lookup_municipality.cpp: the municipality name, written in full or short, and its catch-all rows.
  std::optional<Result> by_shared_municipality(Lookup& lookup) const;
  std::optional<Result> by_short_name_unlisted(Lookup& lookup) const;
  std::optional<Result> by_block_number_after_municipality(Lookup& lookup) const;
  std::optional<Result> by_municipality_catch_all(Lookup& lookup) const;
  std::optional<Result> by_no_municipality(Lookup& lookup) const;
  RowSpan municipality_rows(std::string_view address, std::string_view* name) const;
  Completion complete_municipality(std::string address) const;
  SameNamedTowns same_named_towns(const std::vector<std::string>& full_names, std::string_view rest) const;
  RowIds listed_town_rows(std::string_view address) const;
  TownAreaCandidates town_area_candidates(std::string_view address) const;
  // … where address begins with municipality, whose rows are rows.
  TownAreaCandidates town_area_candidates(std::string_view address, RowSpan rows, std::string_view municipality) const;
  Result municipality_catch_all(const RowIds& rows) const;

  // address_lookup_town.cpp: the place of the town reading, and the towns of its municipality.
  std::optional<Result> by_exact_place(Lookup& lookup) const;
  std::optional<Result> by_town_and_koaza(Lookup& lookup) const;
  std::optional<Result> by_longest_town(Lookup& lookup) const;
  // place: the address without its house number (HouseNumberRemover::remove).
  PlaceMatch match_place(std::string_view address, std::string_view place) const;
  // What a town reading's steps read, each read once when a step first needs it.
  const PlaceMatch& place_match(TownReading& reading) const;
  const TownAreaCandidates& candidates(TownReading& reading) const;
  const TownRows& town_rows(TownReading& reading) const;
  // Whether the place with 町 added to or taken from its end is listed where the place as
  // written is not (富任 for 富任町): then the text as written answers only as a listed town
  // written differently, and the town steps read the toggled text next.
  bool cho_toggled_listed(Lookup& lookup) const;
  // Whether place has a 字 written right after a listed town (長町字南町): it begins that
  // town's koaza, so no 町 toggled after it makes a longer town of it.
  bool koaza_after_listed_town(std::string_view address, std::string_view place) const;

  // address_lookup_town_after_oaza.cpp: the answer for another listed town of municipality
  // written right after the town whose rows are `town` in town_text (芦峅寺天狗平); none
  // where the text goes on with a number part or a koaza of the town. written: the text as written.
  std::optional<Result> town_listed_after(const RowIds& town, std::string_view town_text, RowSpan municipality,
                                          std::string_view written) const;

  // address_lookup_town_variants.cpp: a listed town written differently.
  std::optional<Result> by_longer_town_with_variants(Lookup& lookup) const;
  std::optional<Result> by_town_written_differently(Lookup& lookup) const;
  // With verbatim, a listed town takes that many bytes of town_text as written, and only a
  // longer town written with variant characters counts (磯鶏石﨑 for 磯鶏石崎 after 磯鶏).
  // not_taken: listed towns the text begins with but goes on from as another name.
  std::optional<Result> town_written_differently(RowSpan municipality, std::string_view town_text,
                                                 std::string_view address, std::size_t verbatim = 0,
                                                 const RowIds& not_taken = {}) const;
  // The rows of the listed towns town_text is closest to as written differently, and in taken
  // the bytes of town_text their name takes; none when no town fits.
  RowIds closest_writings(RowSpan municipality, std::string_view town_text, std::string_view address,
                          std::size_t verbatim, std::size_t& taken, const RowIds& not_taken = {}) const;
  // Rows of the few towns a rarer writing stands for, where no name fits otherwise: 町 for the
  // 丁 that ends a name (七番町 for 七番丁), 条 left out of a grid town (南1西 for 南1条西); the
  // longest written name decides, its bytes into taken.
  RowIds towns_written_rarely(RowSpan municipality, std::string_view town_text, std::size_t& taken,
                              const RowIds& not_taken) const;
  // chosen, the answer for the listed town `town` that begins town_text, or "***" when a
  // longer listed town fits the text with 町 left out (佐久間大井: 佐久 or 佐久間町大井);
  // not_taken as for closest_writings.
  Result unless_cho_left_out(Result chosen, const RowIds& town, RowSpan municipality, std::string_view town_text,
                             std::string_view address, const RowIds& not_taken) const;
  // Whether text begins with digits written for a name's numeral (3番町 for 三番町).
  static bool begins_with_numbered_name(std::string_view text);

  // address_lookup_spelling.cpp: the one listed town a town no other step finds is a spelling of;
  // town_text[0, name_end) going on after the listed town with kanji where one longer town
  // of the municipality has kana (三津埠頭 for 三津ふ頭), or with kana its reading has where
  // that town has kanji (三津ふとう): that town's row.
  std::optional<Result> longer_town_by_spelling(RowSpan municipality, std::string_view listed,
                                                std::string_view town_text, std::size_t name_end,
                                                std::string_view address) const;
  std::optional<Result> by_spelling(Lookup& lookup) const;
  // A listed town a written name town_text[0, name_end) is a spelling of.
  struct SpellingFit {
    std::string_view town;
    std::size_t name_end;
    AddressStep step;
    bool by_reading = false;  // kana written for the town's kanji, as its reading has them
    std::size_t slipped_at = 0;  // for a slip, the code point of the name it replaces
  };
  // The answer of towns one written name fits: the one whose rows take the number part,
  // "***" where several do (with the catch-all's rows where more do than a slip can stand for,
  // each by the same kanji), not_found where more do by different kanji or, for a name
  // named_elsewhere (another prefecture lists it as a town), where more than one does; none
  // where none does.
  std::optional<Result> spelled_towns(RowSpan municipality, std::span<const SpellingFit> fits,
                                      std::string_view town_text, std::string_view address,
                                      bool named_elsewhere) const;

  // address_lookup_numbers.cpp: telling the rows of one town area apart.
  // The chome block numbers after a place several rows share read as (3-5-2 → 3丁目); none
  // when they read as no chome of the place: the town steps decide.
  std::optional<Result> chome_of_block_number(const RowIds& rows, std::string_view place, std::string_view address) const;
  // The chome a number part written as block numbers (3-5-2) reads as among rows; empty where
  // it reads as a lot (番地 after it, 大字 written) and rows hold more than chome.
  std::string block_chome(const RowIds& rows, std::string_view number_part, std::string_view address) const;
  Result within_town_area(const RowIds& rows, std::string_view town_area, std::string_view address) const;
  // The bytes of a name that rest begins with, written after 字 in address, that no row of
  // rows names as its koaza or in its remark; 0 where rest begins with no such name.
  std::size_t unlisted_aza_bytes(const RowIds& rows, std::string_view rest, std::string_view address) const;
  std::optional<Result> by_numbers(const RowIds& rows, std::string_view rest, std::string_view address) const;
  // The rows of a town told apart by what their remarks cover: the numbers rest writes
  // (a 線 or 条 where the remarks count them: 士幌西1線158, 美栄町西6線90), after a koaza an
  // item names (今熊1198) or right after the town. Rows whose ranges both
  // hold them with different codes: several. Numbers no remark covers: the koaza's own row,
  // else the town's row without a sub-area, where no other koaza row may hold them.
  std::optional<Result> by_remark_ranges(const RowIds& rows, std::string_view rest) const;
  // The answer for numbers no remark covers wholly (some: the rows whose remarks cover them in
  // part; unread: a remark of rows is not read wholly).
  std::optional<Result> outside_remark_ranges(const RowIds& rows, std::string_view name, RowIds some,
                                              bool unread) const;
  std::optional<Result> by_oaza(const RowIds& rows, std::string_view address) const;
  Result by_koaza(const RowIds& rows, std::string_view rest) const;
  // no_number: rest holds no number; lot_alone: it is a lot and no chome (no koaza name written).
  Result without_koaza(const RowIds& rows, bool no_number, bool lot_alone) const;

  // address_lookup_kyoto.cpp: Kyoto-city streets. The ward-street step, and the rule every
  // town step's answer passes: for an address written as Kyoto's, the catch-all notes of
  // the street step alone, and a street description matched from the end where the answer
  // is a ward's catch-all code.
  std::optional<Result> by_kyoto_ward_street(Lookup& lookup) const;
  Result kyoto_street(const ParsedAddress& parsed, Result town_answer) const;
  Result refine_kyoto_street(std::string_view address, Result town_answer) const;
  std::optional<Result> kyoto_town(const RowIds& ward, std::string_view town) const;

  // address_lookup_other_names.cpp: a municipality named otherwise than the records do.
  struct OtherName {
    std::string_view pref;  // the prefecture the text begins with; empty when none
    std::string_view name;  // the other name as written after it: 香取郡小見川町, 横浜, 浜松市
    std::string city;       // for a city's wards, the city as the index knows it: 横浜 or 横浜市
    // The pref + city names it stands for now, in the prefecture written when one is.
    std::vector<std::string_view> municipalities;
  };
  // The longest former municipality name the text begins with (after its prefecture).
  std::optional<OtherName> former_municipality_name(std::string_view text) const;
  // The longest designated city the text begins with, with or without its 市, and its wards.
  std::optional<OtherName> city_of_wards(std::string_view text) const;
  // The ward of city written right after it (横浜鶴見区 → 横浜市鶴見区) and the bytes of rest its
  // name takes; none when rest begins with no ward of the city.
  static std::pair<std::string_view, std::size_t> ward_written_after(const OtherName& city, std::string_view rest);
  // 香取郡小見川町 read as 香取市 (小見川町 merged into it), with its old name kept as a town.
  std::optional<Result> by_former_municipality(Lookup& lookup) const;
  // A municipality merged into the one found, written after it (加賀市山中町下谷町), or its
  // area written as a ward the municipality does not have (奥州市水沢区東町).
  struct FormerArea {
    std::size_t name_bytes = 0;  // of the text after the municipality: 山中町, 水沢区
    std::string_view name;       // the merged municipality without its county: 山中町; empty for a ward
    std::string_view stem;       // without 市/町/村 or 区: 山中, 水沢
    // The stem of a name of two characters, one character (上 of 上村): read only as the
    // beginning of a town that takes the whole name written after it (上村南 for 上南).
    std::string_view short_stem;
  };
  std::optional<FormerArea> former_area_written(std::string_view pref_city, std::string_view rest) const;
  // The town after it read in the area's towns of the found municipality.
  std::optional<Result> by_former_area_in_municipality(Lookup& lookup) const;
  // The town after an old name of two characters read with the name's first character.
  std::optional<Result> by_short_stem(std::string_view municipality, std::string_view stem,
                                      std::string_view town) const;
  // Whether town_text goes on after the listed town whose rows are `town` with 区, 市, 町 or
  // 村 and a name: the town may be the stem of a merged municipality (古川区上中目).
  bool former_area_follows(const RowIds& town, std::string_view town_text) const;
  // For a town step's several codes where the town text begins with a municipality merged
  // into the one found: the merged town's reading where it finds one of them (黒瀬町楢原東 is
  // 黒瀬楢原東, not 黒瀬町楢原 and a name; 嬉野町森本町 is 嬉野森本町); none otherwise.
  std::optional<Result> former_area_decides(Lookup& lookup, const Result& several) const;
  // Whether pref_city took over the municipality named former.
  bool took_over_name(std::string_view pref_city, std::string_view former) const;
  // Whether the digits text begins with are a numeral of a name (1条通 for 一条通), not its number.
  static bool numeral_begins_name(std::string_view text);
  // The answer of rows, logged as a former municipality's name read.
  Result former_name_read(const RowIds& rows) const;
  // 浜松市半田山, 浜松市東区半田山 (a ward of before 2024) or 横浜鶴見区, read in the city's wards.
  std::optional<Result> by_ward_left_out(Lookup& lookup) const;
  // The steps' answer for text, a municipality's name as the records write it put in place
  // of another name; other names are not tried again.
  Result lookup_as_listed(std::string_view text) const;
  // The rows that answer decides on where it finds a listed town; none for a catch-all row
  // or nothing found.
  static RowIds listed_town_answer(const Result& answer);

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

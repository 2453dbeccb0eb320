#pragma once
// An address read once into its parts (AddressLookup::read): what the lookup
// decides from, and what a caller may show or check (the prefecture, the
// municipality and town as the records spell them, the number part, the
// building) without reading the text again.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tavoru_engine/address/address_index.h"
#include "tavoru_engine/text/number_part.h"

namespace tavoru::engine {

// How a municipality name at the start of the text was found.
enum class MunicipalityFound {
  written_in_full,  // as the records write it, with or without the prefecture (東京都千代田区, 千代田区)
  county_or_prefecture_left_out,  // 東神楽町 for 上川郡東神楽町, 北区 for 東京都北区
  // Named otherwise than the records name it; the text after the name is read as
  // the town of each candidate:
  ward_left_out,  // a designated city without its ward or its 市, or with a former ward: 浜松市東区 → 浜松市中央区 …
  former_name,    // a municipality merged into another: 香取郡小見川町 → 香取市
};

// Whether the records write the municipality as the text does, so that the town
// follows its name in the text.
constexpr bool named_as_listed(MunicipalityFound how) {
  return how == MunicipalityFound::written_in_full || how == MunicipalityFound::county_or_prefecture_left_out;
}

// A municipality the text may begin with.
struct MunicipalityCandidate {
  std::string name;  // as the records write it, with the prefecture when the text has it
  MunicipalityFound how = MunicipalityFound::written_in_full;
  RowSpan rows;  // its rows, in table order
};

// A row whose town area may begin the text after the municipality: its town
// area (字 removed) does, with or without the text's の, or it is a catch-all
// or "*" row, which any text may fall under.
struct TownCandidate {
  std::uint32_t row = 0;
  std::uint32_t town_bytes = 0;  // bytes of the row's town area (字 removed): 0 for a catch-all row
};

// A building, and the floor and room, written after the number part.
struct BuildingPart {
  std::string name;   // as written; empty when none
  std::string floor;  // "12" of 12階 or 12F, "B1" for a floor below ground; empty when none
  std::string room;   // "305" of 305号室; empty when none
};

// What AddressLookup::read reads. A lookup of a text (AddressLookup::find)
// reads only what its steps decide from (written_as_kyoto, text, the
// short-name fields, listed_municipality, place, listed_buildings), and the
// numeral readings only when it needs them; the other parts stay empty there.
struct ParsedAddress {
  std::string written;     // as the caller gave it
  bool written_as_kyoto = false;  // written beginning with 京都市 or 京都府京都市
  std::string normalized;  // normalize_address with 番地 kept
  // normalized with a municipality name written short put in full, and then
  // Kyoto's street-junction forms unified: the text the steps match.
  std::string text;
  std::string prefecture;  // as the records write it; empty when the text has none
  // Longest name first. Named otherwise than the records name it (a former name, a
  // city's wards), each municipality it stands for: a former name's before a city's.
  std::vector<MunicipalityCandidate> municipalities;
  bool municipality_written_short = false;  // text has it in full, the written text short
  // The municipality text begins with as the records write it, found while putting
  // a short name in full, and the bytes of text its name takes; none where the name
  // was put in full or none begins text (municipalities tells all it may be).
  RowSpan listed_municipality;
  std::size_t listed_municipality_bytes = 0;
  // A short municipality name several municipalities share: those that list
  // the town written after it (their rows of that town), or none listing it.
  RowIds shared_municipality_rows;
  bool short_name_lists_no_town = false;
  // The town candidates; read by AddressLookup::read, and by a lookup only when it reaches the towns.
  bool towns_read = false;
  std::string town_text;  // the text after the municipality, 字 removed
  std::vector<TownCandidate> towns;  // in table order; a row found both with and without の comes twice
  std::string place;        // text cut before its number part
  std::string number_text;  // the number part as written after place
  NumberPart numbers;
  BuildingPart building;
  std::string rest;  // what was left unread after the number part and the building
  // A building of the index's floor-by-floor buildings the text names, and
  // the floor label (12階; empty below ground) its floor rows are chosen by:
  // first as normalized, then in text when the municipality was written short.
  struct ListedBuilding {
    const Building* building = nullptr;
    std::string floor_label;
  };
  std::array<ListedBuilding, 2> listed_buildings;
  // The text read again with the end of a town's name taken from the numerals
  // before its first 番地 (古豊千四十四番地 → 古豊千 + 44番地, fewest kept
  // first): tried when the text as written finds only a catch-all row.
  std::vector<ParsedAddress> numeral_name_end_readings;
  bool numeral_readings_read = false;
};

}  // namespace tavoru::engine

#pragma once
// Office addresses read into the two parts an office lookup compares: the
// place (prefecture, municipality, town) and the lot (the numbers after it).
#include <string>
#include <string_view>

namespace tavoru::engine {

struct OfficeAddress {
  std::string normalized;       // normalize_office_address
  std::size_t place_bytes = 0;  // of normalized, before the number part
  std::string lot;              // the number part's numbers joined by "-": 3丁目2番1号 and 3-2-1 → "3-2-1"
  std::string box;              // the number of a post-office box written in it: "230" of （晴海郵便局私書箱第２３０号）
  std::string_view place() const { return std::string_view(normalized).substr(0, place_bytes); }
};

// A building, floor or room after the lot (written after a space: 「4-6-1 4号館」)
// is left out, so its numbers never continue the lot's.
OfficeAddress read_office_address(std::string_view address);

// A town as an office lookup compares it: が left out, which some write and
// some do not (榴岡, 榴ケ岡 → 榴が岡 once normalised).
std::string comparable_town(std::string_view town);

// The numbers a number part begins with, as the address lookup reads them
// (read_number_part, its kanji house numerals as digits), in the order the
// parts are written (条, 丁目, 地割, lot, sub-number) without leading zeros
// and joined by "-"; the reading stops at anything else (a building's name).
std::string read_lot_numbers(std::string_view number_part);

// True when one lot's numbers begin the other's (3-2 and 3-2-1; an empty lot
// begins every lot), false when they disagree (1-41 and 1-42, 3-2 and 3-21).
bool lots_agree(std::string_view a, std::string_view b);

}  // namespace tavoru::engine

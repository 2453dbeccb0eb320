#pragma once
// An address split into the parts a mailing system keeps in columns of their
// own, the place (prefecture, municipality, town area) as the address data
// spells it, and the whole written in one form for matching duplicates.
#include <string>
#include <string_view>

#include "tavoru_engine/address/parsed_address.h"

namespace tavoru::app {

struct AddressParts {
  std::string prefecture;    // 東京都
  std::string municipality;  // 千代田区, 上川郡東神楽町
  std::string town_area;     // 丸の内, without the data's remarks
  std::string number;        // 2-7-2: digits and dashes
  std::string building;      // building, floor and room
};

// A published town area without its remarks: 「以下に掲載がない場合」 and
// 「…の次に番地がくる場合」 are no town, a bracketed list or note goes
// (丸の内（次のビルを除く） → 丸の内, 大通西（２０〜２８丁目） → 大通西).
std::string town_without_remarks(std::string_view published_town_area);

// The number part in one writing: chome, lot and sub-number joined by dashes
// (2丁目7番2号 → 2-7-2), each with its word when one between is missing
// (3丁目5号); a 条 (with_jyo, when the town does not hold it) and a 地割 before.
std::string number_text(const engine::NumberPart& numbers, bool with_jyo);

// The building in one writing: its name (name_as_written, or else the
// parsed one), 12階 or 地下1階, 305号室, and what was left unread, joined by spaces.
std::string building_text(const engine::BuildingPart& building, std::string_view name_as_written,
                          std::string_view rest);

// The address as one text for matching duplicates: the place as the data spells
// it, then the number and the building; empty when the place is unknown.
std::string normalized_address(const AddressParts& parts);

}  // namespace tavoru::app

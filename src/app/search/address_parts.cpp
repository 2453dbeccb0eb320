/*
 * Writes a parsed address's parts as text. It strips the data's remarks from a town area, writes
 * the number and building parts each in one form, and joins the parts into one text for matching
 * duplicates.
 */
#include "app/search/address_parts.h"

#include <array>

namespace tavoru::app {

namespace {

// Remarks that stand for no town of their own.
constexpr std::array<std::string_view, 2> kNoTown = {"以下に掲載がない場合", "の次に番地がくる場合"};

void append_word(std::string& text, std::string_view word) {
  if (word.empty()) return;
  if (!text.empty()) text += ' ';
  text += word;
}

}  // namespace

std::string town_without_remarks(std::string_view published_town_area) {
  for (const std::string_view remark : kNoTown) {
    if (published_town_area.ends_with(remark)) return {};
  }
  // find returns npos when there is no bracket, and substr then keeps the whole text.
  const std::size_t bracket = published_town_area.find("（");
  return std::string(published_town_area.substr(0, bracket));
}

std::string number_text(const engine::NumberPart& numbers, bool with_jyo) {
  std::string text;
  // A jyo of 3 gives "3条", but only when with_jyo is set.
  if (with_jyo && numbers.jyo) text += std::to_string(*numbers.jyo) + "条";
  if (numbers.chiwari) text += "第" + std::to_string(*numbers.chiwari) + "地割";
  const auto number = [](const std::optional<std::uint32_t>& n) { return n ? std::to_string(*n) : std::string(); };
  const std::string chome = number(numbers.chome);
  // The lot letter is written only when there is a lot number.
  const std::string lot = numbers.lot ? numbers.lot_letter + number(numbers.lot) : std::string();
  const std::string sub = number(numbers.sub_number);
  // Dashes say which number is which only when no lot is missing before a sub-number.
  if (lot.empty() && !sub.empty()) return text + (chome.empty() ? "" : chome + "丁目") + sub + "号";
  std::string joined;
  for (const std::string& part : {chome, lot, sub}) {
    if (part.empty()) continue;
    if (!joined.empty()) joined += '-';
    joined += part;
  }
  return text + joined;
}

std::string building_text(const engine::BuildingPart& building, std::string_view name_as_written,
                          std::string_view rest) {
  std::string text(name_as_written.empty() ? std::string_view(building.name) : name_as_written);
  // Floor "B1" gives "地下1階" and "12" gives "12階".
  if (building.floor.starts_with("B")) {
    append_word(text, "地下" + building.floor.substr(1) + "階");
  } else if (!building.floor.empty()) {
    append_word(text, building.floor + "階");
  }
  if (!building.room.empty()) append_word(text, building.room + "号室");
  append_word(text, rest);
  return text;
}

std::string normalized_address(const AddressParts& parts) {
  // An address with no prefecture gives empty text, so it never matches another address.
  if (parts.prefecture.empty()) return {};
  std::string text = parts.prefecture + parts.municipality + parts.town_area + parts.number;
  if (!parts.building.empty()) text += (parts.number.empty() ? "" : " ") + parts.building;
  return text;
}

}  // namespace tavoru::app

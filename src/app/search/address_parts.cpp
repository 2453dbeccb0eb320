#include "app/search/address_parts.h"

#include <array>

namespace tavoru::app {

namespace {

// Remarks that stand for no town of their own.
constexpr std::array<std::string_view, 2> kNoTown = {"以下に掲載がない場合", "の次に番地がくる場合"};

// The units a number part is written with; each ends one number.
constexpr std::array<std::string_view, 5> kNumberUnits = {"丁目", "番地", "番", "号", "-"};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string town_without_remarks(std::string_view published_town_area) {
  for (const std::string_view remark : kNoTown) {
    if (published_town_area.ends_with(remark)) return {};
  }
  const std::size_t bracket = published_town_area.find("（");
  return std::string(published_town_area.substr(0, bracket));
}

NumberPart read_number_part(std::string_view rest) {
  NumberPart part;
  std::size_t i = 0;
  while (i < rest.size() && is_digit(rest[i])) {
    const std::size_t start = i;
    while (i < rest.size() && is_digit(rest[i])) ++i;
    if (!part.number.empty()) part.number += '-';
    part.number.append(rest.substr(start, i - start));
    std::size_t after_unit = i;
    for (const std::string_view unit : kNumberUnits) {
      if (rest.substr(i).starts_with(unit)) {
        after_unit = i + unit.size();
        break;
      }
    }
    // A number is followed by another only across a unit; a dash before
    // anything but a digit belongs to neither.
    if (after_unit == i || after_unit == rest.size() || !is_digit(rest[after_unit])) {
      if (after_unit != i && rest.substr(i, after_unit - i) != "-") i = after_unit;
      break;
    }
    i = after_unit;
  }
  std::string_view building = rest.substr(i);
  while (building.starts_with("-")) building.remove_prefix(1);
  part.building = std::string(building);
  return part;
}

std::string normalized_address(const AddressParts& parts) {
  if (parts.prefecture.empty()) return {};
  std::string text = parts.prefecture + parts.municipality + parts.town_area + parts.number;
  if (!parts.building.empty()) text += (parts.number.empty() ? "" : " ") + parts.building;
  return text;
}

}  // namespace tavoru::app

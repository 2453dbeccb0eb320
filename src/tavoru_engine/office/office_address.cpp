#include "tavoru_engine/office/office_address.h"

#include <charconv>
#include <iterator>

#include "tavoru_engine/office/office_text.h"
#include "tavoru_engine/text/house_number.h"
#include "tavoru_engine/text/normalize.h"
#include "tavoru_engine/text/number_part.h"
#include "tavoru_engine/text/unicode.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

namespace {

bool is_written_digit(char32_t cp) { return (cp >= U'0' && cp <= U'9') || (cp >= U'０' && cp <= U'９'); }

// The address before the first white space that follows a digit: what comes
// after the lot and a space is a building, a floor or a room.
std::string_view without_building(std::string_view address) {
  bool after_digit = false;
  for (std::size_t i = 0; i < address.size();) {
    const std::size_t start = i;
    const char32_t cp = utf8::next(address, i);
    if (after_digit && unicode::is_white_space(cp)) return address.substr(0, start);
    after_digit = is_written_digit(cp);
  }
  return address;
}

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// The word before a post-office box's number, which the box's own code is published with.
constexpr std::string_view kPostOfficeBox = "私書箱";

// The digits after 私書箱 (and 第) in a normalised address; empty without a box.
std::string box_number(std::string_view normalized) {
  const std::size_t at = normalized.find(kPostOfficeBox);
  if (at == std::string_view::npos) return {};
  std::size_t i = at + kPostOfficeBox.size();
  if (normalized.substr(i).starts_with("第")) i += std::string_view("第").size();
  while (i + 1 < normalized.size() && normalized[i] == '0' && is_ascii_digit(normalized[i + 1])) ++i;
  std::string digits;
  while (i < normalized.size() && is_ascii_digit(normalized[i])) digits += normalized[i++];
  return digits;
}

}  // namespace

std::string read_lot_numbers(std::string_view number_part) {
  std::size_t read_to = 0;
  std::string lot;
  for (const std::uint32_t number : read_number_part(number_part, read_to).numbers) {
    if (!lot.empty()) lot += '-';
    char digits[10];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    lot.append(digits, end);
  }
  return lot;
}

OfficeAddress read_office_address(std::string_view address) {
  OfficeAddress out;
  // A postal code written before the address (〒100-0005 東京都…) is no part of it.
  out.normalized = normalize_office_address(without_building(without_written_postal_code(address)));
  out.place_bytes = house_number_remover().kept_length(out.normalized, false);
  out.lot = read_lot_numbers(std::string_view(out.normalized).substr(out.place_bytes));
  out.box = box_number(out.normalized);
  return out;
}

std::string comparable_town(std::string_view town) {
  std::string out(town);
  utf8::replace_all(out, "が", "");
  return out;
}

bool lots_agree(std::string_view a, std::string_view b) {
  if (a.size() > b.size()) std::swap(a, b);
  return b.starts_with(a) && (a.empty() || a.size() == b.size() || b[a.size()] == '-');
}

}  // namespace tavoru::engine

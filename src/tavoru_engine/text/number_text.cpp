/*
 * Turns runs of Unicode decimal digits into ASCII digit strings and compares them by value.
 * first_number and compare_numbers both go through ascii_digits.
 */
#include "tavoru_engine/text/number_text.h"

#include <unicode/uchar.h>

#include "tavoru_engine/text/unicode.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

std::string ascii_digits(std::string_view digits) {
  std::string out;
  out.reserve(digits.size());
  std::size_t i = 0;
  while (i < digits.size()) {
    const char32_t cp = utf8::next(digits, i);
    // ASCII subtracts '0' and anything else asks ICU, which gives -1 for a non-digit; values
    // outside 0 to 9 are dropped, so "１２a" gives "12".
    const int value = cp < 0x80 ? static_cast<int>(cp) - '0' : u_charDigitValue(static_cast<UChar32>(cp));
    if (value >= 0 && value <= 9) out.push_back(static_cast<char>('0' + value));
  }
  return out;
}

std::optional<std::string> first_number(std::string_view text) {
  std::size_t i = 0;
  std::size_t begin = std::string_view::npos;
  while (i < text.size()) {
    const std::size_t at = i;
    const bool digit = unicode::is_decimal_digit(utf8::next(text, i));
    if (digit && begin == std::string_view::npos) begin = at;
    if (!digit && begin != std::string_view::npos) return ascii_digits(text.substr(begin, at - begin));
  }
  if (begin == std::string_view::npos) return std::nullopt;
  return ascii_digits(text.substr(begin));
}

int compare_numbers(std::string_view a, std::string_view b) {
  const std::string x = ascii_digits(a);
  const std::string y = ascii_digits(b);
  // find_first_not_of gives npos for all zeros, so min leaves "000" empty, equal to "0".
  const std::string_view sx = std::string_view(x).substr(std::min(x.find_first_not_of('0'), x.size()));
  const std::string_view sy = std::string_view(y).substr(std::min(y.find_first_not_of('0'), y.size()));
  // Without leading zeros, more digits means larger: "0099" against "100" gives -1.
  if (sx.size() != sy.size()) return sx.size() < sy.size() ? -1 : 1;
  return sx.compare(sy);
}

}  // namespace tavoru::engine

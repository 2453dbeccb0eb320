#pragma once
// Numbers read from address texts: runs of decimal digits of any length,
// compared by value without converting them to machine integers.
#include <optional>
#include <string>
#include <string_view>

#include "tavoru_engine/text/unicode.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

// Whether text from byte at (a code point's start) begins, or text ends, with a decimal digit
// (any Unicode one): whether a number follows a name, or a name ends in one. Inline: the
// lookup steps ask it of every text.
inline bool starts_with_digit(std::string_view text, std::size_t at = 0) {
  return at < text.size() && unicode::is_decimal_digit(utf8::next(text, at));
}
inline bool ends_with_digit(std::string_view text) { return unicode::is_decimal_digit(utf8::last(text)); }

// The run of digits as ASCII digits (any Unicode decimal digit counts).
std::string ascii_digits(std::string_view digits);

// The first run of decimal digits in text, as ASCII digits; nullopt when there is none.
std::optional<std::string> first_number(std::string_view text);

// Compares two runs of decimal digits by value: negative, zero or positive.
int compare_numbers(std::string_view a, std::string_view b);

}  // namespace tavoru::engine

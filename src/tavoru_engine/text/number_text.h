#pragma once
// Numbers read from address texts: runs of decimal digits of any length,
// compared by value without converting them to machine integers.
#include <optional>
#include <string>
#include <string_view>

namespace tavoru::engine {

// The run of digits as ASCII digits (any Unicode decimal digit counts).
std::string ascii_digits(std::string_view digits);

// The first run of decimal digits in text, as ASCII digits; nullopt when there is none.
std::optional<std::string> first_number(std::string_view text);

// Compares two runs of decimal digits by value: negative, zero or positive.
int compare_numbers(std::string_view a, std::string_view b);

}  // namespace tavoru::engine

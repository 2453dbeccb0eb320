#pragma once
// Reading the number part of a normalised address (the chome, lot and house
// numbers after its place) into its parts: the address lookup and the office
// lookup read it the same way.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavoru::engine {

// The number part read into its parts; each absent where the text has none.
// Block numbers joined by "-" fill chome (when three are written), lot and
// sub-number in that order: 3-5-2 is chome 3, lot 5, sub-number 2.
struct NumberPart {
  std::optional<std::uint32_t> jyo;         // 条: 北1条 → 1
  std::optional<std::uint32_t> chome;       // 丁目: 3丁目 → 3
  std::optional<std::uint32_t> chiwari;     // 地割: 第3地割 → 3
  std::string lot_letter;                   // a lot's letter: イ of イ123番地, 甲 of 甲45
  std::optional<std::uint32_t> lot;         // 番地 or 番: 12番地 → 12
  std::optional<std::uint32_t> sub_number;  // 号 or the number after the lot: 12-3 → 3
  // Every number read, in the order written, those the parts above have no
  // room for as well: 3丁目2番1-404 → 3, 2, 1, 404.
  std::vector<std::uint32_t> numbers;
};

// The number part: numbers before 丁目, 条, 地割, 番地, 番 and 号, and block
// numbers joined by "-" (3-5-2), read from the start of text (its numerals
// already ASCII digits); read_to, the bytes read.
NumberPart read_number_part(std::string_view text, std::size_t& read_to);

// The digits at text[i], read as a number; i moves past them. Numbers too long
// for 32 bits keep their last digits' value: no address has one.
std::uint32_t read_digits(std::string_view text, std::size_t& i);

}  // namespace tavoru::engine

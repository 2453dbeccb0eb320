#pragma once
// Cutting the number part (chome, block, lot and house numbers) off a
// normalised address, keeping the place name in front of it. The table build
// and the lookups cut with the same remover, so an address and the rows of its
// town area reduce to the same text.
#include <string>
#include <string_view>
#include <deque>

#include "tavoru_engine/text/regex.h"

namespace tavoru::engine {

class HouseNumberRemover {
 public:
  HouseNumberRemover();
  HouseNumberRemover(const HouseNumberRemover&) = delete;
  HouseNumberRemover& operator=(const HouseNumberRemover&) = delete;

  // The address up to its first number that is not the number of a 区, 条 or
  // 線 (a 第 written directly before that number goes too); with leave_chome
  // the chome ("3丁目") is kept as well. Always a prefix of the address; the
  // whole address when the chosen pattern does not match.
  std::string remove(std::string_view address, bool leave_chome) const;
  // The length in bytes of that prefix.
  std::size_t kept_length(std::string_view address, bool leave_chome) const;

  // The chome a number part written as block numbers begins with: the 3 of
  // "本町3-5-2" (one or two digits before a "-" and a digit); empty when none.
  std::string_view block_chome(std::string_view text) const;

 private:
  // kept_length where no numbered 区, 条 or 線 is kept and no chome: the text
  // before its first number (and a 第 directly before it), else before its last
  // 丁目 ahead of the first number or 第; the whole text when nothing comes
  // before the cut, when a line break follows it, or when the text is not
  // well-formed UTF-8. That is the pattern ^([^\d第]+)(第?\d|丁目).*$, read as a
  // scan: it runs on every address and every record.
  static std::size_t kept_before_first_number(std::string_view address);

  // The number part begins with a one- or two-digit number and "-": group 1 reads as the chome.
  const Regex chome_{"^\\D*(\\d{1,2})\\-\\d"};
  // One compiled pattern per row of the cut rules (house_number.cpp).
  std::deque<Regex> cuts_;
};

// The one remover; immutable, so any thread may use it.
const HouseNumberRemover& house_number_remover();

// Whether cp is a letter a lot is written with before its number: the イ of イ123番地, the 甲 of 甲45.
bool is_lot_letter(char32_t cp);

// The bytes of a lot letter at text[at] that a number follows (ヌ of ヌ10); 0 where none stands there.
std::size_t lot_letter_bytes(std::string_view text, std::size_t at);

}  // namespace tavoru::engine

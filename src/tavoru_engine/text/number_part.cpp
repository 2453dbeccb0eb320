// The number part of a normalised address read into its parts.
#include "tavoru_engine/text/number_part.h"

#include <algorithm>
#include <array>
#include <utility>

#include "tavoru_engine/text/house_number.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

namespace {

// The words a number stands before in the number part, and the part each fills.
struct NumberWord {
  std::string_view word;
  std::optional<std::uint32_t> NumberPart::*part;
};

constexpr NumberWord kNumberWords[] = {
    {"丁目", &NumberPart::chome},       // 3丁目
    {"条", &NumberPart::jyo},           // 東2条 (in the number part when no place keeps it)
    {"地割", &NumberPart::chiwari},     // 第3地割
    {"番地", &NumberPart::lot},         // 12番地
    {"番", &NumberPart::lot},           // 12番
    {"号", &NumberPart::sub_number},    // 5号
};

}  // namespace

std::uint32_t read_digits(std::string_view text, std::size_t& i) {
  std::uint32_t n = 0;
  for (; i < text.size() && utf8::is_ascii_digit(text[i]); ++i) n = n * 10 + static_cast<std::uint32_t>(text[i] - '0');
  return n;
}

NumberPart read_number_part(std::string_view text, std::size_t& read_to) {
  NumberPart parts;
  parts.numbers.reserve(4);
  // The first three numbers no word follows, in order: only those fill parts.
  std::array<std::uint32_t, 3> block{};
  std::size_t blocks = 0;
  // Once the parts are full, the numbers that follow are a building's or a
  // room's: kept in numbers only, and read_to stays before them.
  bool parts_full = false;
  read_to = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t j = i;
    if (text.substr(j).starts_with("第")) j += std::string_view("第").size();
    const std::string_view letter = text.substr(j, lot_letter_bytes(text, j));
    j += letter.size();
    if (j == text.size() || !utf8::is_ascii_digit(text[j])) break;
    const std::uint32_t n = read_digits(text, j);
    parts.numbers.push_back(n);
    const NumberWord* word = nullptr;
    for (const NumberWord& w : kNumberWords) {
      if (text.substr(j).starts_with(w.word)) {
        word = &w;
        break;
      }
    }
    const bool word_has_room = word != nullptr && !(parts.*word->part);
    if (!parts_full) {
      // A number no part is left for (the 405 of 2-7-2-405) is a room's, not the number part's.
      const auto free = std::ranges::count_if(std::array{parts.chome, parts.lot, parts.sub_number},
                                              [](const auto& part) { return !part; });
      parts_full = !word_has_room && std::cmp_greater_equal(blocks, free);
    }
    if (!parts_full) {
      if (word_has_room) {
        parts.*word->part = n;
      } else {
        block[blocks++] = n;
      }
      if (!letter.empty()) parts.lot_letter = letter;
    }
    if (word_has_room) j += word->word.size();
    if (j < text.size() && text[j] == '-') ++j;
    i = j;
    if (!parts_full) read_to = j;
    // 号 is the last unit: a number after it is a building's (5号 一番館).
    if (parts.sub_number) parts_full = true;
  }
  // Three block numbers are chome, lot and sub-number; fewer fill lot, then sub-number.
  std::size_t b = 0;
  if (blocks == 3 && !parts.chome) parts.chome = block[b++];
  for (auto* part : {&parts.lot, &parts.sub_number}) {
    if (b < blocks && !*part) *part = block[b++];
  }
  return parts;
}

}  // namespace tavoru::engine

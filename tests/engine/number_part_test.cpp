// The number part of a normalised address read into its parts, and every
// number in the order written (what the office lookup compares); whether a text
// begins or ends with a digit.
#include <gtest/gtest.h>

#include "tavoru_engine/text/number_part.h"
#include "tavoru_engine/text/number_text.h"

namespace {

using tavoru::engine::read_number_part;

TEST(NumberPartReading, PartsAndEveryNumberInOrder) {
  const struct {
    const char* text;
    std::optional<std::uint32_t> chome, lot, sub_number;
    std::vector<std::uint32_t> numbers;
    std::size_t read_to;  // bytes read
  } cases[] = {
      {"3丁目2番1号", 3, 2, 1, {3, 2, 1}, 15},
      {"3-5-2", 3, 5, 2, {3, 5, 2}, 5},
      // A room written as a fourth block number: no part for it, kept in order,
      // and left unread for the building.
      {"4-6-13-704", 4, 6, 13, {4, 6, 13, 704}, 7},
      {"3丁目2番1-404", 3, 2, 1, {3, 2, 1, 404}, 13},
      // 号 is the last unit: the number after it is a building's.
      {"3丁目5号1", 3, std::nullopt, 5, {3, 5, 1}, 11},
      {"07-005", std::nullopt, 7, 5, {7, 5}, 6},
      // The reading stops at a building's name.
      {"1-2ビル3F", std::nullopt, 1, 2, {1, 2}, 3},
      {"ビル", std::nullopt, std::nullopt, std::nullopt, {}, 0},
  };
  for (const auto& c : cases) {
    std::size_t read_to = 0;
    const auto part = read_number_part(c.text, read_to);
    EXPECT_EQ(part.chome, c.chome) << c.text;
    EXPECT_EQ(part.lot, c.lot) << c.text;
    EXPECT_EQ(part.sub_number, c.sub_number) << c.text;
    EXPECT_EQ(part.numbers, c.numbers) << c.text;
    EXPECT_EQ(read_to, c.read_to) << c.text;
  }
}

TEST(DigitAtTextEnds, BeginsOrEnds) {
  const struct {
    const char* text;
    bool starts, ends;
  } cases[] = {
      {"24-2", true, true},
      {"２４番地", true, false},  // any decimal digit, full-width too
      {"立原3", false, true},
      {"山田山", false, false},
      {"一条", false, false},  // a kanji numeral is no digit
      {"", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tavoru::engine::starts_with_digit(c.text), c.starts) << c.text;
    EXPECT_EQ(tavoru::engine::ends_with_digit(c.text), c.ends) << c.text;
  }
  // From a byte on: what follows a name.
  const std::string_view koaza = "立原39";
  EXPECT_TRUE(tavoru::engine::starts_with_digit(koaza, std::string_view("立原").size()));
  EXPECT_FALSE(tavoru::engine::starts_with_digit(koaza, std::string_view("立").size()));
  EXPECT_FALSE(tavoru::engine::starts_with_digit(koaza, koaza.size()));  // nothing follows
}

}  // namespace

#include "tavoru_engine/text/utf8.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace tavoru::engine;

// Walking back with previous yields what walking forward with next yields, reversed.
TEST(Utf8, PreviousMirrorsNext) {
  const std::string_view cases[] = {"", "abc", "丁目3", "𠮷a", "a\xE4\xB8", "\x80x", "東\xFF京"};
  for (const std::string_view text : cases) {
    std::vector<char32_t> forward;
    for (std::size_t i = 0; i < text.size();) forward.push_back(utf8::next(text, i));
    std::vector<char32_t> backward;
    for (std::size_t i = text.size(); i > 0;) backward.insert(backward.begin(), utf8::previous(text, i));
    if (utf8::is_valid(text)) {
      EXPECT_EQ(backward, forward) << text;
    }
    EXPECT_EQ(utf8::last(text), forward.empty() ? 0 : backward.back()) << text;
  }
  EXPECT_EQ(utf8::last("立原3"), U'3');
  EXPECT_EQ(utf8::last("丁目"), U'目');
  EXPECT_EQ(utf8::last(""), 0u);
  EXPECT_EQ(utf8::length("丁目3"), 3u);
}

// The forms a dataset file or a pasted cell can hold: every ill-formed one is
// refused whole by is_valid and read by next as one U+FFFD per bad byte.
TEST(Utf8, WellFormedSequencesOnly) {
  const struct {
    std::string_view text;
    bool valid;
    std::vector<char32_t> code_points;
  } cases[] = {
      {"", true, {}},
      {"a,1", true, {U'a', U',', U'1'}},
      {"\xC3\xA9", true, {U'\u00E9'}},
      {"丁目", true, {U'丁', U'目'}},
      {"𠮷", true, {U'𠮷'}},
      {"\xE4\xB8", false, {0xFFFD, 0xFFFD}},          // cut off at the end
      {"\x80x", false, {0xFFFD, U'x'}},                 // a stray continuation byte
      {"\xE4x\xB8", false, {0xFFFD, U'x', 0xFFFD}},    // a lead byte without its continuation
      {"\xC0\xAF", false, {0xFFFD, 0xFFFD}},          // overlong "/"
      {"\xED\xA0\x80", false, {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
      {"\xED\x9F\xBF\xEF\xBF\xBD", true, {U'\uD7FF', U'\uFFFD'}},  // just before the surrogates; the last of E-led
      {"\xE0\x80\xAF", false, {0xFFFD, 0xFFFD, 0xFFFD}},  // overlong "/" in three bytes
      {"\xE3\x81x", false, {0xFFFD, 0xFFFD, U'x'}},      // a three-byte form cut short before ASCII
      {"\xF4\x90\x80\x80", false, {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},  // beyond U+10FFFF
      {"\xFF", false, {0xFFFD}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8::is_valid(c.text), c.valid) << c.text;
    std::vector<char32_t> read;
    for (std::size_t i = 0; i < c.text.size();) read.push_back(utf8::next(c.text, i));
    EXPECT_EQ(read, c.code_points) << c.text;
  }
}

}  // namespace

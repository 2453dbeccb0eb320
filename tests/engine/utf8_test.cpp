#include "tavoru_engine/utf8.h"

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

}  // namespace

/*
 * Checks the kanji map as a whole: 278 distinct keys, no value that is itself a key, find agreeing
 * with every listed pair, and 0 for any character that is not a key.
 */
#include "tavoru_engine/text/kanji_map.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(KanjiMap, HasTheListedProperties) {
  const auto& map = tavoru::engine::kanji_map();
  EXPECT_EQ(map.size(), 278u);
  std::set<char32_t> keys;
  for (const auto& [from, to] : map.pairs()) keys.insert(from);
  EXPECT_EQ(keys.size(), 278u) << "keys are distinct";
  for (const auto& [from, to] : map.pairs()) {
    // Because no value is also a key, one lookup folds a character fully and never needs a second
    // pass.
    EXPECT_EQ(keys.count(to), 0u) << "value U+" << std::hex << static_cast<unsigned>(to) << " is also a key";
    EXPECT_EQ(map.find(from), to);
  }
  EXPECT_EQ(map.find(U'\uFA1E'), U'\u7FBD');
  EXPECT_EQ(map.find(U'邊'), U'辺');
  EXPECT_EQ(map.find(U'邉'), U'辺');
  EXPECT_EQ(map.find(U'辯'), U'弁');
  EXPECT_EQ(map.find(U'餠'), U'餅') << "the data writes 東餠田, people 東餅田";
  EXPECT_EQ(map.find(U'駅'), 0u) << "new forms are not keys";
  EXPECT_EQ(map.find(U'A'), 0u);
}

}  // namespace

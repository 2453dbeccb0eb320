/*
 * Exercises Regex over UTF-8 text: Unicode \d and \s, leftmost search with groups, non-overlapping
 * replace_all with \1 references, count, and std::invalid_argument for a malformed pattern.
 */
#include "tavoru_engine/text/regex.h"

#include <gtest/gtest.h>

namespace {

using tavoru::engine::Regex;

TEST(Regex, UnicodeClassesAndLeftmostMatch) {
  const Regex digits(R"(\d+)");
  tavoru::engine::Match m;
  ASSERT_TRUE(digits.search("東京１２3", &m));
  EXPECT_EQ(m.group(0), "１２3") << "\\d is any Unicode decimal digit";
  const Regex space(R"(\s)");
  EXPECT_TRUE(space.contains("a\u3000b")) << "\\s is Unicode white space";
  const Regex anchored("^(\\D+)(\\d+丁目).*$");
  ASSERT_TRUE(anchored.search("丸の内1丁目1-1", &m));
  EXPECT_EQ(m.group(1), "丸の内");
  EXPECT_EQ(m.group(2), "1丁目");
}

TEST(Regex, ReplaceAllIsNonOverlappingWithGroupReferences) {
  EXPECT_EQ(Regex("(\\d)[のノ](\\d)").replace_all("1の2の3", "\\1-\\2"), "1-2の3");
  EXPECT_EQ(Regex("([^ァ-ヱー])ケ([^ァ-ヱー])").replace_all("霞ケ関ケ原", "\\1が\\2"), "霞が関ケ原");
  EXPECT_EQ(Regex("x").replace_all("abc", "y"), "abc");
  EXPECT_EQ(Regex("(a)|(b)").replace_all("ab", "[\\1\\2]"), "[a][b]");
  // Empty matches are replaced too: one before a, b itself, the empty match right after b, and one
  // at the end give -a--c-.
  EXPECT_EQ(Regex("b*").replace_all("abc", "-"), "-a--c-");
  EXPECT_EQ(Regex("\\d").count("a1b22"), 3u);
}

TEST(Regex, MalformedPatternThrows) { EXPECT_THROW(Regex("(unclosed"), std::invalid_argument); }

}  // namespace

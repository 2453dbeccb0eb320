// The character properties the scans answer inline for the common ranges must
// agree with ICU's for every code point.
#include <gtest/gtest.h>
#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>

#include <cstdint>
#include <string>

#include "tavoru_engine/text/unicode.h"
#include "tavoru_engine/text/utf8.h"

namespace {

namespace unicode = tavoru::engine::unicode;

TEST(CharacterProperties, AgreeWithIcuForEveryCodePoint) {
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    const auto c = static_cast<UChar32>(cp);
    ASSERT_EQ(unicode::is_white_space(cp), static_cast<bool>(u_isUWhiteSpace(c))) << std::hex << static_cast<std::uint32_t>(cp);
    ASSERT_EQ(unicode::is_decimal_digit(cp), u_charType(c) == U_DECIMAL_DIGIT_NUMBER) << std::hex << static_cast<std::uint32_t>(cp);
  }
}

std::string icu_nfkc(const std::string& text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* n = icu::Normalizer2::getNFKCInstance(status);
  std::string out;
  icu::StringByteSink<std::string> sink(&out);
  n->normalizeUTF8(0, icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), sink, nullptr, status);
  return U_FAILURE(status) ? text : out;
}

// nfkc makes most texts without ICU: every code point, alone, before a combining voiced
// mark (か + ゙ is が), after a kana, before a half-width kana and beside a full-width
// digit, must come out as ICU makes it.
TEST(Nfkc, AgreesWithIcuForEveryCodePointAndItsNeighbours) {
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    std::string c;
    tavoru::engine::utf8::append(c, cp);
    for (const std::string& text : {c, c + "\u3099", "\u30A2" + c, c + "\uFF71", "\uFF11" + c + "\u3000"}) {
      ASSERT_EQ(unicode::nfkc(text), icu_nfkc(text)) << std::hex << static_cast<std::uint32_t>(cp);
    }
  }
  // Malformed UTF-8, an overlong ASCII letter among them, is ICU's to read too.
  for (const std::string text : {"\xE0\x80\x81", "\xE3\x81", "a\xE3", "\xE3\x81\x82\xFF"}) {
    EXPECT_EQ(unicode::nfkc(text), icu_nfkc(text));
  }
}

}  // namespace

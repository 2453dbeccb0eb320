// The character properties the scans answer inline for the common ranges must
// agree with ICU's for every code point.
#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <cstdint>

#include "tavoru_engine/text/unicode.h"

namespace {

namespace unicode = tavoru::engine::unicode;

TEST(CharacterProperties, AgreeWithIcuForEveryCodePoint) {
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    const auto c = static_cast<UChar32>(cp);
    ASSERT_EQ(unicode::is_white_space(cp), static_cast<bool>(u_isUWhiteSpace(c))) << std::hex << static_cast<std::uint32_t>(cp);
    ASSERT_EQ(unicode::is_decimal_digit(cp), u_charType(c) == U_DECIMAL_DIGIT_NUMBER) << std::hex << static_cast<std::uint32_t>(cp);
  }
}

}  // namespace

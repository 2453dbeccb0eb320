#pragma once
// Unicode services of the engine, backed by ICU.
#include <optional>
#include <string>
#include <string_view>

namespace tavoru::engine::unicode {

// NFKC normalisation of UTF-8 text (ASCII-only text is returned as is).
std::string nfkc(std::string_view text);

// is_white_space for the characters between ASCII and U+3000.
bool is_other_white_space(char32_t cp);

// White_Space property, as "\s" reads it. Inline for ASCII and what lies
// beyond U+3000 (kana and ideographs), which every normalised text is tested
// character by character for.
inline bool is_white_space(char32_t cp) {
  if (cp < 0x80) return cp == ' ' || (cp >= 0x09 && cp <= 0x0D);
  if (cp > 0x3000) return false;  // U+3000 (ideographic space) is the last white-space character
  return is_other_white_space(cp);
}

// is_decimal_digit beyond ASCII and the CJK ranges.
bool is_other_decimal_digit(char32_t cp);

// General category Nd, as "\d" reads it. Inline for the characters addresses
// are made of, since the scans of every lookup test each one.
inline bool is_decimal_digit(char32_t cp) {
  if (cp < 0x80) return cp >= '0' && cp <= '9';
  if (cp >= 0x3000 && cp <= 0x9FFF) return false;  // CJK symbols, kana and ideographs hold no digit
  return is_other_decimal_digit(cp);
}

// The Hiragana block (ぁ to ゟ): the data writes some towns' names in part in hiragana
// (能登島えの目町), which addresses may write in kanji.
inline bool is_hiragana(char32_t cp) { return cp >= 0x3041 && cp <= 0x309F; }

// A CJK ideograph: the unified ideographs (一 to 鿿), extension A (㐀 to 䶿), the
// compatibility ideographs (豈 to 﫿: 﨑 of 山﨑) and the supplementary planes' extensions (𠀋).
inline bool is_ideograph(char32_t cp) {
  return (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0x20000 && cp <= 0x3FFFF);
}

// A kanji as a name is written with: an ideograph or the iteration mark 々 (佐々木), which
// repeats the one before it. A slip of the pen replaces an ideograph only (is_ideograph).
inline bool is_kanji(char32_t cp) { return is_ideograph(cp) || cp == U'々'; }

// Kana (ぁ to ヺ) or an ideograph: a character that can begin a written name.
inline bool is_kana_or_ideograph(char32_t cp) { return (cp >= 0x3041 && cp <= 0x30FA) || is_ideograph(cp); }

// NFKC, then every character that is not a decimal digit removed (〒１００-０００１ → 1000001).
std::string digits_only(std::string_view text);

// Leading and trailing white-space characters removed.
std::string strip_white_space(std::string_view text);

// Strict code page 932 (Windows Shift JIS) decoding; an undecodable byte is an error.
struct DecodeResult {
  std::optional<std::string> text;  // UTF-8 text, absent on failure
  std::string error;                // what failed, with the byte offset
};
DecodeResult decode_cp932(std::string_view bytes);

// Code page 932 encoding with the fallback mappings Windows itself applies
// (〜 U+301C → 0x8160, − U+2212 → 0x817C, ‖ U+2016 → 0x8161). A character that
// code page 932 cannot hold at all makes the whole conversion fail.
struct EncodeResult {
  std::optional<std::string> bytes;
  std::string error;
};
EncodeResult encode_cp932(std::string_view utf8_text);

}  // namespace tavoru::engine::unicode

#include "tavoru_engine/text/kana_reading.h"

#include <algorithm>

#include "tavoru_engine/text/unicode.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

namespace {

constexpr char32_t kHiraganaFirst = U'ぁ';
constexpr char32_t kHiraganaLast = U'ゖ';
constexpr char32_t kToKatakana = U'ァ' - U'ぁ';
// The katakana block: a packed character is its place after the block's first code point
// (never 0, which ends a packed reading where the index keeps it).
constexpr char32_t kKatakanaBlock = 0x30A0;
constexpr char32_t kKatakanaBlockLast = 0x30FF;

}  // namespace

char32_t reading_character(char32_t cp) {
  if (cp >= kHiraganaFirst && cp <= kHiraganaLast) cp += kToKatakana;
  switch (cp) {
    case U'ァ': case U'ィ': case U'ゥ': case U'ェ': case U'ォ': case U'ッ': case U'ャ': case U'ュ': case U'ョ':
    case U'ヮ':
      return cp + 1;  // each small kana stands just before its large one
    case U'ヵ': return U'カ';
    case U'ヶ': return U'ケ';
    case U'ヅ': return U'ズ';
    case U'ヂ': return U'ジ';
    default: return cp;
  }
}

bool is_kana(char32_t cp) { return (cp >= kHiraganaFirst && cp <= kHiraganaLast) || (cp >= U'ァ' && cp <= U'ヺ') || cp == U'ー'; }

bool holds_kana(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (is_kana(utf8::next(text, i))) return true;
  }
  return false;
}

bool holds_kana(std::u32string_view text) { return std::any_of(text.begin(), text.end(), is_kana); }

std::string reading_form(std::string_view kana) {
  std::string out;
  out.reserve(kana.size());
  std::size_t i = 0;
  while (i < kana.size()) {
    utf8::append(out, reading_character(utf8::next(kana, i)));
  }
  return out;
}

std::string town_reading(std::string_view published) {
  const std::string_view reading = published.substr(0, std::min(published.find("（"), published.find('(')));
  // Older files write the readings in half-width katakana (ﾐﾂﾌﾄｳ), whose characters all
  // begin with the byte EF: only those are normalised.
  if (reading.find('\xEF') == std::string_view::npos) return reading_form(reading);
  return reading_form(unicode::nfkc(reading));
}

std::string packed_reading(std::string_view form) {
  std::string packed;
  std::size_t i = 0;
  while (i < form.size()) {
    const char32_t cp = utf8::next(form, i);
    if (cp <= kKatakanaBlock || cp > kKatakanaBlockLast) return {};
    packed.push_back(static_cast<char>(cp - kKatakanaBlock));
  }
  return packed;
}

void put_unpacked_reading(std::string_view packed, std::u32string& out) {
  for (const char c : packed) out.push_back(kKatakanaBlock + static_cast<unsigned char>(c));
}

}  // namespace tavoru::engine

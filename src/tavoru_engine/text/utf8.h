#pragma once
// Small UTF-8 helpers. Engine texts are UTF-8 std::string; every length and
// position that users see counts code points, so these helpers do the counting.
#include <cstddef>
#include <string>
#include <string_view>

namespace tavoru::engine::utf8 {

// next for a code point that is not ASCII.
char32_t next_multibyte(std::string_view s, std::size_t& i);

// Decodes the code point at s[i] and advances i. Invalid bytes decode as U+FFFD
// and advance by one byte, so a loop over any input always terminates. ASCII
// and the three-byte sequences that Japanese text is made of are decoded inline:
// every normalisation and lookup steps through its text with this.
inline char32_t next(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  if ((b0 & 0xF0) == 0xE0 && i + 2 < s.size()) {
    const auto b1 = static_cast<unsigned char>(s[i + 1]);
    const auto b2 = static_cast<unsigned char>(s[i + 2]);
    const char32_t cp = (char32_t{b0} & 0x0F) << 12 | (char32_t{b1} & 0x3F) << 6 | (char32_t{b2} & 0x3F);
    if ((b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80 && cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
      i += 3;
      return cp;
    }
  }
  return next_multibyte(s, i);
}

// Appends the UTF-8 encoding of cp to out.
void append(std::string& out, char32_t cp);

// Decodes the code point that ends at byte offset i and moves i back to its
// start; 0 when i is 0. The mirror of next.
char32_t previous(std::string_view s, std::size_t& i);

// The last code point of s, or 0 for the empty text.
inline char32_t last(std::string_view s) {
  std::size_t i = s.size();
  return previous(s, i);
}

// Number of code points in s.
std::size_t length(std::string_view s);

// True when s is well-formed UTF-8.
bool is_valid(std::string_view s);

// Byte offset just past the last code point of s (s.size()), or of the first n code points.
std::size_t offset_of(std::string_view s, std::size_t code_points);

inline bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// Replaces every non-overlapping occurrence of from (not empty), left to right,
// in one pass; returns whether anything was replaced. Byte-wise matching is
// exact for well-formed UTF-8, where a code point never matches mid-sequence.
bool replace_all(std::string& text, std::string_view from, std::string_view to);

// text without the first occurrence of part (not empty); text itself when part does not occur.
std::string without_first(std::string_view text, std::string_view part);

// Whether part occurs in text (byte-wise; UTF-8 keeps whole characters whole).
inline bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace tavoru::engine::utf8

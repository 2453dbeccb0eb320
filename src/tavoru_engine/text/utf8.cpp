#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine::utf8 {

namespace {

// The length of the well-formed sequence at p[i] (an ASCII byte or more), its
// code point in cp; 0 when the bytes there are not one (a stray or missing
// continuation byte, an overlong form, a surrogate, beyond U+10FFFF).
inline std::size_t sequence_at(const unsigned char* p, std::size_t n, std::size_t i, char32_t& cp) {
  const unsigned b0 = p[i];
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  std::size_t extra = 0;
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, cp = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + extra >= n) return 0;
  for (std::size_t k = 1; k <= extra; ++k) {
    const unsigned b = p[i + k];
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return extra + 1;
}

const unsigned char* bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

}  // namespace

char32_t next_multibyte(std::string_view s, std::size_t& i) {
  char32_t cp = 0;
  const std::size_t length = sequence_at(bytes(s), s.size(), i, cp);
  if (length == 0) {
    ++i;
    return 0xFFFD;
  }
  i += length;
  return cp;
}

void append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

char32_t previous(std::string_view s, std::size_t& i) {
  if (i == 0) return 0;
  std::size_t start = i - 1;
  while (start > 0 && i - start < 4 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
  std::size_t j = start;
  const char32_t cp = next(s, j);
  if (j != i) {
    --i;  // not a whole code point: step back over one byte, as next steps over one
    return 0xFFFD;
  }
  i = start;
  return cp;
}

std::size_t length(std::string_view s) {
  std::size_t n = 0;
  for (const char c : s) {
    // Count every byte that is not a continuation byte.
    n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }
  return n;
}

bool is_valid(std::string_view s) {
  // A whole dataset file goes through here before every build.
  const unsigned char* p = bytes(s);
  const std::size_t n = s.size();
  std::size_t i = 0;
  char32_t cp = 0;
  while (i < n) {
    if (p[i] < 0x80) {
      ++i;  // the common case of dataset files: commas, digits, quotes
      continue;
    }
    // Most of Japanese text: three bytes led by E1..EC or EE..EF, which can be
    // neither an overlong form nor a surrogate.
    if (i + 2 < n && p[i] >= 0xE1 && p[i] != 0xED && (p[i + 1] & 0xC0) == 0x80 && (p[i + 2] & 0xC0) == 0x80 &&
        p[i] <= 0xEF) {
      i += 3;
      continue;
    }
    const std::size_t length = sequence_at(p, n, i, cp);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::size_t offset_of(std::string_view s, std::size_t code_points) {
  std::size_t i = 0;
  while (code_points > 0 && i < s.size()) {
    next(s, i);
    --code_points;
  }
  return i;
}

bool replace_all(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return false;
  std::size_t pos = text.find(from);
  if (pos == std::string::npos) return false;
  std::string out;
  out.reserve(text.size());
  std::size_t done = 0;
  while (pos != std::string::npos) {
    out.append(text, done, pos - done);
    out.append(to);
    done = pos + from.size();
    pos = text.find(from, done);
  }
  out.append(text, done, std::string::npos);
  text = std::move(out);
  return true;
}

std::string without_first(std::string_view text, std::string_view part) {
  std::string out(text);
  if (const auto pos = out.find(part); pos != std::string::npos) out.erase(pos, part.size());
  return out;
}

}  // namespace tavoru::engine::utf8

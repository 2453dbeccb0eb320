#include "tavoru_engine/text/unicode.h"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/ucnv.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>

#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine::unicode {

namespace {

// Whether c, a character of three UTF-8 bytes, is its own NFKC form and combines with no
// neighbour (its NFKC quick check is yes, its combining class 0): the kana letters and ー,
// 々〆〇 (the CJK ideographs are told by their first byte).
bool is_own_nfkc_form(char32_t c) {
  return (c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FC) || (c >= 0x3005 && c <= 0x3007);
}

// text in NFKC, made without ICU where each character's form alone decides: ASCII, the
// kana and ideographs as they are, full-width ASCII and the ideographic space as ASCII.
// Most addresses hold nothing else. False for any other text (ICU then makes it), and for
// malformed UTF-8.
bool nfkc_by_character(std::string_view text, std::string& out) {
  std::size_t copied = 0;  // text before this is in out
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // The characters read here are all three bytes long in UTF-8.
    if ((lead & 0xF0) != 0xE0 || i + 2 >= text.size()) return false;
    const auto second = static_cast<unsigned char>(text[i + 1]);
    const auto third = static_cast<unsigned char>(text[i + 2]);
    if ((second & 0xC0) != 0x80 || (third & 0xC0) != 0x80) return false;
    // U+4000 to U+9FFF, the CJK ideographs and the Yijing symbols among them.
    if (lead >= 0xE4 && lead <= 0xE9) {
      i += 3;
      continue;
    }
    const char32_t c = (char32_t{lead} & 0x0F) << 12 | (char32_t{second} & 0x3F) << 6 | (char32_t{third} & 0x3F);
    char ascii = 0;
    if (c >= 0xFF01 && c <= 0xFF5E) {
      ascii = static_cast<char>(c - 0xFEE0);
    } else if (c == 0x3000) {
      ascii = ' ';
    } else if (!is_own_nfkc_form(c)) {
      return false;
    }
    if (ascii != 0) {
      out.append(text, copied, i - copied);
      out.push_back(ascii);
      copied = i + 3;
    }
    i += 3;
  }
  out.append(text, copied);
  return true;
}

const icu::Normalizer2& nfkc_instance() {
  static const icu::Normalizer2* instance = [] {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* n = icu::Normalizer2::getNFKCInstance(status);
    if (U_FAILURE(status) || n == nullptr) std::abort();
    return n;
  }();
  return *instance;
}

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter open_cp932(std::string& error) {
  UErrorCode status = U_ZERO_ERROR;
  Converter conv(ucnv_open("windows-31j", &status));
  if (U_FAILURE(status)) {
    error = std::string("code page 932 converter unavailable: ") + u_errorName(status);
    return nullptr;
  }
  return conv;
}

}  // namespace

std::string nfkc(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  if (nfkc_by_character(text, out)) return out;
  out.clear();
  icu::StringByteSink<std::string> sink(&out);
  UErrorCode status = U_ZERO_ERROR;
  nfkc_instance().normalizeUTF8(0, icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), sink,
                                nullptr, status);
  if (U_FAILURE(status)) return std::string(text);
  return out;
}

bool is_other_white_space(char32_t cp) { return u_isUWhiteSpace(static_cast<UChar32>(cp)); }

bool is_other_decimal_digit(char32_t cp) { return u_charType(static_cast<UChar32>(cp)) == U_DECIMAL_DIGIT_NUMBER; }

std::string digits_only(std::string_view text) {
  const std::string normalized = nfkc(text);
  std::string out;
  std::size_t i = 0;
  while (i < normalized.size()) {
    const std::size_t start = i;
    const char32_t cp = utf8::next(normalized, i);
    if (is_decimal_digit(cp)) out.append(normalized, start, i - start);
  }
  return out;
}

std::string strip_white_space(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end) {
    std::size_t i = begin;
    if (!is_white_space(utf8::next(text, i))) break;
    begin = i;
  }
  while (end > begin) {
    std::size_t i = end;
    if (!is_white_space(utf8::previous(text, i))) break;
    end = i;
  }
  return std::string(text.substr(begin, end - begin));
}

DecodeResult decode_cp932(std::string_view bytes) {
  DecodeResult result;
  Converter conv = open_cp932(result.error);
  if (!conv) return result;
  UErrorCode status = U_ZERO_ERROR;
  ucnv_setToUCallBack(conv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  std::u16string wide(bytes.size() + 1, u'\0');
  const char* source = bytes.data();
  UChar* target = reinterpret_cast<UChar*>(wide.data());
  ucnv_toUnicode(conv.get(), &target, target + wide.size(), &source, bytes.data() + bytes.size(), nullptr, true,
                 &status);
  if (U_FAILURE(status)) {
    result.error = "invalid Shift JIS (code page 932) byte sequence near byte " +
                   std::to_string(source - bytes.data()) + " (" + u_errorName(status) + ")";
    return result;
  }
  wide.resize(static_cast<std::size_t>(target - reinterpret_cast<UChar*>(wide.data())));
  std::string out;
  icu::UnicodeString(false, reinterpret_cast<const UChar*>(wide.data()), static_cast<int32_t>(wide.size()))
      .toUTF8String(out);
  result.text = std::move(out);
  return result;
}

EncodeResult encode_cp932(std::string_view utf8_text) {
  EncodeResult result;
  Converter conv = open_cp932(result.error);
  if (!conv) return result;
  UErrorCode status = U_ZERO_ERROR;
  ucnv_setFallback(conv.get(), true);
  ucnv_setFromUCallBack(conv.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  const icu::UnicodeString wide =
      icu::UnicodeString::fromUTF8(icu::StringPiece(utf8_text.data(), static_cast<int32_t>(utf8_text.size())));
  std::string out(static_cast<std::size_t>(wide.length()) * 2 + 16, '\0');
  const UChar* source = wide.getBuffer();
  const UChar* source_end = source + wide.length();
  char* target = out.data();
  ucnv_fromUnicode(conv.get(), &target, out.data() + out.size(), &source, source_end, nullptr, true, &status);
  if (U_FAILURE(status)) {
    // Name the offending character so the user can find it.
    const auto index = static_cast<int32_t>(source - wide.getBuffer());
    const UChar32 bad = wide.char32At(index > 0 ? index - 1 : 0);
    std::string ch;
    icu::UnicodeString(bad).toUTF8String(ch);
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(bad));
    result.error = "character \"" + ch + "\" (" + code + ") cannot be encoded in Shift JIS (code page 932)";
    return result;
  }
  out.resize(static_cast<std::size_t>(target - out.data()));
  result.bytes = std::move(out);
  return result;
}

}  // namespace tavoru::engine::unicode

#include "app/files/text_encoding.h"

#include <algorithm>

#include "tavoru_engine/text/unicode.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::app {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string at_line(std::string_view bytes, std::size_t offset, std::string_view what) {
  const auto line = 1 + std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(offset), '\n');
  return "line " + std::to_string(line) + ": " + std::string(what);
}

// The start of the first line code page 932 cannot decode. LF (0x0A) is never
// the second byte of a double-byte character, so the lines can be decoded one by one.
std::size_t first_undecodable_line(std::string_view bytes) {
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
    if (!tavoru::engine::unicode::decode_cp932(bytes.substr(start, end - start)).text) return start;
    start = end + 1;
  }
  return 0;
}

DecodedText from_cp932(std::string_view bytes) {
  DecodedText decoded;
  decoded.file_type = FileType::kCsvShiftJis;
  auto result = tavoru::engine::unicode::decode_cp932(bytes);
  if (result.text) {
    decoded.text = std::move(result.text);
  } else {
    decoded.error = at_line(bytes, first_undecodable_line(bytes), "the text is not valid Shift JIS (code page 932)");
  }
  return decoded;
}

}  // namespace

std::string utf8_error(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    // U+FFFD itself is valid; the decoder's U+FFFD for a bad byte is not.
    if (tavoru::engine::utf8::next(text, i) == 0xFFFD && text.substr(start, 3) != "\xEF\xBF\xBD") {
      return at_line(text, start, "the text is not valid UTF-8");
    }
  }
  return {};
}

DecodedText decode_text(std::string_view bytes, InputEncoding encoding) {
  if (encoding == InputEncoding::kCp932) return from_cp932(bytes);
  const bool bom = bytes.starts_with(kBom);
  if (bom) bytes.remove_prefix(kBom.size());
  std::string error = utf8_error(bytes);
  if (!error.empty() && encoding == InputEncoding::kDetect && !bom) {
    DecodedText decoded = from_cp932(bytes);
    // Neither reading fits: both first bad lines, as either may be the file's real encoding.
    if (!decoded.text) decoded.error = error + ", and " + decoded.error;
    return decoded;
  }
  DecodedText decoded;
  decoded.file_type = bom ? FileType::kCsvUtf8Bom : FileType::kCsvUtf8;
  decoded.error = std::move(error);
  if (decoded.error.empty()) decoded.text = std::string(bytes);
  return decoded;
}

std::optional<std::string> encode_text(std::string_view text, FileType file_type, std::string* error) {
  if (file_type != FileType::kCsvShiftJis) return (include_bom(file_type) ? std::string(kBom) : "") + std::string(text);
  auto encoded = tavoru::engine::unicode::encode_cp932(text);
  if (!encoded.bytes && error) *error = encoded.error;
  return std::move(encoded.bytes);
}

}  // namespace tavoru::app

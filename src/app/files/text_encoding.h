#pragma once
// The bytes of a CSV file and its UTF-8 text, in the encodings the files
// people have come in: UTF-8 with or without BOM, and code page 932 (Shift
// JIS, what a spreadsheet in Japan saves by default).
#include <optional>
#include <string>
#include <string_view>

#include "app/enums.h"

namespace tavoru::app {

enum class InputEncoding { kDetect, kUtf8, kCp932 };

struct DecodedText {
  std::optional<std::string> text;  // UTF-8 without BOM; absent when the bytes cannot be decoded
  FileType file_type = FileType::kCsvUtf8;  // the encoding the bytes were read in
  std::string error;                        // "line N: …" when absent
};

// kDetect: a BOM or valid UTF-8 is read as UTF-8, anything else strictly as
// code page 932; text that is neither names the first bad line of each. The
// line of an undecodable byte is counted from 1.
DecodedText decode_text(std::string_view bytes, InputEncoding encoding);

// "line N: the text is not valid UTF-8" for the first byte that is not, or
// the empty text when the text is well-formed UTF-8.
std::string utf8_error(std::string_view text);

// The bytes of UTF-8 text in file_type's encoding; absent when code page 932
// cannot hold a character, with the reason in error (when given).
std::optional<std::string> encode_text(std::string_view text, FileType file_type, std::string* error = nullptr);

}  // namespace tavoru::app

/*
 * Tests how file bytes become text and back. decode_text returns UTF-8 text with the FileType it
 * found (UTF-8, UTF-8 with a BOM, or code page 932) or an error naming the first bad line of each
 * reading tried; encode_text writes text for a FileType and returns nothing when a character has
 * no form in it.
 */
#include "app/files/text_encoding.h"

#include <gtest/gtest.h>

#include "tavoru_engine/text/unicode.h"

namespace {

using tavoru::app::decode_text;
using tavoru::app::encode_text;
using tavoru::app::FileType;
using tavoru::app::InputEncoding;

// Fixture bytes in code page 932; every text passed here encodes, so the result is taken directly.
std::string cp932(const std::string& text) { return *tavoru::engine::unicode::encode_cp932(text).bytes; }

// Every case must decode to the same text: the BOM is dropped from the text and kept only in the
// file type, and a forced UTF-8 still notices it.
TEST(DecodeText, ReadsUtf8WithOrWithoutBomAndCodePage932Otherwise) {
  const std::string text = "住所,電話番号\n東京都千代田区～1,03-0000-0000\n";
  struct Case {
    std::string bytes;
    InputEncoding encoding;
    FileType file_type;
  } cases[] = {
      {text, InputEncoding::kDetect, FileType::kCsvUtf8},
      {"\xEF\xBB\xBF" + text, InputEncoding::kDetect, FileType::kCsvUtf8Bom},
      {cp932(text), InputEncoding::kDetect, FileType::kCsvShiftJis},
      {text, InputEncoding::kUtf8, FileType::kCsvUtf8},
      {"\xEF\xBB\xBF" + text, InputEncoding::kUtf8, FileType::kCsvUtf8Bom},
      {cp932(text), InputEncoding::kCp932, FileType::kCsvShiftJis},
  };
  for (const auto& c : cases) {
    const auto decoded = decode_text(c.bytes, c.encoding);
    ASSERT_TRUE(decoded.text) << decoded.error;
    EXPECT_EQ(*decoded.text, text);
    EXPECT_EQ(decoded.file_type, c.file_type);
  }
  // Plain ASCII is both; it is read as UTF-8, and the forced encoding wins.
  EXPECT_EQ(decode_text("zipcode\n", InputEncoding::kDetect).file_type, FileType::kCsvUtf8);
  EXPECT_EQ(decode_text("zipcode\n", InputEncoding::kCp932).file_type, FileType::kCsvShiftJis);
}

TEST(DecodeText, AnUndecodableByteNamesItsLine) {
  struct Case {
    std::string bytes;
    InputEncoding encoding;
    std::string error;
  } cases[] = {
      // 0x81 0x0A: a lead byte without its second byte; 0xA0 is no character in code page 932.
      {cp932("住所\n東京都\n") + "\x81\n", InputEncoding::kDetect,
       "line 1: the text is not valid UTF-8, and line 3: the text is not valid Shift JIS (code page 932)"},
      // UTF-8 with one bad byte far down: neither reading is taken for the file's own.
      {"address\n東京都千代田区\nx\nx\nx\nx\nx\nx\nx\nx\n\xFF\n", InputEncoding::kDetect,
       "line 11: the text is not valid UTF-8, and line 2: the text is not valid Shift JIS (code page 932)"},
      {"address\n\xA0\n", InputEncoding::kCp932, "line 2: the text is not valid Shift JIS (code page 932)"},
      {cp932("住所\n東京都\n"), InputEncoding::kUtf8, "line 1: the text is not valid UTF-8"},
      // With a BOM the file says it is UTF-8.
      {"\xEF\xBB\xBF" "address\n" + cp932("東京都\n"), InputEncoding::kDetect, "line 2: the text is not valid UTF-8"},
  };
  for (const auto& c : cases) {
    const auto decoded = decode_text(c.bytes, c.encoding);
    EXPECT_FALSE(decoded.text) << c.error;
    EXPECT_EQ(decoded.error, c.error);
  }
}

TEST(EncodeText, WritesEachFileType) {
  EXPECT_EQ(encode_text("〜\n", FileType::kCsvUtf8), "〜\n");
  // Only kCsvUtf8Bom puts the BOM bytes in front; the text is otherwise the same as for kCsvUtf8.
  EXPECT_EQ(encode_text("〜\n", FileType::kCsvUtf8Bom), "\xEF\xBB\xBF〜\n");
  EXPECT_EQ(encode_text("〜\n", FileType::kCsvShiftJis), "\x81\x60\n");
  std::string error;
  // A character outside code page 932 makes encoding fail, and the error names its code point in
  // U+ form.
  EXPECT_FALSE(encode_text("𠮷", FileType::kCsvShiftJis, &error));
  EXPECT_NE(error.find("U+20BB7"), std::string::npos) << error;
}

}  // namespace

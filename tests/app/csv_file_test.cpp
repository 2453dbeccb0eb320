/*
 * Tests CSV writing and reading for the working file and for exports, plus the working file
 * helpers. As the round trip calls it, output_csv_file writes a header with a row column and
 * quotes fields that need it. read_csv_file and parse_csv_text turn such text back into an
 * AddressList or an error naming its line. export_csv_file writes the three data columns without a
 * header in UTF-8, UTF-8 with BOM or Shift JIS. Writers log a start line and then either a finish
 * line with the size or error lines.
 */
#include "app/files/csv_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/files/working_file.h"
#include "list_test_util.h"
#include "support/test_support.h"
#include "tavoru_engine/text/unicode.h"

namespace {

namespace fs = std::filesystem;
using namespace tavoru::app;
using listtest::Columns;
using listtest::numbered;
using listtest::snapshot;
using testsupport::read_file;
using testsupport::write_file;

// Sorted so comparisons do not depend on the order in which the directory is listed.
std::vector<std::string> folder_entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Holds a comma, quotes, CR LF and a lone LF, empty values, a character outside the Basic
// Multilingual Plane and a value made only of quotes. Each must be quoted or kept byte for byte.
const AddressList kTricky = numbered({{"zipcode", {"100-0001", "", "060-0001"}},
                                      {"address", {"東京都,千代田区", "say \"hi\"", "札幌市\r\n中央区\n北一条"}},
                                      {"name", {"", "𠮷野家", "\"\""}}});

// An empty field is written as two quotes. A field of two quotes becomes six quote characters: the
// outer pair plus each inner quote doubled. Reading the file gives back the same columns.
TEST(CsvFile, WorkingFileRoundTrip) {
  testsupport::TempDir dir;
  testsupport::CapturedLog log;
  const fs::path path = dir / "work.csv";
  ASSERT_TRUE(tavoru::app::output_csv_file(kTricky, path, "utf-8", true, false, log.logger()));
  EXPECT_EQ(read_file(path),
            "row,zipcode,address,name\n"
            "1,100-0001,\"東京都,千代田区\",\"\"\n"
            "2,\"\",\"say \"\"hi\"\"\",𠮷野家\n"
            "3,060-0001,\"札幌市\r\n中央区\n北一条\",\"\"\"\"\"\"\n");
  const auto back = tavoru::app::read_csv_file(path, log.logger());
  ASSERT_TRUE(back);
  EXPECT_EQ(snapshot(*back), snapshot(kTricky));
  EXPECT_EQ(log.lines_without_times(),
            (std::vector<std::string>{
                "INFO 住所リスト から CSV ファイル \"work.csv\" への出力を開始しました（Encoding = \"utf-8\"）。",
                "INFO 住所リスト から CSV ファイル \"work.csv\" への出力が完了しました。（0.00 MB）[T]",
                "INFO CSV ファイル \"work.csv\" の読み込みを開始しました。",
                "INFO CSV ファイル \"work.csv\" の読み込みが完了しました。[T]"}));
  // The folder check comes after reading, so the writer leaves nothing beside the target.
  EXPECT_EQ(folder_entries(dir.path()), std::vector<std::string>{"work.csv"}) << "no temporary file is left";
}

// Exports carry neither a header nor the row column. The columns always come as zipcode, address,
// name, with absent ones written as empty quoted fields.
TEST(CsvFile, ExportForms) {
  testsupport::TempDir dir;
  const AddressList row_addr = numbered({{"address", {"東京都", "大阪府"}}});
  struct Case {
    const char* what;
    AddressList list;
    tavoru::app::FileType type;
    std::string bytes;
  } cases[] = {
      {"UTF-8 with BOM", kTricky, tavoru::app::FileType::kCsvUtf8Bom,
       "\xEF\xBB\xBF"
       "100-0001,\"東京都,千代田区\",\"\"\n\"\",\"say \"\"hi\"\"\",𠮷野家\n"
       "060-0001,\"札幌市\r\n中央区\n北一条\",\"\"\"\"\"\"\n"},
      {"UTF-8 without BOM", numbered({{"zipcode", {"100-0001"}}}), tavoru::app::FileType::kCsvUtf8,
       "100-0001,\"\",\"\"\n"},
      {"missing columns as empty texts, in canonical order", row_addr, tavoru::app::FileType::kCsvUtf8,
       "\"\",東京都,\"\"\n\"\",大阪府,\"\"\n"},
      {"Shift JIS with the Windows fallbacks", numbered({{"address", {"〜−‖", "東京都"}}}),
       tavoru::app::FileType::kCsvShiftJis, "\"\",\x81\x60\x81\x7C\x81\x61,\"\"\n\"\",\x93\x8C\x8B\x9E\x93\x73,\"\"\n"},
  };
  for (const auto& c : cases) {
    const fs::path path = dir / "export.csv";
    ASSERT_TRUE(tavoru::app::export_csv_file(c.list, path, c.type, nullptr)) << c.what;
    EXPECT_EQ(read_file(path), c.bytes) << c.what;
  }
}

// Decoding the Shift JIS export with the engine's cp932 decoder gives back the exact text,
// including full-width digits and the ideographic space.
TEST(CsvFile, ShiftJisRoundTripsThroughTheDecoder) {
  testsupport::TempDir dir;
  const AddressList list = numbered({{"zipcode", {"100-0001"}}, {"address", {"東京都千代田区千代田１－１　髙島屋"}}});
  ASSERT_TRUE(tavoru::app::export_csv_file(list, dir / "sjis.csv", tavoru::app::FileType::kCsvShiftJis, nullptr));
  const auto decoded = tavoru::engine::unicode::decode_cp932(read_file(dir / "sjis.csv"));
  ASSERT_TRUE(decoded.text) << decoded.error;
  EXPECT_EQ(*decoded.text, "100-0001,東京都千代田区千代田１－１　髙島屋,\"\"\n");
}

// Encoding fails before the file is touched, so the old content stays and no other file appears.
// The returned detail names the character and its code point, and the log ends with the same
// detail.
TEST(CsvFile, UnencodableCharacterFailsBeforeTheFileIsTouched) {
  testsupport::TempDir dir;
  testsupport::CapturedLog log;
  const fs::path path = dir / "old.csv";
  write_file(path, "old content\n");
  const AddressList list = numbered({{"address", {"東京都", "𠮷野町"}}});
  std::string detail;
  EXPECT_FALSE(tavoru::app::export_csv_file(list, path, tavoru::app::FileType::kCsvShiftJis, log.logger(), &detail));
  EXPECT_EQ(detail, "character \"𠮷\" (U+20BB7) cannot be encoded in Shift JIS (code page 932)");
  EXPECT_EQ(read_file(path), "old content\n");
  EXPECT_EQ(folder_entries(dir.path()), std::vector<std::string>{"old.csv"});
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{
                "INFO 住所リスト から CSV ファイル \"old.csv\" への出力を開始しました（Encoding = \"cp932\"）。",
                "ERROR CSV ファイル \"old.csv\" の出力に失敗しました。変換できない文字が含まれています。",
                "ERROR UnicodeEncodeError : character \"𠮷\" (U+20BB7) cannot be encoded in Shift JIS (code page 932)"}));
}

TEST(CsvFile, WriteFailuresAreLoggedAndLeaveNothingBehind) {
  testsupport::TempDir dir;
  // A directory named taken.csv makes the second target impossible to replace.
  fs::create_directory(dir / "taken.csv");
  struct Case {
    const char* what;
    fs::path path;
    std::string detail_start;
  } cases[] = {
      {"missing folder", dir / "missing" / "out.csv", "OSError : cannot create"},
      {"a folder in the way", dir / "taken.csv", "OSError : cannot replace"},
  };
  for (const auto& c : cases) {
    testsupport::CapturedLog log;
    std::string detail;
    EXPECT_FALSE(tavoru::app::output_csv_file(kTricky, c.path, "utf-8", false, false, log.logger(), &detail)) << c.what;
    const auto lines = log.lines();
    // Every failure logs the start line, a general failure line and then the detail line.
    ASSERT_EQ(lines.size(), 3u) << c.what;
    EXPECT_EQ(lines[1], "ERROR 住所リスト から CSV ファイル \"" + c.path.filename().string() + "\" の出力に失敗しました。");
    EXPECT_EQ(lines[2].rfind("ERROR " + c.detail_start, 0), 0u) << lines[2];
    EXPECT_EQ(lines[2], "ERROR OSError : " + detail) << "the caller gets the logged detail";
  }
  // After both failures, the folder holds only the directory: no partial or temporary file
  // remains.
  EXPECT_EQ(folder_entries(dir.path()), std::vector<std::string>{"taken.csv"});
}

// The name "shift_jis" is refused by throwing std::invalid_argument before anything is logged or
// any file is created. Shift JIS exports log their encoding as "cp932".
TEST(CsvFile, InvalidEncodingIsAProgrammingError) {
  testsupport::TempDir dir;
  testsupport::CapturedLog log;
  try {
    tavoru::app::output_csv_file(kTricky, dir / "x.csv", "shift_jis", false, false, log.logger());
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "引数に渡された値が不正です。");
  }
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(fs::exists(dir / "x.csv"));
}

TEST(CsvFile, SizeLineHasTwoDecimals) {
  testsupport::TempDir dir;
  testsupport::CapturedLog log;
  // 749 lines of "1234567,"","" and LF: 10,486 bytes.
  const AddressList list = numbered({{"zipcode", std::vector<std::string>(749, "1234567")}});
  // Each line is 14 bytes. The finish line reports the total as 0.01 MB instead of rounding it to
  // 0.00.
  ASSERT_TRUE(tavoru::app::export_csv_file(list, dir / "size.csv", tavoru::app::FileType::kCsvUtf8, log.logger()));
  ASSERT_EQ(fs::file_size(dir / "size.csv"), 10486u);
  EXPECT_EQ(log.lines_without_times().back(),
            "INFO 住所リスト から CSV ファイル \"size.csv\" への出力が完了しました。（0.01 MB）[T]");
}

// Parsing strips a leading BOM and accepts CR LF. Without a row column it numbers rows from 1, and
// a row column found elsewhere moves to the front with its values as read. Short lines are filled
// with empty fields and blank lines are skipped, unlike the clipboard format. A header alone gives
// the empty list, and 4294967295 is still accepted as a row number.
TEST(CsvFile, ParsesWhatUsersWrite) {
  using namespace std::string_literals;
  struct Case {
    const char* what;
    std::string text;
    Columns expected;
  } cases[] = {
      {"BOM and CR LF", "\xEF\xBB\xBFrow,zipcode\r\n1,100-0001\r\n2,\"\"\r\n", {{"row", {"1", "2"}}, {"zipcode", {"100-0001", ""}}}},
      {"no row column: numbered", "address,name\n東京都,\n大阪府,本社\n",
       {{"row", {"1", "2"}}, {"address", {"東京都", "大阪府"}}, {"name", {"", "本社"}}}},
      {"row not first, kept as read", "address,row\na,7\nb,9\n", {{"row", {"7", "9"}}, {"address", {"a", "b"}}}},
      {"short lines filled, blank lines skipped", "row,zipcode,address\n1,1\n\n2\n\n", {{"row", {"1", "2"}}, {"zipcode", {"1", ""}}, {"address", {"", ""}}}},
      {"no last line break", "row,address\n1,a", {{"row", {"1"}}, {"address", {"a"}}}},
      {"header only: the empty list", "row,zipcode\n", {}},
      {"largest row number", "row,zipcode\n4294967295,x\n", {{"row", {"4294967295"}}, {"zipcode", {"x"}}}},
  };
  for (const auto& c : cases) {
    const auto parsed = tavoru::app::parse_csv_text(c.text);
    ASSERT_TRUE(parsed.list) << c.what << ": " << parsed.error;
    EXPECT_EQ(snapshot(*parsed.list), c.expected) << c.what;
  }
}

TEST(CsvFile, MalformedFilesFailWithTheLine) {
  using namespace std::string_literals;
  struct Case {
    const char* what;
    std::string text;
    std::string error;
  } cases[] = {
      {"unclosed quote", "row,address\n1,a\n2,\"b\n3,c\n", "line 3: a quoted field is not closed"},
      {"too many fields", "row,address\n1,a\n2,b,c\n", "line 3: expected 2 fields, saw 3"},
      {"row not a number", "row,address\n1,a\n\n x,b\n", "line 4: the row number \" x\" is not a whole number from 0 to 4294967295"},
      {"row too large", "row,address\n4294967296,a\n", "line 2: the row number \"4294967296\" is not a whole number from 0 to 4294967295"},
      {"empty row", "row,address\n,a\n", "line 2: the row number \"\" is not a whole number from 0 to 4294967295"},
      {"not UTF-8", "row,address\n1,\x93\x8C\x8B\x9E\n", "line 2: the text is not valid UTF-8"},
      {"empty file", "", "the file is empty: no header line"},
      {"duplicate column", "row,address,address\n", "line 1: the column \"address\" appears twice in the header"},
      {"empty column name", "row,,address\n", "line 1: the header has an empty column name"},
  };
  for (const auto& c : cases) {
    const auto parsed = tavoru::app::parse_csv_text(c.text);
    EXPECT_FALSE(parsed.list) << c.what;
    EXPECT_EQ(parsed.error, c.error) << c.what;
  }
}

// A parse error and a missing file both log the same three lines, and the error returned to the
// caller is the text of the last one.
TEST(CsvFile, ReadFailuresLogTwoErrorLines) {
  testsupport::TempDir dir;
  write_file(dir / "bad.csv", "row,address\n1,\"open\n");
  struct Case {
    std::string name;
    std::string detail_start;
  } cases[] = {{"bad.csv", "line 2: a quoted field is not closed"}, {"none.csv", "cannot open"}};
  for (const auto& c : cases) {
    testsupport::CapturedLog log;
    std::string error;
    EXPECT_FALSE(tavoru::app::read_csv_file(dir / c.name, log.logger(), &error)) << c.name;
    EXPECT_EQ(error.rfind(c.detail_start, 0), 0u) << error;
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"INFO CSV ファイル \"" + c.name + "\" の読み込みを開始しました。",
                                                     "ERROR CSV ファイル \"" + c.name + "\" の読み込みに失敗しました。",
                                                     "ERROR " + error}));
  }
}

// Saving drops the address column, whose values are all empty, and writes zipcode before name
// whatever the list order. Unlike parse_csv_text, loading refuses a working file that has no row
// column.
TEST(WorkingFile, SavedWithoutEmptyColumnsLoadedAndDeleted) {
  testsupport::TempDir dir(true);
  const AddressList list = numbered({{"name", {"本社", ""}}, {"zipcode", {"100-0001", "---"}}, {"address", {"", ""}}});
  EXPECT_FALSE(tavoru::app::working_file_exists());
  ASSERT_TRUE(tavoru::app::save_working_file(list, nullptr)) << "the working folder is made when missing";
  EXPECT_EQ(read_file(dir / "__data/_temporary_.csv"), "row,zipcode,name\n1,100-0001,本社\n2,---,\"\"\n");
  const auto loaded = tavoru::app::load_working_file(nullptr);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(snapshot(*loaded), (Columns{{"row", {"1", "2"}}, {"zipcode", {"100-0001", "---"}}, {"name", {"本社", ""}}}));
  EXPECT_TRUE(tavoru::app::delete_working_file());
  EXPECT_FALSE(tavoru::app::working_file_exists());
  EXPECT_TRUE(tavoru::app::delete_working_file()) << "nothing to delete is no failure";
  EXPECT_FALSE(tavoru::app::load_working_file(nullptr));
  testsupport::write_file(dir / "__data/_temporary_.csv", "zipcode,address\n100-0001,東京都\n");
  EXPECT_FALSE(tavoru::app::load_working_file(nullptr)) << "a working file without row numbers is not loaded";
}

}  // namespace

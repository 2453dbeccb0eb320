/*
 * Exercises reading and writing list files. read_list_file turns raw bytes into a ListFile holding
 * a table (optional header plus text rows), a workbook flag, the sheet index and the file type, or
 * an error text. restore_postal_codes repairs one code column after reading. write_list_file saves
 * an edited table back in the file's own format and returns an empty string on success. Workbooks
 * are checked through an openpyxl dump of each cell's sheet, address, type tag and value, and CSV
 * through the raw bytes written.
 */
#include "app/files/list_file.h"

#include <gtest/gtest.h>

#include "support/openpyxl.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using tavoru::app::FileType;
using tavoru::app::ListFile;
using tavoru::app::read_list_file;

// On failure the error is reported through a non-fatal EXPECT and an empty ListFile is returned,
// so the caller's ASSERTs decide whether the test stops.
ListFile read_ok(const std::string& bytes, const tavoru::app::ListFileOptions& options = {}) {
  auto read = read_list_file(bytes, options);
  EXPECT_TRUE(read.file) << read.error;
  return read.file ? std::move(*read.file) : ListFile{};
}

TEST(ListFile, AWorkbookComesBackWithItsCodesAsTextAndItsOtherSheets) {
  testsupport::TempDir dir;
  testsupport::write_openpyxl_fixture(dir / "fixture.xlsx");
  ListFile file = read_ok(testsupport::read_file(dir / "fixture.xlsx"));
  ASSERT_TRUE(file.workbook);
  EXPECT_EQ(file.sheet, 0u);
  ASSERT_TRUE(file.table.header);
  EXPECT_EQ((*file.table.header)[2], "郵便番号");
  ASSERT_EQ(file.table.rows.size(), 3u);

  // 600001 was 060-0001 typed as a number.
  tavoru::app::restore_postal_codes(file, 2);
  // Column 2 comes back as seven-digit text: 600001 is left-padded to 0600001, and a code already
  // written with a hyphen keeps it.
  EXPECT_EQ(file.table.rows[0][2], "0600001");
  EXPECT_EQ(file.table.rows[1][2], "1000001");
  EXPECT_EQ(file.table.rows[2][2], "100-0005");

  // The copy changes one code and one address, then appends a 事業所名 header with an empty cell in
  // every row so the rows stay as wide as the header.
  auto table = file.table;
  table.rows[0][3] = "北海道札幌市中央区北一条西";
  table.rows[1][2] = "100-0001";
  table.header->push_back("事業所名");
  for (auto& row : table.rows) row.emplace_back();
  const testsupport::CapturedLog log;
  // {2, 3} are the column indexes handed over as text columns, which is why C2 is dumped with type
  // s and keeps its leading zero.
  ASSERT_EQ(tavoru::app::write_list_file(file, table, {2, 3}, (dir / "out.xlsx").string(), log.logger()), "");
  const std::string dump = testsupport::openpyxl_dump(dir / "out.xlsx");
  // Besides the edited cells, numbers, a boolean, a small float, a date-like text and the second
  // sheet must come through with their types and values.
  for (const char* line : {"顧客!C2\ts\t0600001\n", "顧客!C3\ts\t100-0001\n", "顧客!D2\ts\t北海道札幌市中央区北一条西\n",
                           "顧客!H1\ts\t事業所名\n", "顧客!A2\tn\t1\n", "顧客!F2\tb\tTrue\n", "顧客!G3\tn\t-1.5e-07\n",
                           "顧客!E2\ts\t2024-01-31\n", "メモ!A1\ts\t備考\n", "メモ!B3\tn\t42\n"}) {
    EXPECT_NE(dump.find(line), std::string::npos) << line << "in\n" << dump;
  }
}

TEST(ListFile, ReadsTheSheetAskedFor) {
  testsupport::TempDir dir;
  testsupport::write_openpyxl_fixture(dir / "fixture.xlsx");
  const std::string bytes = testsupport::read_file(dir / "fixture.xlsx");
  // The last option names the sheet; メモ is the second sheet, so index 1, and its header and rows
  // are padded to two cells with empty strings.
  const ListFile memo = read_ok(bytes, {tavoru::app::InputEncoding::kDetect, true, "メモ"});
  EXPECT_EQ(memo.sheet, 1u);
  EXPECT_EQ(memo.table.header, (std::vector<std::string>{"備考", ""}));
  EXPECT_EQ(memo.table.rows, (std::vector<std::vector<std::string>>{{"", ""}, {"", "42"}}));

  // An unknown sheet name is an error that lists the workbook's sheets, and a sheet asked for on
  // CSV bytes is refused rather than ignored.
  EXPECT_EQ(read_list_file(bytes, {tavoru::app::InputEncoding::kDetect, true, "Sheet1"}).error,
            "the workbook has no sheet named \"Sheet1\" (its sheets: 顧客, メモ)");
  EXPECT_EQ(read_list_file("a,b\n", {tavoru::app::InputEncoding::kDetect, true, "Sheet1"}).error,
            "--sheet \"Sheet1\": the file is not a workbook");
  // A workbook's name on a file that is not one is not read as CSV.
  EXPECT_EQ(read_list_file("a,b\n", {}, "list.xls").error,
            "an Excel 97-2003 workbook (.xls) cannot be read: save it as .xlsx or CSV");
  // The .XLSX name in upper case still selects the workbook reader; rfind with position 0 checks
  // that the error starts with the damaged-workbook text.
  EXPECT_EQ(read_list_file("a,b\n", {}, "list.XLSX").error.rfind("the workbook is damaged and cannot be read", 0), 0u);
}

// The encoding is detected as Shift_JIS and the cells are decoded for the table. Writing
// re-encodes them with the same CRLF line ends, so only the edited cell differs in the output
// bytes.
TEST(ListFile, ACsvFileComesBackInItsEncoding) {
  const std::string cp932 = "\x8F\x5A\x8F\x8A,\x97\x58\x95\xD6\x94\xD4\x8D\x86\r\n\x93\x8C\x8B\x9E\x93\x73,\r\n";  // 住所,郵便番号 / 東京都,
  ListFile file = read_ok(cp932);
  EXPECT_FALSE(file.workbook);
  EXPECT_EQ(file.file_type, FileType::kCsvShiftJis);
  // The header line is held apart from rows, and the trailing empty field stays as an empty
  // string.
  EXPECT_EQ(file.table.rows, (std::vector<std::vector<std::string>>{{"東京都", ""}}));
  auto table = file.table;
  table.rows[0][1] = "---";
  testsupport::TempDir dir;
  const testsupport::CapturedLog log;
  ASSERT_EQ(tavoru::app::write_list_file(file, table, {1}, (dir / "out.csv").string(), log.logger()), "");
  EXPECT_EQ(testsupport::read_file(dir / "out.csv"), "\x8F\x5A\x8F\x8A,\x97\x58\x95\xD6\x94\xD4\x8D\x86\r\n\x93\x8C\x8B\x9E\x93\x73,---\r\n");
}

}  // namespace

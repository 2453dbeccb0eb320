/*
 * Tests reading .xlsx bytes into a Workbook of named sheets, each holding its cells as strings, a
 * kind per cell and the index of its first row, and writing a Workbook back with write_workbook.
 * Fixtures come from openpyxl, from zip parts built by hand and from the writer itself, whose
 * output is also read back through openpyxl_dump. read_workbook returns either a workbook or an
 * error string, matched by its start in the refusal test; find_sheet picks a sheet by name.
 */
#include "app/files/workbook.h"

#include <gtest/gtest.h>

#include "support/openpyxl.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using tavoru::app::CellKind;
using tavoru::app::read_workbook;
using tavoru::app::Sheet;
using tavoru::app::Workbook;
using Rows = std::vector<std::vector<std::string>>;

// One-letter kinds keep the expected kind tables short.
constexpr CellKind T = CellKind::kText;
constexpr CellKind N = CellKind::kNumber;
constexpr CellKind B = CellKind::kBoolean;

// The kind of every cell, a missing entry read as text.
std::vector<std::vector<CellKind>> kinds_of(const Sheet& sheet) {
  std::vector<std::vector<CellKind>> kinds;
  for (std::size_t r = 0; r < sheet.cells.size(); ++r) {
    kinds.emplace_back(sheet.cells[r].size(), T);
    // kinds may have fewer rows or cells than cells; the bound on r is tested at every step, so a
    // row past the end of kinds stays all text and an omitted kinds row compares equal to one
    // given as all T.
    for (std::size_t c = 0; r < sheet.kinds.size() && c < sheet.kinds[r].size(); ++c) kinds[r][c] = sheet.kinds[r][c];
  }
  return kinds;
}

Workbook read_file(const fs::path& path) {
  auto read = read_workbook(testsupport::read_file(path));
  EXPECT_TRUE(read.workbook) << read.error;
  // EXPECT rather than ASSERT, since gtest's fatal assertions need a void function; on failure the
  // empty Workbook makes the caller's size check fail instead.
  return read.workbook ? *read.workbook : Workbook{};
}

TEST(Workbook, ReadsWhatOpenpyxlWrote) {
  testsupport::TempDir dir;
  testsupport::write_openpyxl_fixture(dir / "fixture.xlsx");
  const Workbook book = read_file(dir / "fixture.xlsx");
  ASSERT_EQ(book.sheets.size(), 2u);
  const Sheet& customers = book.sheets[0];
  EXPECT_EQ(customers.name, "顧客");
  // first_row is the zero-based row where the sheet's cells begin; openpyxl's data starts on the
  // top row.
  EXPECT_EQ(customers.first_row, 0u);
  // Every cell reads as text: numbers in short form such as 0.25 and -1.5e-07, booleans as TRUE
  // and FALSE, date and time values as ISO text, and the unset cells of column D as empty.
  EXPECT_EQ(customers.cells, (Rows{{"顧客番号", "氏名", "郵便番号", "住所", "登録日", "有効", "比率"},
                                   {"1", "山田 太郎", "600001", "", "2024-01-31", "TRUE", "0.25"},
                                   {"2", "佐藤\n花子", "1000001", "", "2024-02-29 13:45:00", "FALSE", "-1.5e-07"},
                                   {"3", "鈴木", "100-0005", "", "09:30:00", "", "1234567890123"}}));
  EXPECT_EQ(kinds_of(customers)[1], (std::vector<CellKind>{N, T, N, T, T, B, N}));  // a date reads as text
  const Sheet& memo = book.sheets[1];
  EXPECT_EQ(memo.name, "メモ");
  // The formula openpyxl wrote has no computed value, so C4 reads as empty.
  EXPECT_EQ(memo.cells, (Rows{{"備考"}, {}, {"", "42"}}));
}

// The parts other writers make that openpyxl does not: shared strings with
// rich text and phonetic guides, escaped characters, formulas with their
// values, namespace prefixes, absolute part names, the 1904 date system.
TEST(Workbook, ReadsSharedStringsFormulasAndPrefixedParts) {
  testsupport::TempDir dir;
  const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  // Parts are reached only through relationships: the root names xl/book.xml, the sheet target is
  // an absolute part name, and the shared strings and styles targets are relative to xl/.
  testsupport::make_zip(
      dir / "handmade.xlsx",
      {{"_rels/.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                       "<Relationship Id=\"rId1\" Type=\"" + rel + "/officeDocument\" Target=\"xl/book.xml\"/>"
                       "</Relationships>"},
       {"xl/book.xml", "<x:workbook xmlns:x=\"" + main + "\" xmlns:r=\"" + rel + "\"><x:workbookPr date1904=\"1\"/>"
                       "<x:sheets><x:sheet name=\"一覧\" sheetId=\"1\" r:id=\"rId1\"/></x:sheets></x:workbook>"},
       {"xl/_rels/book.xml.rels",
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"" + rel + "/worksheet\" Target=\"/xl/worksheets/one.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"" + rel + "/sharedStrings\" Target=\"strings.xml\"/>"
        "<Relationship Id=\"rId3\" Type=\"" + rel + "/styles\" Target=\"styles.xml\"/></Relationships>"},
       {"xl/strings.xml", "<sst xmlns=\"" + main + "\"><si><t>郵便番号</t></si>"
                          "<si><r><t>東京都</t></r><r><t>千代田区</t></r><rPh sb=\"0\" eb=\"3\"><t>トウキョウト</t></rPh></si>"
                          "<si><t>改行_x000D_あり</t></si></sst>"},
       {"xl/styles.xml", "<styleSheet xmlns=\"" + main + "\"><cellXfs count=\"2\"><xf numFmtId=\"0\"/>"
                         "<xf numFmtId=\"14\"/></cellXfs></styleSheet>"},
       {"xl/worksheets/one.xml",
        "<x:worksheet xmlns:x=\"" + main + "\"><x:sheetData>"
        "<x:row r=\"2\"><x:c r=\"A2\" t=\"s\"><x:v>0</x:v></x:c><x:c r=\"B2\" t=\"inlineStr\"><x:is><x:t>住所</x:t></x:is></x:c></x:row>"
        "<x:row r=\"3\"><x:c t=\"s\"><x:v>1</x:v></x:c><x:c r=\"C3\"><x:f>1+1</x:f><x:v>2</x:v></x:c>"
        "<x:c r=\"D3\" t=\"str\"><x:f>A3&amp;\"\"</x:f><x:v>東京都千代田区</x:v></x:c><x:c r=\"E3\" s=\"1\"><x:v>0</x:v></x:c></x:row>"
        "<x:row r=\"4\"><x:c r=\"A4\" t=\"s\"><x:v>2</x:v></x:c><x:c r=\"B4\" t=\"e\"><x:v>#N/A</x:v></x:c>"
        "<x:c r=\"C4\" t=\"b\"><x:v>1</x:v></x:c></x:row>"
        "<x:row r=\"9\"><x:c r=\"A9\" s=\"1\"/></x:row>"  // a formatted cell without a value
        "</x:sheetData></x:worksheet>"}});
  const Workbook book = read_file(dir / "handmade.xlsx");
  ASSERT_EQ(book.sheets.size(), 1u);
  EXPECT_EQ(book.sheets[0].name, "一覧");
  // The sheet's data begins on row 2, so first_row is 1 and no empty row is kept above it.
  EXPECT_EQ(book.sheets[0].first_row, 1u);
  // Row 3: shared string 1's rich runs are joined and its phonetic guide dropped, the missing B3
  // is empty, formulas give their stored values, and E3's 0 in style 1 (number format 14) reads in
  // the 1904 system. Row 4: _x000D_ becomes a carriage return, the error value stays as written
  // and a boolean 1 reads TRUE. Row 9's cell has no value, so no row is kept for it.
  EXPECT_EQ(book.sheets[0].cells, (Rows{{"郵便番号", "住所"},
                                        {"東京都千代田区", "", "2", "東京都千代田区", "1904-01-01"},
                                        {"改行\rあり", "#N/A", "TRUE"}}));
}

// Round trip with a nonzero first_row, an empty row, a 5000-character cell, XML special
// characters, a tab and a line break in one cell, and empty cells between filled ones; empty or
// short kinds rows stand for text.
TEST(Workbook, RoundTripKeepsEveryCell) {
  Workbook book;
  Sheet list;
  list.name = "住所一覧";
  list.first_row = 2;
  list.cells = {{"郵便番号", "住所", "件数", "有効"},
                {"0600001", "北海道札幌市中央区北一条西", "12", "TRUE"},
                {"", "<東京都> & \"千代田区\"\n二行目\tタブ", "-0.125", "FALSE"},
                {},
                {"1000001", std::string(5000, 'x'), "1e+20"}};
  list.kinds = {{}, {T, T, N, B}, {T, T, N, B}, {}, {T, T, N}};
  Sheet other;
  other.name = "Sheet 2";
  other.cells = {{"a", "", "", "d"}, {"", "3.5"}};
  other.kinds = {{}, {T, N}};
  book.sheets = {list, other};

  testsupport::TempDir dir;
  // An empty string from write_workbook means success.
  ASSERT_EQ(tavoru::app::write_workbook(book, (dir / "out.xlsx").string()), "");
  const Workbook read = read_file(dir / "out.xlsx");
  ASSERT_EQ(read.sheets.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(read.sheets[i].name, book.sheets[i].name);
    EXPECT_EQ(read.sheets[i].first_row, book.sheets[i].first_row);
    EXPECT_EQ(read.sheets[i].cells, book.sheets[i].cells);
    EXPECT_EQ(kinds_of(read.sheets[i]), kinds_of(book.sheets[i]));
  }
  // Another reader sees the same: codes as text with their zeros, numbers and booleans as such.
  const std::string dump = testsupport::openpyxl_dump(dir / "out.xlsx");
  for (const char* line : {"住所一覧!A4\ts\t0600001\n", "住所一覧!C4\tn\t12\n", "住所一覧!D4\tb\tTrue\n",
                           "住所一覧!C5\tn\t-0.125\n", "Sheet 2!B2\tn\t3.5\n", "Sheet 2!D1\ts\td\n"}) {
    EXPECT_NE(dump.find(line), std::string::npos) << line << "in\n" << dump;
  }
}

TEST(Workbook, RefusesWhatItCannotRead) {
  testsupport::TempDir dir;
  testsupport::write_openpyxl_fixture(dir / "fixture.xlsx");
  const std::string good = testsupport::read_file(dir / "fixture.xlsx");
  const std::string ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  // Eight signature bytes and 504 of padding put the wide-character name 512 bytes in; the first
  // two cases differ only in that name.
  const std::string padding(504, '\0');
  testsupport::make_zip(dir / "no_workbook.xlsx", {{"[Content_Types].xml", "<Types/>"}});
  // A minimal package of three parts under xl/. sheet_data is appended after <sheetData> as given,
  // so each case closes its own tags: the broken case ends <c> with </row>, and the shared string
  // case names index 3 with no shared strings part present.
  const auto handmade = [&](const std::string& name, const std::string& sheet_data) {
    testsupport::make_zip(
        dir / name,
        {{"xl/workbook.xml", "<workbook xmlns:r=\"r\"><sheets><sheet name=\"S\" r:id=\"rId1\"/></sheets></workbook>"},
         {"xl/_rels/workbook.xml.rels",
          "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"worksheets/s.xml\"/></Relationships>"},
         {"xl/worksheets/s.xml", "<worksheet><sheetData>" + sheet_data}});
    return testsupport::read_file(dir / name);
  };
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"an Excel 97-2003 file", ole + padding + std::string("W\0o\0r\0k\0b\0o\0o\0k\0", 16),
       "an Excel 97-2003 workbook (.xls) cannot be read: save it as .xlsx or CSV"},
      {"a workbook with a password", ole + padding + std::string("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32),
       "the workbook is protected with a password and cannot be read: save it without the password, or as CSV"},
      {"a cut-off file", good.substr(0, good.size() / 2), "the workbook is damaged and cannot be read: "},
      {"no workbook part", testsupport::read_file(dir / "no_workbook.xlsx"),
       "the workbook is damaged and cannot be read: the part xl/workbook.xml is missing"},
      {"broken XML", handmade("broken.xlsx", "<row><c><v>1</v></row>"),
       "the workbook is damaged and cannot be read: xl/worksheets/s.xml line 1: mismatched tag"},
      {"a missing shared string", handmade("strings.xlsx", "<row><c t=\"s\"><v>3</v></c></row></sheetData></worksheet>"),
       "the workbook is damaged and cannot be read: a cell names a shared string that is not there"},
  };
  for (const Case& c : cases) {
    const auto read = read_workbook(c.bytes);
    EXPECT_FALSE(read.workbook) << c.what;
    // Only the start of each message is matched, so the cut-off case passes whatever detail
    // follows the colon.
    EXPECT_EQ(read.error.rfind(c.message, 0), 0u) << c.what << ": " << read.error;
  }
}

TEST(Workbook, FindsTheSheetByName) {
  Workbook book;
  book.sheets.resize(2);
  book.sheets[0].name = "一覧";
  book.sheets[1].name = "メモ";
  std::string error;
  // An empty name picks the first sheet; an unknown one returns nothing and leaves an error
  // listing every sheet in order.
  EXPECT_EQ(tavoru::app::find_sheet(book, "", error), 0u);
  EXPECT_EQ(tavoru::app::find_sheet(book, "メモ", error), 1u);
  EXPECT_FALSE(tavoru::app::find_sheet(book, "memo", error));
  EXPECT_EQ(error, "the workbook has no sheet named \"memo\" (its sheets: 一覧, メモ)");
}

}  // namespace

// tavoru-cli on Excel workbooks: a sheet searched in place and written back
// as a workbook (or as CSV), and the workbooks it cannot read. The searches
// run against a file:// copy of the real datasets.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/files/workbook.h"
#include "cli_process.h"
#include "support/local_http_server.h"
#include "support/openpyxl.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Members are built in declaration order. env_ reads site_.path(), so site_ must be declared
// before env_.
class CliWorkbook : public ::testing::Test {
 protected:
  testsupport::TempDir cwd_{true};
  testsupport::TempDir site_;
  testsupport::ScopedEnv env_{"TAVORU_DOWNLOAD_BASE_URL", testsupport::real_data_site(site_.path())};
};

// Each line must be followed by a newline in the dump, so an expected "A1\ts\tx" does not match a
// longer cell value such as "A1\ts\txy".
void expect_lines(const std::string& dump, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) EXPECT_NE(dump.find(line + "\n"), std::string::npos) << line << " in\n" << dump;
}

// The openpyxl fixture holds postal codes typed as numbers: 600001 is 060-0001 without its zero.
TEST_F(CliWorkbook, FillsTheSheetAndKeepsTheOtherSheets) {
  // Written by relative name, so the file lands in the working folder the child also runs in.
  testsupport::write_openpyxl_fixture("in.xlsx");
  const auto result = clitest::run_cli({"--to-address", "--input", "in.xlsx", "--output", "out.xlsx", "--quiet"});
  ASSERT_EQ(result.status, 0) << result.err;
  // With --quiet a successful run writes nothing at all to standard error.
  EXPECT_EQ(result.err, "");
  // The checks cover the postal code column, which keeps its numeric value, the filled address
  // column, untouched columns A, E and F, and the second sheet メモ.
  expect_lines(testsupport::openpyxl_dump("out.xlsx"),
               {"顧客!C2\tn\t600001", "顧客!D2\ts\t北海道札幌市中央区北一条西（１〜１９丁目）", "顧客!D3\ts\t東京都千代田区千代田",
                "顧客!D4\ts\t東京都千代田区丸の内（次のビルを除く）", "顧客!A2\tn\t1", "顧客!F3\tb\tFalse",
                "顧客!E2\ts\t2024-01-31", "メモ!A1\ts\t備考", "メモ!B3\tn\t42"});
}

TEST_F(CliWorkbook, WritesCsvWhenTheOutputIsACsvFile) {
  testsupport::write_openpyxl_fixture("in.xlsx");
  const auto result = clitest::run_cli({"--to-address", "--input", "in.xlsx", "--output", "out.csv", "--quiet"});
  ASSERT_EQ(result.status, 0) << result.err;
  // The CSV starts with a UTF-8 byte order mark. The numeric code 600001 comes out as text with
  // its leading zero (0600001). A cell holding a newline is quoted, booleans become TRUE and
  // FALSE, and an empty boolean cell stays empty.
  EXPECT_EQ(testsupport::read_file("out.csv"),
            "\xEF\xBB\xBF顧客番号,氏名,郵便番号,住所,登録日,有効,比率\n"
            "1,山田 太郎,0600001,北海道札幌市中央区北一条西（１〜１９丁目）,2024-01-31,TRUE,0.25\n"
            "2,\"佐藤\n花子\",1000001,東京都千代田区千代田,2024-02-29 13:45:00,FALSE,-1.5e-07\n"
            "3,鈴木,100-0005,東京都千代田区丸の内（次のビルを除く）,09:30:00,,1234567890123\n");
}

// Codes go in as text, so their leading zeros stay; the sheet is chosen by name.
TEST_F(CliWorkbook, AddsTheCodeColumnToTheSheetChosen) {
  // This workbook is built in process with the app's own writer rather than the openpyxl fixture,
  // so its cells hold only text.
  tavoru::app::Workbook book;
  book.sheets.resize(2);
  book.sheets[0].name = "表紙";
  book.sheets[0].cells = {{"住所録"}};
  book.sheets[1].name = "一覧";
  book.sheets[1].cells = {{"氏名", "住所"}, {"山田", "北海道札幌市中央区北一条西1丁目"}, {"佐藤", "東京都千代田区千代田"}};
  // An empty string from write_workbook means the write succeeded.
  ASSERT_EQ(tavoru::app::write_workbook(book, "in.xlsx"), "");
  // Input and output name the same file, so the sheet is written back in place.
  const auto result = clitest::run_cli(
      {"--to-zipcode", "--sheet", "一覧", "--input", "in.xlsx", "--output", "in.xlsx", "--quiet"});
  ASSERT_EQ(result.status, 0) << result.err;
  // The first sheet is unchanged, and the codes go into a new column C under the header 郵便番号.
  expect_lines(testsupport::openpyxl_dump("in.xlsx"),
               {"表紙!A1\ts\t住所録", "一覧!C1\ts\t郵便番号", "一覧!C2\ts\t060-0001", "一覧!C3\ts\t100-0001"});
}

TEST_F(CliWorkbook, RefusesWorkbooksItCannotReadAndWritesNothing) {
  testsupport::write_openpyxl_fixture("good.xlsx");
  // Kept so that cut.xlsx can be made from the first half of a readable workbook.
  const std::string good = testsupport::read_file("good.xlsx");
  // The explicit length 8 is needed because the literal holds bytes that the const char*
  // constructor would otherwise treat as its end.
  const std::string ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  // 8 + 504 = 512 bytes: the same header padded with zero bytes.
  testsupport::write_file("old.xls", ole + std::string(504, '\0'));
  // The appended name is UTF-16 little-endian, 16 characters of 2 bytes, so 32 is passed
  // explicitly; without it the string would stop at the first '\0' and hold only "E".
  testsupport::write_file("locked.xlsx", ole + std::string(504, '\0') +
                                             std::string("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32));
  testsupport::write_file("cut.xlsx", good.substr(0, good.size() / 2));
  testsupport::write_file("list.csv", "住所\n東京都千代田区千代田\n");
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Each error is checked as a prefix. The cut.xlsx text ends at the colon because the reader's
  // own detail follows it.
  const std::vector<Case> cases = {
      {{"--input", "old.xls"}, "old.xls: an Excel 97-2003 workbook (.xls) cannot be read: save it as .xlsx or CSV"},
      {{"--input", "locked.xlsx"},
       "locked.xlsx: the workbook is protected with a password and cannot be read: save it without the password, or "
       "as CSV"},
      {{"--input", "cut.xlsx"}, "cut.xlsx: the workbook is damaged and cannot be read: "},
      {{"--input", "good.xlsx", "--sheet", "一覧"},
       "good.xlsx: the workbook has no sheet named \"一覧\" (its sheets: 顧客, メモ)"},
      {{"--input", "list.csv", "--sheet", "一覧"}, "list.csv: --sheet \"一覧\": the file is not a workbook"},
  };
  for (const Case& c : cases) {
    // The same out.xlsx is used for every case, so a file left by one case would also fail the
    // check in the cases after it.
    std::vector<std::string> args = {"--to-address", "--output", "out.xlsx", "--quiet"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto result = clitest::run_cli(args);
    // Each unreadable input must give exit status 2.
    EXPECT_EQ(result.status, 2) << c.error;
    // rfind(x, 0) returns 0 only when the text starts with x, so the message may continue after
    // the expected part.
    EXPECT_EQ(result.err.rfind("tavoru-cli: " + c.error, 0), 0u) << result.err;
    EXPECT_FALSE(fs::exists("out.xlsx")) << c.error;
  }
}

}  // namespace

// The commands that take results out of the address list or reshape it: copy
// to the clipboard, clear, export through the save dialog, the hyphen box.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/list_test_util.h"
#include "my_dialogs/file_list.h"
#include "my_dialogs/file_selection_dialog.h"
#include "support/local_http_server.h"
#include "tavoru_engine/text/unicode.h"
#include "ui/address_list_view.h"
#include "ui/my_action_bar.h"
#include "ui_test_support.h"

namespace {

using listtest::Columns;
using listtest::numbered;
using listtest::snapshot;
using tavoru::app::FileType;
using tavoru::app::ItemType;
using uitest::RootFixture;

// The middle zipcode cell is empty. A one-column copy gives one line per row, joined by LF with no
// trailing newline, and the empty cell comes out as "" instead of a blank line. The clipboard is
// filled with other text first, so a copy that never ran fails the check instead of matching old
// content.
TEST(Copy, PutsTheColumnOnTheClipboardFromItsTask) {
  RootFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  s.set_address_list(numbered({{"zipcode", {"100-0001", "", "060-0001"}}, {"address", {"a", "b\tc", "d"}}}));
  QGuiApplication::clipboard()->setText(QStringLiteral("前の内容"));

  f.root->on_group_copy_click(ItemType::kZipcode);
  // The copy runs as a task, so the clipboard holds the new text only after wait_for_tasks has
  // succeeded.
  ASSERT_TRUE(uitest::wait_for_tasks(s));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("100-0001\n\"\"\n060-0001"));
  EXPECT_EQ(s.status_text(), QStringLiteral("クリップボードに 3 件の 郵便番号 をコピーしました。"));

  // No `name` column: the three columns still come, the office names as empty cells.
  f.root->on_group_copy_click(ItemType::kAll);
  ASSERT_TRUE(uitest::wait_for_tasks(s));
  EXPECT_EQ(s.status_text(), QStringLiteral("クリップボードに 3 件の 郵便番号 と 住所 と 事業所名 をコピーしました。"));
  // Cells in a row are joined by tabs. The cell "b\tc" holds a tab, so it is quoted to keep each
  // row at three fields. Every empty cell, the missing name column included, is written as "".
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QStringLiteral("100-0001\ta\t\"\"\n\"\"\t\"b\tc\"\t\"\"\n060-0001\td\t\"\""));

  // Asking only for the missing name column copies nothing. The status and the last INFO log line
  // then carry the same message.
  f.root->on_group_copy_click(ItemType::kName);
  ASSERT_TRUE(uitest::wait_for_tasks(s));
  EXPECT_EQ(s.status_text(), QStringLiteral("コピーするデータがありません。"));
  EXPECT_EQ(f.log.lines().back(), "INFO コピーするデータがありません。");
}

// The event loop never runs here, so the copy task is left blocked on the UI thread. stop_tasks
// must still return, leave no task behind and log that the copy failed.
TEST(Copy, ClosingTheWindowReleasesACopyWaitingForTheUiThread) {
  RootFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  s.set_address_list(numbered({{"address", {"a"}}}));
  f.root->on_group_copy_click(ItemType::kAddress);
  // The UI thread runs no event here: the task waits for it until the window closes.
  s.stop_tasks();
  // A count of zero shows that stop_tasks released the blocked task instead of waiting on it
  // forever.
  EXPECT_EQ(s.running_tasks(), 0u);
  const auto lines = f.log.lines();
  ASSERT_GE(lines.size(), 2u);
  // The failure is read as the second-to-last line, so one more log line follows it after the
  // stop.
  EXPECT_EQ(lines[lines.size() - 2], "ERROR クリップボードへのデータコピーに失敗しました。");
}

// With twenty rows and the tail shown, the view starts well below row 1. Clearing a column must
// bring it back to row 1 and delete the working file under __data.
TEST(Clear, RemovesTheColumnShowsFromRowOneAndDeletesTheWorkingFile) {
  RootFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  s.set_address_list(numbered({{"zipcode", std::vector<std::string>(20, "100-0001")},
                               {"address", std::vector<std::string>(20, "東京都")}}));
  // Showing the tail first is what makes the later check, that row 1 is at the front, meaningful.
  uitest::widgets(s).button_show_tail->click();
  testsupport::write_file(f.folder / "__data/_temporary_.csv", "row,address\n1,a\n");

  f.root->on_group_clear_click(ItemType::kAddress);
  EXPECT_EQ(s.status_text(), QStringLiteral("住所リストから 住所 を削除しました。"));
  // The row column survives a clear, and zipcode remains as the only data column.
  EXPECT_EQ(s.address_list().column_names(), (std::vector<std::string>{"row", "zipcode"}));
  EXPECT_EQ(uitest::widgets(s).rv->rows().front().row, "1");
  EXPECT_FALSE(std::filesystem::exists(f.folder / "__data/_temporary_.csv"));
  EXPECT_EQ(f.log.lines().back(), "INFO 一時保存ファイル \"_temporary_.csv\" を削除しました。");

  // Clearing everything leaves an empty list and puts clear and search back to disabled, as at
  // start.
  f.root->on_group_clear_click(ItemType::kAll);
  EXPECT_EQ(s.status_text(), QStringLiteral("住所リストから すべてのデータ を削除しました。"));
  EXPECT_TRUE(s.address_list().is_empty());
  EXPECT_EQ(uitest::widgets(s).label_total->text(), QStringLiteral("住所リスト （全 0 件）"));
  EXPECT_TRUE(uitest::widgets(s).rv->rows().empty());
  EXPECT_FALSE(f.root->actionbar()->group_clear()->isEnabled());
  EXPECT_FALSE(uitest::widgets(s).button_searching->isEnabled());
}

// The export dialog over a home folder of the test's own.
struct ExportFixture : RootFixture {
  // While the fixture lives, HOME points at a folder inside the test folder, so the save dialog
  // starts there. The member is set up before the constructor body creates that folder.
  testsupport::ScopedEnv home{"HOME", (folder / "home").string()};
  ExportFixture() { std::filesystem::create_directories(folder / "home"); }

  // The screen is asked to export, then the SaveFileDialog opened over the root is looked up.
  // Callers assert that it is not null before using it.
  tavoru::dialogs::SaveFileDialog* open_dialog(FileType type) {
    screen().export_address_list_to_file(type);
    return uitest::open_box<tavoru::dialogs::SaveFileDialog>(root.get());
  }
};

TEST(Export, TheDialogOffersTheCsvSettings) {
  ExportFixture f;
  f.screen().set_address_list(numbered({{"address", {"東京都"}}}));
  auto* dialog = f.open_dialog(FileType::kCsvUtf8);
  ASSERT_NE(dialog, nullptr);
  tavoru::dialogs::DialogLayout& d = *dialog->dialog_layout();
  EXPECT_EQ(dialog->title_label()->text(), QStringLiteral("CSV ファイルを出力"));
  EXPECT_EQ(d.button_decision->text(), QStringLiteral("出力"));
  EXPECT_EQ(d.current_dir(), QString::fromStdString((f.folder / "home").string()));
  EXPECT_EQ(d.text_filename->text(), QStringLiteral("export.csv"));
  ASSERT_EQ(d.spinner_type->count(), 2);
  EXPECT_EQ(d.spinner_type->itemText(0), QStringLiteral("CSV ファイル"));
  EXPECT_EQ(d.spinner_type->itemText(1), QStringLiteral("すべてのファイル"));
  EXPECT_EQ(d.filechooser->patterns(), QStringList{QStringLiteral("*.csv")});
  EXPECT_EQ(dialog->panel()->size(), QSize(720, 540));  // 0.9 of the 800 × 600 window

  // Escape cancels the dialog, and the status says nothing was written. settle lets the dialog
  // finish closing before the fixture is torn down.
  uitest::stroke(Qt::Key_Escape);
  EXPECT_EQ(f.screen().status_text(), QStringLiteral("CSV ファイルは出力しませんでした。"));
  uitest::settle();
}

// The same two-row list goes through each file type: plain UTF-8, UTF-8 with a byte order mark,
// and the cp932 bytes that encode_cp932 makes from the same text. In the expected text, empty
// cells are written as "", the cell holding a comma is quoted, and the missing name column becomes
// an empty third field.
TEST(Export, WritesTheThreeColumnsInEachEncoding) {
  ExportFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  s.set_address_list(numbered({{"zipcode", {"100-0001", ""}}, {"address", {"東京都千代田区千代田", "大阪府,大阪市"}}}));
  const std::string text = "100-0001,東京都千代田区千代田,\"\"\n\"\",\"大阪府,大阪市\",\"\"\n";
  struct Case {
    FileType type;
    const char* name;
    std::string bytes;
  } cases[] = {
      {FileType::kCsvUtf8, "plain", text},
      {FileType::kCsvUtf8Bom, "bom", "\xEF\xBB\xBF" + text},
      {FileType::kCsvShiftJis, "sjis", *tavoru::engine::unicode::encode_cp932(text).bytes},
  };
  // All three cases share one fixture, so settle at the end of each pass closes the earlier dialog
  // before the next one opens.
  for (const Case& c : cases) {
    auto* dialog = f.open_dialog(c.type);
    ASSERT_NE(dialog, nullptr);
    QLineEdit* name = dialog->dialog_layout()->text_filename;
    name->clear();
    QTest::keyClicks(name, QString::fromLatin1(c.name));
    QTest::keyClick(name, Qt::Key_Return);  // Enter in the name field decides
    // The typed name "plain" is saved as plain.csv in HOME. The status gives that path and the row
    // count of 2.
    const std::string path = (f.folder / "home" / (std::string(c.name) + ".csv")).string();
    EXPECT_EQ(s.status_text().toStdString(), "CSV ファイルを出力しました。\n" + path + " （2 件）") << c.name;
    EXPECT_EQ(testsupport::read_file(path), c.bytes) << c.name;
    uitest::settle();
  }
}

// When the one address holds a character that Shift JIS cannot encode, the export is reported as
// failed and no file is left at the default name export.csv.
TEST(Export, ACharacterShiftJisCannotHoldFailsTheExport) {
  ExportFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  s.set_address_list(numbered({{"address", {"𠮷野家"}}}));
  auto* dialog = f.open_dialog(FileType::kCsvShiftJis);
  ASSERT_NE(dialog, nullptr);
  dialog->dialog_layout()->button_decision->click();
  EXPECT_EQ(s.status_text().toStdString(), "CSV ファイルを出力できませんでした。\n" + (f.folder / "home/export.csv").string());
  EXPECT_FALSE(std::filesystem::exists(f.folder / "home/export.csv"));
  uitest::settle();
}

// After a file has been saved into home/results, the next export dialog opens in that folder
// instead of in HOME.
TEST(Export, TheNextDialogStartsInTheFolderOfTheLastExport) {
  ExportFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  s.set_address_list(numbered({{"address", {"東京都"}}}));
  std::filesystem::create_directories(f.folder / "home/results");
  auto* dialog = f.open_dialog(FileType::kCsvUtf8);
  ASSERT_NE(dialog, nullptr);
  QLineEdit* location = dialog->dialog_layout()->text_current_dir;
  location->setText(QString::fromStdString((f.folder / "home/results").string()));
  QTest::keyClick(location, Qt::Key_Return);  // Enter in the location field moves there
  dialog->dialog_layout()->button_decision->click();
  ASSERT_TRUE(std::filesystem::exists(f.folder / "home/results/export.csv"));
  uitest::settle();

  dialog = f.open_dialog(FileType::kCsvUtf8);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->dialog_layout()->current_dir(), QString::fromStdString((f.folder / "home/results").string()));
  uitest::stroke(Qt::Key_Escape);
  uitest::settle();
}

// The first four codes are odd cases and the other eight are "1000009". Turning the box off strips
// hyphens and turning it back on adds them, each on a worker. "---" and "〒100-0003" stay as they
// are both ways, while "1000001" and "100-0002" change form.
TEST(HyphenBox, RewritesEveryPostalCodeOnAWorker) {
  RootFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  std::vector<std::string> codes(12, "1000009");
  codes[0] = "1000001";
  codes[1] = "100-0002";
  codes[2] = "---";
  codes[3] = "〒100-0003";
  s.set_address_list(numbered({{"zipcode", codes}}));
  // With 12 rows and 8 per page, the tail view starts at row 5 (12 − 8 + 1). That place must still
  // hold after the column is rewritten.
  uitest::widgets(s).button_show_tail->click();
  auto first_four = [&] {
    const auto& column = s.address_list().column("zipcode");
    return std::vector<std::string>(column.begin(), column.begin() + 4);
  };

  // The "in progress" status is checked before the wait, so it has to appear as soon as the box is
  // clicked.
  QTest::mouseClick(uitest::widgets(s).check_hyphen, Qt::LeftButton);  // off
  EXPECT_FALSE(f.screen().search_options().insert_hyphen);
  EXPECT_EQ(s.status_text(), QStringLiteral("すべての 郵便番号 からハイフンを削除しています..."));
  ASSERT_TRUE(uitest::wait_for_tasks(s));
  EXPECT_EQ(first_four(), (std::vector<std::string>{"1000001", "1000002", "---", "〒100-0003"}));
  EXPECT_EQ(s.status_text(), QStringLiteral("すべての 郵便番号 からハイフンを削除しました。"));
  EXPECT_EQ(uitest::widgets(s).rv->rows().front().row, "5") << "the view keeps its place: the last page";

  QTest::mouseClick(uitest::widgets(s).check_hyphen, Qt::LeftButton);  // on
  EXPECT_EQ(s.status_text(), QStringLiteral("すべての 郵便番号 にハイフンを入れています..."));
  ASSERT_TRUE(uitest::wait_for_tasks(s));
  EXPECT_EQ(first_four(), (std::vector<std::string>{"100-0001", "100-0002", "---", "〒100-0003"}));
  // The last row, one of the eight plain codes, also gets its hyphen, so the rewrite covers the
  // whole column and not just the first rows.
  EXPECT_EQ(s.address_list().column("zipcode").back(), "100-0009");
  EXPECT_EQ(s.status_text(), QStringLiteral("すべての 郵便番号 にハイフンを入れました。"));
}

}  // namespace

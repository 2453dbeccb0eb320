// Lists opened from files and saved back into them: a CSV file in its
// encoding, a workbook dropped on the window, headers the user has to match
// by hand, and a workbook that cannot be read.
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "my_dialogs/choice_box.h"
#include "my_dialogs/message_box.h"
#include "support/openpyxl.h"
#include "ui/list_file_commands.h"
#include "ui_test_support.h"

namespace {

using tavoru::app::make_column;

void open_and_wait(uitest::RootFixture& f, const std::filesystem::path& path) {
  f.root->list_file_commands()->open_file(QString::fromStdString(path.string()));
  ASSERT_TRUE(uitest::wait_for_tasks(f.screen()));
}

TEST(ListFile, ACsvFileComesBackInItsEncodingWithTheResultAdded) {
  uitest::RootFixture f;
  // 顧客番号,住所\r\n1,東京都千代田区千代田\r\n in code page 932.
  const std::string cp932_header = "\x8C\xDA\x8B\x71\x94\xD4\x8D\x86,\x8F\x5A\x8F\x8A\r\n";
  const std::string cp932_row = "1,\x93\x8C\x8B\x9E\x93\x73\x90\xE7\x91\xE3\x93\x63\x8B\xE6\x90\xE7\x91\xE3\x93\x63\r\n";
  testsupport::write_file(f.folder / "顧客.csv", cp932_header + cp932_row);
  open_and_wait(f, f.folder / "顧客.csv");
  tavoru::ui::MainScreen& s = f.screen();
  ASSERT_TRUE(s.address_list().has("address"));
  EXPECT_EQ(s.address_list().column("address"), std::vector<std::string>{"東京都千代田区千代田"});
  EXPECT_EQ(s.status_text(), QStringLiteral("ファイル \"顧客.csv\" を読み込みました。"));
  EXPECT_EQ(f.root->list_file_commands()->opened_path(), (f.folder / "顧客.csv").string());

  s.set_address_list(s.address_list().with_column("zipcode", make_column({"100-0001"})));
  f.root->list_file_commands()->save_file((f.folder / "顧客_結果.csv").string());
  ASSERT_TRUE(uitest::wait_for_tasks(s));
  EXPECT_EQ(s.status_text(), QStringLiteral("ファイル \"顧客_結果.csv\" に保存しました。"));
  // 郵便番号 added at the right end, in code page 932 with the file's CR LF.
  EXPECT_EQ(testsupport::read_file(f.folder / "顧客_結果.csv"),
            "\x8C\xDA\x8B\x71\x94\xD4\x8D\x86,\x8F\x5A\x8F\x8A,\x97\x58\x95\xD6\x94\xD4\x8D\x86\r\n"
            "1,\x93\x8C\x8B\x9E\x93\x73\x90\xE7\x91\xE3\x93\x63\x8B\xE6\x90\xE7\x91\xE3\x93\x63,100-0001\r\n");
}

TEST(ListFile, AWorkbookDroppedOnTheWindowIsOpenedAndSavedAsAWorkbook) {
  uitest::RootFixture f;
  testsupport::write_openpyxl_fixture(f.folder / "list.xlsx");
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString((f.folder / "list.xlsx").string()))});
  // As the platform does it: the drag enters the window, which takes it, and the drop follows.
  QDragEnterEvent enter(QPoint(400, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(f.root.get(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(400, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(f.root.get(), &drop);
  EXPECT_TRUE(drop.isAccepted());
  ASSERT_TRUE(uitest::wait_for_tasks(f.screen()));
  tavoru::ui::MainScreen& s = f.screen();
  // 600001 was typed as a number: its zero comes back, and the code takes the list's form.
  EXPECT_EQ(s.address_list().column("zipcode"), (std::vector<std::string>{"060-0001", "100-0001", "100-0005"}));

  s.set_address_list(s.address_list().with_column("address", make_column({"北海道", "東京都", "東京都"})));
  f.root->list_file_commands()->save_file((f.folder / "out.xlsx").string());
  ASSERT_TRUE(uitest::wait_for_tasks(s));
  const std::string dump = testsupport::openpyxl_dump(f.folder / "out.xlsx");
  for (const char* line : {"顧客!C2\ts\t060-0001\n", "顧客!D2\ts\t北海道\n", "顧客!A2\tn\t1\n", "メモ!B3\tn\t42\n"}) {
    EXPECT_NE(dump.find(line), std::string::npos) << line << "in\n" << dump;
  }
}

TEST(ListFile, HeadersThatNameNoColumnLeaveTheChoiceToTheUser) {
  uitest::RootFixture f;
  testsupport::write_file(f.folder / "list.csv", "番号,所在\n1,東京都千代田区千代田\n");
  open_and_wait(f, f.folder / "list.csv");
  auto* box = uitest::open_box<tavoru::dialogs::ChoiceBox>(f.root.get());
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->lists().size(), 3u);  // 郵便番号, 住所, 事業所名
  EXPECT_EQ(box->lists()[1]->itemText(2), QStringLiteral("2列目 所在"));
  box->lists()[1]->setCurrentIndex(2);
  box->button_ok()->click();
  ASSERT_TRUE(uitest::wait_for_tasks(f.screen()));
  EXPECT_EQ(f.screen().address_list().column("address"), std::vector<std::string>{"東京都千代田区千代田"});
}

TEST(ListFile, AWorkbookThatCannotBeReadLeavesTheListAsItWas) {
  uitest::RootFixture f;
  testsupport::write_file(f.folder / "old.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0'));
  open_and_wait(f, f.folder / "old.xls");
  EXPECT_TRUE(f.screen().address_list().is_empty());
  EXPECT_EQ(f.screen().status_text(), QStringLiteral("ファイル \"old.xls\" を読み込めませんでした。"));
  auto* box = uitest::open_box<tavoru::dialogs::MessageBox>(f.root.get());
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->message_label()->text().contains(QStringLiteral("save it as .xlsx or CSV")));
  EXPECT_EQ(f.root->list_file_commands()->opened_path(), "");
}

}  // namespace

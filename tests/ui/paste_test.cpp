// Pasting from the system clipboard into the address list through the paste
// menu: the checks, the two questions and the paste task.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>

#include "app/list_test_util.h"
#include <QMenu>

#include "my_dialogs/file_selection_dialog.h"
#include "my_dialogs/message_box.h"
#include "my_dialogs/text_format.h"
#include "my_dialogs/yes_no_box.h"
#include "support/local_http_server.h"
#include "ui/address_list_view.h"
#include "ui/my_action_bar.h"
#include "ui_test_support.h"

namespace {

using listtest::Columns;
using listtest::numbered;
using listtest::snapshot;
using tavoru::app::ItemType;
using uitest::RootFixture;

// Puts plain text on the system clipboard, which the paste handler reads when on_group_paste_click
// runs, so each test sets its own content just before pasting.
void set_clipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

using uitest::box_html;

// Starting from an empty list, a postal-code paste builds the new list on a worker, and the
// working file already in __data must be gone, with its deletion logged, by the time the task
// ends.
TEST(Paste, IntoTheEmptyListOnAWorkerThenShownCountedAndUnlocked) {
  RootFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  // A working file is written first so the test can check that the finished paste deletes it and
  // logs that as the last line.
  testsupport::write_file(f.folder / "__data/_temporary_.csv", "row,address\n1,a\n");
  // The second code uses full-width digits and has no hyphen, yet it is expected back as
  // "060-0001" with the hyphen box on. Both lines end in CRLF, and the trailing break adds no
  // third row.
  set_clipboard(QStringLiteral("100-0001\r\n６００００１\r\n"));
  f.root->on_group_paste_click(ItemType::kZipcode);
  // The new list is built on a worker: the status tells, the list waits.
  EXPECT_EQ(s.status_text(), QStringLiteral("住所リストにデータを貼り付けています..."));
  // wait_for_tasks gives false if the worker does not finish, and ASSERT stops the test there
  // instead of checking a half-built list.
  ASSERT_TRUE(uitest::wait_for_tasks(s));

  // The clipboard held only codes, so the row numbers 1 and 2 come from the paste itself.
  EXPECT_EQ(snapshot(s.address_list()), (Columns{{"row", {"1", "2"}}, {"zipcode", {"100-0001", "060-0001"}}}));
  EXPECT_EQ(s.status_text(), QStringLiteral("住所リストに 2 件の 郵便番号 を貼り付けました。"));
  EXPECT_EQ(uitest::widgets(s).label_total->text(), QStringLiteral("住所リスト （全 2 件）"));
  ASSERT_EQ(uitest::widgets(s).rv->rows().size(), 2u);
  EXPECT_EQ(uitest::widgets(s).rv->rows()[1].zipcode, "060-0001");
  // Once the task ends, the menus and the search button are on again because the list now has
  // rows.
  EXPECT_TRUE(uitest::menus_are(*f.root->actionbar(), true));
  EXPECT_TRUE(uitest::widgets(s).button_searching->isEnabled());
  EXPECT_FALSE(std::filesystem::exists(f.folder / "__data/_temporary_.csv"));
  EXPECT_EQ(f.log.lines().back(), "INFO 一時保存ファイル \"_temporary_.csv\" を削除しました。");
}

// With the hyphen box off, the pasted "〒100-0001" arrives as "1000001": both the postal mark and
// the hyphen are dropped.
TEST(Paste, TheHyphenBoxDecidesTheFormOfPastedCodes) {
  RootFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  // The list has only an address column, so clicking the box has no codes to rewrite: the status
  // stays empty and no task starts.
  s.set_address_list(numbered({{"address", {"東京都千代田区千代田"}}}));
  s.display_status("");
  uitest::widgets(s).check_hyphen->click();  // off; without postal codes only the setting changes
  EXPECT_TRUE(s.status_text().isEmpty());
  EXPECT_EQ(s.running_tasks(), 0u);
  // The code is pasted only after the box is off, so the form comes from the setting at paste
  // time.
  set_clipboard(QStringLiteral("〒100-0001"));
  f.root->on_group_paste_click(ItemType::kZipcode);
  ASSERT_TRUE(uitest::wait_for_tasks(s));
  EXPECT_EQ(s.address_list().column("zipcode"), std::vector<std::string>{"1000001"});
}

// A search started while a paste or hyphen task runs would take the list from
// before it and, when it ends, put that list back over the task's.
TEST(Paste, TheSearchWaitsForARunningPasteOrHyphenTask) {
  RootFixture f;
  // Nothing listens on port 1 of the local host, so a search that did start would fail its
  // download instead of reaching a network.
  testsupport::ScopedEnv nowhere("TAVORU_DOWNLOAD_BASE_URL", "http://127.0.0.1:1");
  tavoru::ui::MainScreen& s = f.screen();
  QPushButton* search = uitest::widgets(s).button_searching;
  s.set_address_list(numbered({{"address", {"東京都千代田区千代田", "北海道札幌市"}}}));
  set_clipboard(QStringLiteral("100-0001\n060-0001\n"));

  // The paste greys out the search button as soon as it starts, so the mouse click on it does
  // nothing.
  f.root->on_group_paste_click(ItemType::kZipcode);
  EXPECT_FALSE(search->isEnabled());
  QTest::mouseClick(search, Qt::LeftButton);
  // Calling the handler directly checks that a click queued before the button went grey is refused
  // as well.
  s.on_search_start_click();  // a click queued before the button went grey
  EXPECT_FALSE(s.searching());
  // No question opens: the refusal comes before the completion question that a list with codes
  // would otherwise bring.
  EXPECT_EQ(uitest::open_box<tavoru::dialogs::YesNoBox>(&s), nullptr);
  ASSERT_TRUE(uitest::wait_for_tasks(s));
  EXPECT_TRUE(search->isEnabled());
  EXPECT_EQ(s.address_list().column("zipcode"), (std::vector<std::string>{"100-0001", "060-0001"}));

  // Turning the box off while the list holds codes starts a hyphen task, which locks the search
  // button just as the paste did.
  QTest::mouseClick(uitest::widgets(s).check_hyphen, Qt::LeftButton);  // off: the codes lose their hyphens
  EXPECT_FALSE(search->isEnabled());
  s.on_search_start_click();
  EXPECT_FALSE(s.searching());
  EXPECT_EQ(uitest::open_box<tavoru::dialogs::YesNoBox>(&s), nullptr) << "no completion question";
  ASSERT_TRUE(uitest::wait_for_tasks(s));
  EXPECT_TRUE(search->isEnabled());
  EXPECT_EQ(s.address_list().column("zipcode"), (std::vector<std::string>{"1000001", "0600001"}));
}

// The list has 3 rows and the clipboard 2 lines, so the paste is refused with a warning that shows
// both counts, and no task starts.
TEST(Paste, AnotherNumberOfRowsIsRefusedWithAWarning) {
  RootFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  const auto before = numbered({{"address", {"a", "b", "c"}}});
  s.set_address_list(before);
  // The status is set beforehand so that closing the warning can be seen to clear it.
  s.display_status("前の表示");
  set_clipboard(QStringLiteral("1\n2\n"));
  f.root->on_group_paste_click(ItemType::kZipcode);

  auto* box = uitest::open_box<tavoru::dialogs::MessageBox>(&s);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->message_label()->text(),
            box_html("住所リストの既存データの件数と、\n貼り付けようとしているデータの件数が違います。\n"
                     "住所リスト： 3 件 ／ 貼り付けるデータ： 2 件\n\n"
                     "別のリストを貼り付けるときは、\n先に 「住所リストをクリア ▶ すべて」 で\n住所リストを空にしてください。"));
  EXPECT_EQ(box->panel()->size(), QSize(640, 400));
  EXPECT_EQ(s.running_tasks(), 0u);
  // Return closes the warning; the list is then compared with the copy taken before the paste.
  uitest::stroke(Qt::Key_Return);
  EXPECT_TRUE(s.status_text().isEmpty()) << "closing the warning clears the status";
  EXPECT_EQ(snapshot(s.address_list()), snapshot(before));
  uitest::settle();
}

// Pasting addresses and names into a list that already has an address column asks first. No keeps
// the list; yes replaces only the address and name columns and keeps the zipcode column.
TEST(Paste, OverwriteQuestionAnsweredNoKeepsTheListAndYesReplacesTheColumns) {
  RootFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  const auto before = numbered({{"zipcode", {"100-0001", "060-0001"}}, {"address", {"古い住所1", "古い住所2"}}});
  s.set_address_list(before);
  // Each line is split at the tab: the first field goes to the address, the second to the name.
  set_clipboard(QStringLiteral("新しい住所1\t本社\n新しい住所2\t支店\n"));

  f.root->on_group_paste_click(ItemType::kAddressAndName);
  auto* question = uitest::open_box<tavoru::dialogs::YesNoBox>(&s);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->message_label()->text(),
            box_html("住所リストには既に 住所 と 事業所名 データが存在します。\n既存のデータを消去して貼り付けますか？"));
  EXPECT_EQ(question->panel()->size(), QSize(640, 300));
  // The status is set while the question is open, to show that answering no clears it.
  s.display_status("前の表示");
  question->button_no()->click();
  EXPECT_TRUE(s.status_text().isEmpty());
  EXPECT_EQ(s.running_tasks(), 0u);
  EXPECT_EQ(snapshot(s.address_list()), snapshot(before));
  uitest::settle();

  f.root->on_group_paste_click(ItemType::kAddressAndName);
  question = uitest::open_box<tavoru::dialogs::YesNoBox>(&s);
  ASSERT_NE(question, nullptr);
  // The Y key answers yes, as the No button answered the first question.
  uitest::stroke(Qt::Key_Y);
  ASSERT_TRUE(uitest::wait_for_tasks(s));
  EXPECT_EQ(snapshot(s.address_list()), (Columns{{"row", {"1", "2"}},
                                                 {"zipcode", {"100-0001", "060-0001"}},
                                                 {"address", {"新しい住所1", "新しい住所2"}},
                                                 {"name", {"本社", "支店"}}}));
  EXPECT_EQ(s.status_text(), QStringLiteral("住所リストに 2 件の 住所 と 事業所名 を貼り付けました。"));
}

// Three clipboards that cannot be pasted. Each one gives its status message, starts no task and
// leaves the list empty.
TEST(Paste, UnreadableOrEmptyClipboardsAreReported) {
  RootFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  struct Case {
    const char* what;
    // setMimeData takes ownership of the object, so the cases allocate with new and never delete.
    QMimeData* data;  // the clipboard takes it
    const char* status;
  } cases[] = {
      {"no text", new QMimeData, "データを貼り付けられませんでした。"},
      {"a line longer than the first", [] {
         auto* data = new QMimeData;
         // The second line has two tab-separated fields where the first has one, and a line wider
         // than the first makes the paste fail.
         data->setText(QStringLiteral("a\nb\tc\n"));
         return data;
       }(), "データを貼り付けられませんでした。"},
      {"a NUL only, as some spreadsheets end their text", [] {
         auto* data = new QMimeData;
         // A lone NUL counts as no data at all, which gives a different message from the
         // unreadable cases.
         data->setText(QString(QChar(0)));
         return data;
       }(), "貼り付けるデータがありません。"},
  };
  // One fixture serves every case; no case changes the list, so each one starts from an empty
  // list.
  for (const Case& c : cases) {
    QGuiApplication::clipboard()->setMimeData(c.data);
    f.root->on_group_paste_click(ItemType::kAddress);
    EXPECT_EQ(s.status_text(), QString::fromUtf8(c.status)) << c.what;
    EXPECT_EQ(s.running_tasks(), 0u) << c.what;
    EXPECT_TRUE(s.address_list().is_empty()) << c.what;
  }
}

}  // namespace

namespace {

// Ctrl+V pastes three tab-separated fields per line as zipcode, address and name without asking,
// and an empty last field becomes an empty name.
TEST(Keys, CtrlVPastesTheColumnsTheClipboardEvidentlyHoldsAndAsksOtherwise) {
  RootFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  // The window is shown and made active so that the key strokes reach its shortcuts.
  ASSERT_TRUE(uitest::show_active(*f.root));
  set_clipboard(QStringLiteral("100-0001\t東京都千代田区千代田\t本社\n060-0001\t北海道札幌市\t\n"));
  uitest::stroke(Qt::Key_V, Qt::ControlModifier);
  ASSERT_TRUE(uitest::wait_for_tasks(s));
  EXPECT_EQ(snapshot(s.address_list()), (Columns{{"row", {"1", "2"}},
                                                 {"zipcode", {"100-0001", "060-0001"}},
                                                 {"address", {"東京都千代田区千代田", "北海道札幌市"}},
                                                 {"name", {"本社", ""}}}));

  // One column of text: addresses or office names? The paste menu opens for the user to say.
  f.root->on_group_clear_click(ItemType::kAll);
  // After the clear, one column of text could be addresses or names, so Ctrl+V opens the paste
  // dropdown and asks in the status instead of pasting.
  set_clipboard(QStringLiteral("東京都千代田区千代田\n北海道札幌市\n"));
  uitest::stroke(Qt::Key_V, Qt::ControlModifier);
  QMenu* dropdown = f.root->actionbar()->group_paste()->dropdown();
  QTRY_VERIFY(dropdown->isVisible());
  EXPECT_EQ(s.status_text(), QStringLiteral("貼り付ける列を選んでください。"));
  EXPECT_TRUE(s.address_list().is_empty());
  // Index 1 of the paste dropdown is the address item, in the item order that root_widget_test
  // checks.
  dropdown->actions()[1]->trigger();  // 住所
  // Triggering the action alone leaves the menu open, so it is closed here.
  dropdown->close();
  ASSERT_TRUE(uitest::wait_for_tasks(s));
  EXPECT_EQ(s.address_list().column("address"), (std::vector<std::string>{"東京都千代田区千代田", "北海道札幌市"}));
}

TEST(Keys, CtrlCCopiesTheThreeColumnsAndCtrlSExportsAsTheMenusShow) {
  RootFixture f;
  // HOME points into the fixture folder; accepting the save dialog as offered is expected to write
  // home/export.csv.
  testsupport::ScopedEnv home{"HOME", (f.folder / "home").string()};
  std::filesystem::create_directories(f.folder / "home");
  tavoru::ui::MainScreen& s = f.screen();
  ASSERT_TRUE(uitest::show_active(*f.root));
  // An empty list: the keys act as their greyed-out menus, not at all.
  set_clipboard(QStringLiteral("前の内容"));
  uitest::stroke(Qt::Key_C, Qt::ControlModifier);
  // The clipboard still holds its old text, showing that Ctrl+C did nothing on an empty list.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("前の内容"));

  s.set_address_list(numbered({{"zipcode", {"100-0001"}}, {"address", {"東京都千代田区千代田"}}}));
  uitest::stroke(Qt::Key_C, Qt::ControlModifier);
  ASSERT_TRUE(uitest::wait_for_tasks(s));
  // The list has no name column, yet the copy writes three tab-separated fields and gives the
  // missing one as two double quotes.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("100-0001\t東京都千代田区千代田\t\"\""));

  uitest::stroke(Qt::Key_S, Qt::ControlModifier);
  auto* dialog = uitest::open_box<tavoru::dialogs::SaveFileDialog>(f.root.get());
  ASSERT_NE(dialog, nullptr);
  dialog->dialog_layout()->button_decision->click();
  // The export begins with the UTF-8 byte order mark and, like the copy, writes the absent name as
  // "".
  EXPECT_EQ(testsupport::read_file(f.folder / "home/export.csv"), "\xEF\xBB\xBF" "100-0001,東京都千代田区千代田,\"\"\n");

  // The menus name the keys beside the items they act as.
  EXPECT_EQ(f.root->actionbar()->group_copy()->dropdown()->actions()[4]->shortcut(), QKeySequence(QKeySequence::Copy));
  EXPECT_EQ(f.root->actionbar()->group_export()->dropdown()->actions()[0]->shortcut(), QKeySequence(QKeySequence::Save));
  uitest::settle();
}

}  // namespace

// Writes pictures of the window into build/screenshots, for people to look at
// (scripts/screenshots); not a test: nothing here can tell a good look from a bad one.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "my_dialogs/file_list.h"
#include "my_dialogs/file_selection_dialog.h"
#include "my_dialogs/input_box.h"
#include "my_dialogs/message_box.h"
#include "my_dialogs/yes_no_box.h"
#include "ui/my_action_bar.h"
#include "ui/screen_manager.h"
#include "ui/screen_names.h"
#include "ui/version_screen.h"
#include "support/local_http_server.h"
#include "ui/ui_test_support.h"

namespace {

// Renders the widget as it currently looks and writes the image to the screenshot directory under
// the given name, returning whether the write succeeded, so each caller's EXPECT_TRUE flags a
// picture that could not be saved.
bool save(QWidget& widget, const char* name) {
  const auto path = uitest::screenshot_dir() / name;
  return widget.grab().save(QString::fromStdString(path.string()));
}

// Returns a list of 1234 rows built by cycling ten entries per column, so row i takes entry i %
// 10. For example, rows 4, 14 and 24 carry the one long office name, rows 2 and 12 have an empty
// zipcode, and rows 3 and 5 hold the "***" and "---" cells.
tavoru::app::AddressList sample_list() {
  const std::vector<std::string> zipcodes = {"100-0001", "060-0001", "",         "***",      "530-0001",
                                             "---",      "980-0811", "900-0001", "812-0011", "460-0008"};
  const std::vector<std::string> addresses = {
      "東京都千代田区千代田1-1",
      "北海道札幌市中央区北一条西2丁目",
      "京都府京都市中京区寺町通御池上る上本能寺前町488番地 京都市役所本庁舎 北庁舎",
      "大阪府大阪市北区",
      "大阪府大阪市北区梅田1丁目",
      "存在しない住所",
      "宮城県仙台市青葉区一番町4丁目",
      "沖縄県那覇市泉崎1丁目",
      "福岡県福岡市博多区博多駅前",
      "愛知県名古屋市中区栄"};
  const std::vector<std::string> names = {
      "", "", "", "", "株式会社サンプル商事 大阪本社 営業部 第一営業課 お客様相談室", "", "", "", "", ""};
  // The three columns are filled in step so they always have the same length, which from_columns
  // relies on when it is given zip.size() as the row count.
  std::vector<std::string> zip, addr, name;
  // 1234 matches the "1,234 件" that the status text and the warning box show.
  for (int i = 0; i < 1234; ++i) {
    zip.push_back(zipcodes[i % zipcodes.size()]);
    addr.push_back(addresses[i % addresses.size()]);
    name.push_back(names[i % names.size()]);
  }
  using tavoru::app::make_column;
  return tavoru::app::AddressList::from_columns(
      tavoru::app::numbered_rows(zip.size()),
      {{"zipcode", make_column(zip)}, {"address", make_column(addr)}, {"name", make_column(name)}});
}

TEST(Screenshots, MainScreenVersionScreenAndBoxes) {
  uitest::RootFixture f;
  f.root->setWindowTitle(QStringLiteral("郵便番号検索アプリ TAVORU"));
  f.screen().set_address_list(sample_list());
  f.screen().display_status("住所リストにデータを貼り付けました。\n（1,234 件）");
  EXPECT_TRUE(save(*f.root, "main_screen.png"));

  // The searching state is switched on and the event loop settled before the picture, then
  // switched off and settled again, so the later pictures show the idle screen.
  f.screen().set_searching(true);
  uitest::settle();
  EXPECT_TRUE(save(*f.root, "main_screen_searching.png"));
  f.screen().set_searching(false);
  uitest::settle();

  // The list is emptied for the empty-screen picture and then refilled, because the boxes that
  // follow are drawn over the full list.
  f.screen().set_address_list({});
  EXPECT_TRUE(save(*f.root, "main_screen_empty.png"));
  f.screen().set_address_list(sample_list());

  // The box is parented to the root window, so grabbing the root captures the box over the screen.
  // It is closed by its own button before the next box opens.
  auto* notice = new tavoru::dialogs::MessageBox(
      QStringLiteral("住所リストの既存データの件数と、\n貼り付けようとしているデータの件数が違います。\n"
                     "住所リスト： 1,234 件 ／ 貼り付けるデータ： 30 件\n\n"
                     "別のリストを貼り付けるときは、\n先に 「住所リストをクリア ▶ すべて」 で\n住所リストを空にしてください。"),
      QStringLiteral("warning"), {}, tavoru::dialogs::kFixedSize, QSize(640, 400), f.root.get());
  notice->show();
  EXPECT_TRUE(save(*f.root, "message_box.png"));
  notice->button_close()->click();

  auto* question = new tavoru::dialogs::YesNoBox(
      QStringLiteral(
          "住所リストには既に 住所 と 事業所名 データが存在します。\n既存のデータを消去して貼り付けますか？"),
      {}, {}, tavoru::dialogs::kFixedSize, QSize(640, 300), f.root.get());
  question->show();
  EXPECT_TRUE(save(*f.root, "yes_no_box.png"));
  question->button_no()->click();

  // The app icon slides to the version screen. The QTRY_VERIFY waits until the slide ends, so the
  // picture is not taken mid-animation.
  f.root->actionbar()->app_icon()->click();
  QTRY_VERIFY(!f.root->screen_manager()->is_sliding());
  ASSERT_EQ(f.root->screen_manager()->current(), tavoru::ui::kVersionScreenName);
  EXPECT_TRUE(save(*f.root, "version_screen.png"));
  // The licence text is scrolled to its maximum for a second picture of the version screen showing
  // the text's end.
  QScrollBar* licence_bar = f.root->version_screen()->scroll_view->verticalScrollBar();
  licence_bar->setValue(licence_bar->maximum());
  EXPECT_TRUE(save(*f.root, "version_screen_licence_end.png"));
  uitest::settle();
}

TEST(Screenshots, SearchQuestionsAndTheSaveDialog) {
  uitest::RootFixture f;
  const auto home = f.folder / "home";
  for (const char* folder : {"書類", "ダウンロード", "デスクトップ"})
    std::filesystem::create_directories(home / folder);
  for (const char* file : {"export.csv", "住所一覧.csv", "メモ.txt"}) testsupport::write_file(home / file, "x\n");
  testsupport::ScopedEnv home_env("HOME", home.string());
  // The questions start a search: it finds no datasets on this empty site and ends.
  testsupport::ScopedEnv site("TAVORU_DOWNLOAD_BASE_URL", "file://" + (f.folder / "no_site").string());
  f.screen().set_address_list(sample_list());

  uitest::widgets(f.screen()).button_searching->click();  // the list has office names
  // The search button first asks a yes/no question about office names, answered yes, then a second
  // question, answered no. The wait lets the search that starts end before the export.
  auto* office = uitest::open_box<tavoru::dialogs::YesNoBox>(f.root.get());
  ASSERT_NE(office, nullptr);
  EXPECT_TRUE(save(*f.root, "office_name_question.png"));
  office->button_yes()->click();
  auto* mode = uitest::open_box<tavoru::dialogs::YesNoBox>(f.root.get());
  ASSERT_NE(mode, nullptr);
  EXPECT_TRUE(save(*f.root, "completion_mode_question.png"));
  mode->button_no()->click();
  ASSERT_TRUE(uitest::wait_for_tasks(f.screen()));

  // Exporting as UTF-8 CSV opens the save dialog over the root window.
  f.root->on_group_export_click(tavoru::app::FileType::kCsvUtf8);
  auto* dialog = uitest::open_box<tavoru::dialogs::SaveFileDialog>(f.root.get());
  ASSERT_NE(dialog, nullptr);
  tavoru::dialogs::FileList& list = *dialog->dialog_layout()->filechooser;
  EXPECT_TRUE(QTest::qWaitFor([&] { return list.view()->model()->rowCount(list.view()->rootIndex()) == 5; }, 5000));
  list.select_names({QStringLiteral("住所一覧.csv")});
  uitest::settle();
  EXPECT_TRUE(save(*f.root, "save_dialog.png"));
  // The dialog is switched to its other view for an icon-view picture and settled before the grab.
  dialog->dialog_layout()->button_toggle_view->click();
  uitest::settle();
  EXPECT_TRUE(save(*f.root, "save_dialog_icons.png"));
  // The make-folder button opens an input box. A name is typed only to be shown in the picture,
  // and then both boxes are cancelled.
  dialog->dialog_layout()->button_make_dir->click();
  auto* input = uitest::open_box<tavoru::dialogs::InputBox>(f.root.get());
  ASSERT_NE(input, nullptr);
  input->text_input()->insert(QStringLiteral("新しいフォルダ"));
  EXPECT_TRUE(save(*f.root, "input_box.png"));
  input->button_cancel()->click();
  dialog->dialog_layout()->button_cancel->click();
  uitest::settle();
}

TEST(Screenshots, AfterASearchTheSummaryTheUnresolvedRowsAndTheirCandidates) {
  uitest::RootFixture f;
  f.root->setWindowTitle(QStringLiteral("郵便番号検索アプリ TAVORU"));
  // The real data site serves the snapshot, so the search over these 30 rows resolves the real
  // addresses and leaves the made-up ward unresolved.
  testsupport::ScopedEnv site("TAVORU_DOWNLOAD_BASE_URL", testsupport::real_data_site(f.folder / "site"));
  const std::vector<std::string> sample = {
      "東京都千代田区千代田1-1", "東京都品川区北品川", "北海道札幌市中央区大通西十丁目", "東京都存在しない区1-1",
      "大阪府大阪市北区梅田1丁目", "宮城県仙台市青葉区一番町4丁目", "京都府京都市中京区亀屋町",
      "沖縄県那覇市泉崎1丁目", "福岡県福岡市博多区博多駅前", "愛知県名古屋市中区栄"};
  std::vector<std::string> addresses;
  for (int i = 0; i < 30; ++i) addresses.push_back(sample[static_cast<std::size_t>(i) % sample.size()]);
  f.screen().set_address_list(tavoru::app::AddressList::from_columns(
      tavoru::app::numbered_rows(addresses.size()), {{"address", tavoru::app::make_column(addresses)}}));
  f.screen().on_search_start_click();
  ASSERT_TRUE(uitest::wait_for_tasks(f.screen()));
  // The view is scrolled to the top so the picture starts at the first row.
  f.screen().on_button_show_top_click();
  EXPECT_TRUE(save(*f.root, "after_search.png"));

  auto* filter = f.screen().findChild<QCheckBox*>(QStringLiteral("check_unresolved"));
  ASSERT_NE(filter, nullptr);
  filter->click();
  EXPECT_TRUE(save(*f.root, "unresolved_only.png"));

  // The candidates of the first "***" row, as its double-click offers them.
  f.screen().on_cell_double_click(0, 1);
  // The candidates menu is found by its object name and waited on until visible. Only the menu
  // itself is grabbed.
  auto* menu = f.screen().findChild<QMenu*>(QStringLiteral("menu_candidates"));
  ASSERT_NE(menu, nullptr);
  QTRY_VERIFY(menu->isVisible());
  EXPECT_TRUE(save(*menu, "candidates_menu.png"));
  menu->close();
  filter->click();

  // A larger window shows more rows.
  f.root->setFixedSize(1100, 860);
  QTRY_VERIFY(uitest::widgets(f.screen()).rv->page_rows() > 8);
  EXPECT_TRUE(save(*f.root, "main_screen_large.png"));
  uitest::settle();
}

}  // namespace

// Saves pictures of the window into build/screenshots, to check the look by eye.
#include <gtest/gtest.h>

#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "my_dialogs/message_box.h"
#include "my_dialogs/yes_no_box.h"
#include "ui/my_action_bar.h"
#include "ui/screen_manager.h"
#include "ui/screen_names.h"
#include "ui/version_screen.h"
#include "ui_test_support.h"

namespace {

// Saves the widget's grab as a PNG under screenshot_dir; a failed save returns false, so the
// EXPECT around it reports it.
bool save(QWidget& widget, const char* name) {
  const auto path = uitest::screenshot_dir() / name;
  return widget.grab().save(QString::fromStdString(path.string()));
}

// Builds 1234 rows by cycling through ten postal codes, addresses and names. These include empty
// codes, "***", "---", a very long address and one long office name, so each picture shows how the
// view draws them.
for_addr_list::AddressList sample_list() {
  const std::vector<std::string> zipcodes = {"100-0001", "060-0001", "", "***", "530-0001", "---", "980-0811",
                                             "900-0001", "812-0011", "460-0008"};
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
  const std::vector<std::string> names = {"", "", "", "", "株式会社サンプル商事 大阪本社 営業部 第一営業課 お客様相談室",
                                          "", "", "", "", ""};
  std::vector<std::string> zip, addr, name;
  // Every table has ten entries, so i % size repeats the pattern every ten rows; row index 12, for
  // example, takes the third entries, an empty code and the Kyoto address.
  for (int i = 0; i < 1234; ++i) {
    zip.push_back(zipcodes[i % zipcodes.size()]);
    addr.push_back(addresses[i % addresses.size()]);
    name.push_back(names[i % names.size()]);
  }
  using for_addr_list::make_column;
  return for_addr_list::AddressList::from_columns(
      for_addr_list::numbered_rows(zip.size()),
      {{"zipcode", make_column(zip)}, {"address", make_column(addr)}, {"name", make_column(name)}});
}

TEST(Screenshots, MainScreenVersionScreenAndBoxes) {
  uitest::RootFixture f;
  f.root->setWindowTitle(QStringLiteral("郵便番号検索アプリ TAVORU"));
  f.screen().set_address_list(sample_list());
  f.screen()._display_status("住所リストにデータを貼り付けました。\n（1,234 件）");
  EXPECT_TRUE(save(*f.root, "main_screen.png"));

  // The searching look is made by setting the shared running flag and the button text and running
  // both toggles, without starting a search; the same steps in reverse put the screen back at
  // rest.
  f.shared.is_subthread_running = true;
  f.screen().button_searching->setText(QStringLiteral("中断"));
  f.screen()._toggle_menus_state();
  f.screen()._toggle_widgets_state();
  EXPECT_TRUE(save(*f.root, "main_screen_searching.png"));
  f.shared.is_subthread_running = false;
  f.screen().button_searching->setText(QStringLiteral("検索開始"));
  f.screen()._toggle_menus_state();
  f.screen()._toggle_widgets_state();

  // An empty list for its own picture; the sample is set again so the boxes are drawn over a full
  // list.
  f.screen().set_address_list({});
  EXPECT_TRUE(save(*f.root, "main_screen_empty.png"));
  f.screen().set_address_list(sample_list());

  // Both boxes get the root as parent so they appear in its grab, and each is closed by its own
  // button after the picture.
  auto* notice = new my_dialogs::MessageBox(
      QStringLiteral("住所リストの既存データの件数と、\n貼り付けようとしているデータの件数が違います。"),
      QStringLiteral("warning"), {}, my_dialogs::kFixedSize, QSize(640, 300), f.root.get());
  notice->show();
  EXPECT_TRUE(save(*f.root, "message_box.png"));
  notice->button_close()->click();

  auto* question = new my_dialogs::YesNoBox(
      QStringLiteral("住所リストには既に 住所 と 事業所名 データが存在します。\n既存のデータを消去して貼り付けますか？"), {},
      {}, my_dialogs::kFixedSize, QSize(640, 300), f.root.get());
  question->show();
  EXPECT_TRUE(save(*f.root, "yes_no_box.png"));
  question->button_no()->click();

  // The icon slides to the version screen; the grab waits for the slide to end so only that screen
  // is drawn.
  f.root->actionbar()->app_icon()->click();
  QTRY_VERIFY(!f.root->screen_manager()->is_sliding());
  ASSERT_EQ(f.root->screen_manager()->current(), ui::kVersionScreenName);
  EXPECT_TRUE(save(*f.root, "version_screen.png"));
  QScrollBar* licence_bar = f.root->version_screen()->scroll_view->verticalScrollBar();
  // Scrolling to the maximum puts the end of the licence text in view for the last picture.
  licence_bar->setValue(licence_bar->maximum());
  EXPECT_TRUE(save(*f.root, "version_screen_licence_end.png"));
  uitest::settle();
}

}  // namespace

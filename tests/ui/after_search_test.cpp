// What the user does with a list after a search: the summary, the unresolved
// rows and their candidates, corrections by hand, and the results that must
// not be lost or left beside the wrong addresses.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "app/list_test_util.h"
#include "my_dialogs/input_box.h"
#include "my_dialogs/text_format.h"
#include "my_dialogs/yes_no_box.h"
#include "support/local_http_server.h"
#include "ui/address_list_view.h"
#include "ui/my_action_bar.h"
#include "ui_test_support.h"

namespace {

using listtest::numbered;
using tavoru::app::AddressList;
using tavoru::app::ItemType;
using uitest::box_html;
using uitest::RootFixture;

// A list searched from addresses to codes with the real datasets on a file:// site:
// row 1 found, row 2 "***" (北品川 is published under two codes), row 3 "---".
struct Searched : RootFixture {
  testsupport::ScopedEnv site{"TAVORU_DOWNLOAD_BASE_URL", testsupport::real_data_site(folder / "site")};

  Searched() {
    screen().set_address_list(
        numbered({{"address", {"東京都千代田区千代田1-1", "東京都品川区北品川", "東京都存在しない区1-1"}}}));
    screen().on_search_start_click();  // no question: no codes, no office names
    EXPECT_TRUE(uitest::wait_for_tasks(screen()));
  }
  // Both widgets are found by object name.
  QCheckBox* filter() const { return screen().findChild<QCheckBox*>(QStringLiteral("check_unresolved")); }
  QLabel* filter_counts() const { return screen().findChild<QLabel*>(QStringLiteral("label_unresolved")); }
  tavoru::ui::AddressListView* view() const { return uitest::widgets(screen()).rv; }
  // The "row" numbers of the lines the view shows, used to see which rows a filter leaves.
  std::vector<std::string> rows_shown() const {
    std::vector<std::string> rows;
    for (const auto& row : view()->rows()) rows.push_back(row.row);
    return rows;
  }
  // The cell's geometry is relative to its item, so it is shifted by the item's position into view
  // coordinates before double-clicking its centre.
  void double_click(int line, int column) const {
    const QRect cell = view()->item(line)->cell(column)->geometry().translated(view()->item(line)->pos());
    QTest::mouseDClick(view(), Qt::LeftButton, {}, cell.center());
  }
};

TEST(AfterSearch, TheStatusSumsUpAndTheFilterShowsOnlyTheRowsLeft) {
  Searched f;
  tavoru::ui::MainScreen& s = f.screen();
  // An ASSERT, because every later check depends on these three verdicts.
  ASSERT_EQ(s.address_list().column("zipcode"), (std::vector<std::string>{"100-0001", "***", "---"}));
  EXPECT_TRUE(s.status_text().startsWith(QStringLiteral("検索が完了しました。\n[ 所要時間： "))) << s.status_text().toStdString();
  EXPECT_TRUE(s.status_text().endsWith(
      QStringLiteral("\n見つかった郵便番号 1 件 ／ 該当なし（---） 1 件 ／ 複数該当（***） 1 件")))
      << s.status_text().toStdString();
  EXPECT_EQ(f.filter()->text(), QStringLiteral("未解決のみ表示"));
  // The counts name only the two unresolved kinds, not the row found.
  EXPECT_EQ(f.filter_counts()->text(), QStringLiteral("--- 1 ／ *** 1"));
  EXPECT_EQ(f.filter_counts()->toolTip(), QStringLiteral("該当なし（---） 1 件 ／ 複数該当（***） 1 件"));

  f.filter()->click();
  // Filtering hides row 1 but keeps the shown numbers 2 and 3 instead of renumbering.
  EXPECT_EQ(f.rows_shown(), (std::vector<std::string>{"2", "3"})) << "row numbers are kept";
  f.filter()->click();
  EXPECT_EQ(f.rows_shown(), (std::vector<std::string>{"1", "2", "3"}));
}

// After a check the codes are the list's own; the rows left to look at are
// those whose verdict says so, and the counts beside the filter are theirs.
TEST(AfterSearch, AfterACheckTheFilterShowsTheRowsWhoseVerdictIsToBeLookedAt) {
  // A fixture with no search yet, so the search below runs in check mode.
  uitest::RootFixture f;
  testsupport::ScopedEnv site{"TAVORU_DOWNLOAD_BASE_URL", testsupport::real_data_site(f.folder / "site")};
  tavoru::ui::MainScreen& s = f.screen();
  s.set_address_list(numbered({{"zipcode", {"100-0001", "100-0001", "140-0001", "100-0001", "046-0820", "060-8621"}},
                               {"address",
                                {"東京都千代田区千代田1-1", "東京都千代田区丸の内2-7-2", "東京都品川区北品川",
                                 "存在しない県存在しない市1-1", "北海道札幌市中央区大通西25-1",
                                 "北海道札幌市中央区北一条西6丁目1-2"}}}));
  uitest::widgets(s).spinner_type->setCurrentIndex(2);  // 郵便番号チェック
  uitest::widgets(s).button_searching->click();
  ASSERT_TRUE(uitest::wait_for_tasks(s));
  // One row for each of the six verdicts, in list order.
  ASSERT_EQ(s.address_list().column("判定"),
            (std::vector<std::string>{"一致", "不一致", "候補複数", "住所不明", "番号なし", "事業所の番号"}));

  auto* filter = s.findChild<QCheckBox*>(QStringLiteral("check_unresolved"));
  auto* counts = s.findChild<QLabel*>(QStringLiteral("label_unresolved"));
  // Only four verdicts are counted as unresolved; 一致 and 事業所の番号 are not.
  EXPECT_EQ(counts->text(), QStringLiteral("不一致 1 ／ 候補複数 1 ／ 住所不明 1 ／ 番号なし 1"));
  EXPECT_EQ(counts->toolTip(), QStringLiteral("不一致 1 件 ／ 候補複数 1 件 ／ 住所不明 1 件 ／ 番号なし 1 件"));
  EXPECT_EQ(filter->toolTip(), QStringLiteral("判定が 不一致・候補複数・住所不明・番号なし の行だけを表示します"));
  const auto rows_shown = [&] {
    std::vector<std::string> rows;
    for (const auto& row : uitest::widgets(s).rv->rows()) rows.push_back(row.row);
    return rows;
  };
  filter->click();
  // Rows 1 and 6 are hidden, matching the two verdicts left out of the counts.
  EXPECT_EQ(rows_shown(), (std::vector<std::string>{"2", "3", "4", "5"}));
  filter->click();
  EXPECT_EQ(rows_shown(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
}

TEST(AfterSearch, SeveralCodesOfferTheLookupsCandidatesAndAChoiceCountsAsFound) {
  Searched f;
  tavoru::ui::MainScreen& s = f.screen();
  // What the lookup said shows over the cell: the candidates, and for "---" the step tried.
  const QString several = f.view()->tooltip_text(1, 1);
  EXPECT_TRUE(several.contains(QStringLiteral("140-0001　東京都品川区北品川"))) << several.toStdString();
  EXPECT_TRUE(several.contains(QStringLiteral("141-0001　東京都品川区北品川"))) << several.toStdString();
  EXPECT_TRUE(f.view()->tooltip_text(2, 1).startsWith(QStringLiteral("見つかりませんでした（検索の経過： ")))
      << f.view()->tooltip_text(2, 1).toStdString();
  // Column 2 is the address; a cell with no lookup shows its own text.
  EXPECT_EQ(f.view()->tooltip_text(0, 2), QStringLiteral("東京都千代田区千代田1-1")) << "the full text of a cell";

  f.filter()->click();
  f.double_click(0, 1);  // row 2's "***"
  QMenu* menu = s.findChild<QMenu*>(QStringLiteral("menu_candidates"));
  ASSERT_NE(menu, nullptr);
  // A candidate a line: its code and the address it is published for; a last line for a code of one's own.
  QAction* chosen = nullptr;
  QStringList codes;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    // The first eight characters are the code; the last entry is compared by its own first eight
    // characters, so only its presence and position are checked.
    codes << action->text().left(8);
    if (action->text().startsWith(QStringLiteral("141-0001　東京都品川区北品川"))) chosen = action;
  }
  // Two candidates, 141-0001 before 140-0001, then the entry for typing a code.
  EXPECT_EQ(codes, (QStringList{QStringLiteral("141-0001"), QStringLiteral("140-0001"), QStringLiteral("郵便番号を入力...").left(8)}));
  ASSERT_NE(chosen, nullptr);
  chosen->trigger();
  menu->close();

  EXPECT_EQ(s.address_list().column("zipcode"), (std::vector<std::string>{"100-0001", "141-0001", "---"}));
  EXPECT_EQ(s.status_text(), QStringLiteral("行番号 2 の 郵便番号 を修正しました。"));
  // The chosen row has left the unresolved rows; the view keeps to them.
  EXPECT_EQ(f.rows_shown(), (std::vector<std::string>{"3"}));
  // The *** count drops to 0 while the --- count stays at 1.
  EXPECT_EQ(f.filter_counts()->text(), QStringLiteral("--- 1 ／ *** 0"));
  uitest::settle();
}

TEST(AfterSearch, ADoubleClickedCellIsCorrectedByHand) {
  Searched f;
  tavoru::ui::MainScreen& s = f.screen();
  f.double_click(2, 1);  // row 3's "---"
  auto* box = uitest::open_box<tavoru::dialogs::InputBox>(&s);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->message_label()->text(), box_html("郵便番号 を修正してください。（行番号 3）"));
  EXPECT_EQ(box->text_input()->text(), QStringLiteral("---"));
  box->text_input()->setText(QStringLiteral("100-0005"));
  box->button_ok()->click();
  // Index 2 of the column is row 3.
  EXPECT_EQ(s.address_list().column("zipcode")[2], "100-0005");
  // The log line adds the new value in brackets, which the status text does not show.
  EXPECT_EQ(f.log.lines().back(), "INFO 行番号 3 の 郵便番号 を修正しました。（100-0005）");

  f.double_click(2, 2);  // the address
  box = uitest::open_box<tavoru::dialogs::InputBox>(&s);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text_input()->text(), QStringLiteral("東京都存在しない区1-1"));
  // Escape cancels the box, so the address stays unchanged.
  uitest::stroke(Qt::Key_Escape);
  EXPECT_EQ(s.address_list().column("address")[2], "東京都存在しない区1-1");
  uitest::settle();
}

TEST(AfterSearch, PastingNewAddressesClearsTheCodesFoundFromTheOldOnes) {
  Searched f;
  tavoru::ui::MainScreen& s = f.screen();
  // Three new lines take the place of the three searched addresses.
  QGuiApplication::clipboard()->setText(QStringLiteral("北海道札幌市中央区大通西十丁目\n青森県\n岩手県\n"));
  f.root->on_group_paste_click(ItemType::kAddress);
  auto* question = uitest::open_box<tavoru::dialogs::YesNoBox>(&s);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->message_label()->text(),
            box_html("住所リストには既に 住所 データが存在します。\n既存のデータを消去して貼り付けますか？\n"
                     "（そのデータから検索した 郵便番号 も消去します。）"));
  question->button_yes()->click();
  ASSERT_TRUE(uitest::wait_for_tasks(s));
  // The zipcode column found from the old addresses is gone with them.
  EXPECT_EQ(s.address_list().column_names(), (std::vector<std::string>{"row", "address"}));
  EXPECT_EQ(s.address_list().column("address")[0], "北海道札幌市中央区大通西十丁目");
  // Nothing left to lose: clearing asks nothing.
  f.root->on_group_clear_click(ItemType::kAll);
  EXPECT_EQ(uitest::open_box<tavoru::dialogs::YesNoBox>(&s), nullptr);
  EXPECT_TRUE(s.address_list().is_empty());
}

TEST(AfterSearch, ResultsNotTakenAskBeforeAClearOrTheWindowDiscardsThem) {
  Searched f;
  tavoru::ui::MainScreen& s = f.screen();
  // A fresh search leaves its results untaken.
  ASSERT_TRUE(s.results_untaken());
  f.root->on_group_clear_click(ItemType::kAll);
  auto* question = uitest::open_box<tavoru::dialogs::YesNoBox>(&s);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->message_label()->text(),
            box_html("検索結果は、まだコピーもファイル出力もされていません。\n住所リストのすべてのデータを削除してもよろしいですか？"));
  // Escape answers no, so the list keeps its three rows.
  uitest::stroke(Qt::Key_Escape);
  EXPECT_EQ(s.address_list().row_count(), 3u) << "no keeps the list";

  // Closing the window asks the same; no keeps it open.
  EXPECT_FALSE(f.root->close());
  question = uitest::open_box<tavoru::dialogs::YesNoBox>(&s);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->message_label()->text(),
            box_html("検索結果は、まだコピーもファイル出力もされていません。\nアプリを終了してもよろしいですか？"));
  question->button_no()->click();
  EXPECT_TRUE(f.root->isVisible());

  // Copied, they are taken: the clear goes ahead at once.
  f.root->on_group_copy_click(ItemType::kAll);
  ASSERT_TRUE(uitest::wait_for_tasks(s));
  EXPECT_FALSE(s.results_untaken());
  f.root->on_group_clear_click(ItemType::kAll);
  EXPECT_EQ(uitest::open_box<tavoru::dialogs::YesNoBox>(&s), nullptr);
  EXPECT_TRUE(s.address_list().is_empty());
  uitest::settle();
}

TEST(AfterSearch, YesToTheCloseQuestionClosesTheWindow) {
  Searched f;
  // The first close is refused until the question is answered; yes then hides the window.
  EXPECT_FALSE(f.root->close());
  auto* question = uitest::open_box<tavoru::dialogs::YesNoBox>(&f.screen());
  ASSERT_NE(question, nullptr);
  question->button_yes()->click();
  EXPECT_FALSE(f.root->isVisible());
  uitest::settle();
}

}  // namespace

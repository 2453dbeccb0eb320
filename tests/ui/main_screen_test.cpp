/*
 * These tests drive MainScreen through its widgets. They cover which menus and controls are
 * enabled for an empty list, a filled list and a running search; paging by wheel, buttons and
 * scroll bar; column resizing; the status and total captions; and how changes posted from other
 * threads reach the UI thread. Enabled holds the enabled flags of the four action-bar groups, the
 * main widgets and the search button. enabled_state reads them and expect_state compares them
 * field by field. first_row_shown gives the label of the top visible row.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <atomic>
#include <chrono>
#include <stop_token>
#include <thread>

#include <QMouseEvent>
#include <QScrollBar>

#include "app/list_test_util.h"
#include "ui/address_list_view.h"
#include "ui/my_action_bar.h"
#include "ui/search_panel.h"
#include "ui_test_support.h"

namespace {

using uitest::numbered_list;
using uitest::RootFixture;

// The six flags are in a fixed order, which the brace lists in the tests such as {true, false,
// false, false, false, false} follow.
struct Enabled {
  bool paste, copy, clear, exported;
  bool main_widgets;
  bool search_button;
};

// label_type stands for all main widgets. The loop checks that each of the other five agrees with
// it, so a widget out of step fails here.
Enabled enabled_state(const RootFixture& f) {
  const tavoru::ui::MyActionBar& bar = *f.root->actionbar();
  const tavoru::ui::MainScreen& s = f.screen();
  const bool main_widgets = uitest::widgets(s).label_type->isEnabled();
  for (QWidget* w : std::initializer_list<QWidget*>{uitest::widgets(s).spinner_type, uitest::widgets(s).check_hyphen,
                                                    uitest::widgets(s).label_hyphen, uitest::widgets(s).button_show_top,
                                                    uitest::widgets(s).button_show_tail}) {
    EXPECT_EQ(w->isEnabled(), main_widgets) << w->objectName().toStdString();
  }
  return {bar.group_paste()->isEnabled(),
          bar.group_copy()->isEnabled(),
          bar.group_clear()->isEnabled(),
          bar.group_export()->isEnabled(),
          main_widgets,
          uitest::widgets(s).button_searching->isEnabled()};
}

// Each flag is compared on its own, so a failure points at the flag that differs.
void expect_state(const Enabled& actual, const Enabled& expected) {
  EXPECT_EQ(actual.paste, expected.paste);
  EXPECT_EQ(actual.copy, expected.copy);
  EXPECT_EQ(actual.clear, expected.clear);
  EXPECT_EQ(actual.exported, expected.exported);
  EXPECT_EQ(actual.main_widgets, expected.main_widgets);
  EXPECT_EQ(actual.search_button, expected.search_button);
}

// An empty view gives an empty string instead of reading front() of an empty list.
std::string first_row_shown(const tavoru::ui::MainScreen& s) {
  return uitest::widgets(s).rv->rows().empty() ? std::string() : uitest::widgets(s).rv->rows().front().row;
}

TEST(MainScreen, StartsEmptyWithOnlyThePasteMenuUsable) {
  RootFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  EXPECT_EQ(uitest::widgets(s).label_total->text(), QStringLiteral("住所リスト （全 0 件）："));
  EXPECT_EQ(uitest::widgets(s).label_type->text(), QStringLiteral("検索の種類："));
  EXPECT_EQ(uitest::widgets(s).label_hyphen->text(), QStringLiteral("郵便番号にハイフンを入れる"));
  EXPECT_EQ(uitest::widgets(s).button_searching->text(), QStringLiteral("検索開始"));
  EXPECT_EQ(uitest::widgets(s).button_show_top->text(), QStringLiteral("▲先頭を表示"));
  EXPECT_EQ(uitest::widgets(s).button_show_tail->text(), QStringLiteral("▼末尾を表示"));
  ASSERT_EQ(uitest::widgets(s).spinner_type->count(), 3);
  EXPECT_EQ(uitest::widgets(s).spinner_type->itemText(0), QStringLiteral("住所・事業所名　▶▶▶　郵便番号"));
  EXPECT_EQ(uitest::widgets(s).spinner_type->itemText(1), QStringLiteral("郵便番号　▶▶▶　住所・事業所名"));
  EXPECT_EQ(uitest::widgets(s).spinner_type->itemText(2), QStringLiteral("郵便番号チェック"));
  EXPECT_EQ(uitest::widgets(s).spinner_type->currentIndex(), 0);
  EXPECT_TRUE(uitest::widgets(s).check_hyphen->isChecked());
  EXPECT_TRUE(s.status_text().isEmpty());
  EXPECT_TRUE(uitest::widgets(s).rv->rows().empty());
  expect_state(enabled_state(f), {true, false, false, false, false, false});

  // Every widget is found by its name.
  for (const char* name : {"label_type", "spinner_type", "check_hyphen", "label_hyphen", "button_searching",
                           "label_total", "button_show_top", "button_show_tail", "rv", "label_status"}) {
    EXPECT_NE(s.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
  }
}

// Twenty rows fill 8 visible rows in the 800 × 600 window. item(7) is the eighth row, and its
// cell(2), the address column, holds 住所8.
TEST(MainScreen, ListWithRowsEnablesEverything) {
  RootFixture f;
  f.screen().set_address_list(numbered_list(20));
  expect_state(enabled_state(f), {true, true, true, true, true, true});
  EXPECT_EQ(uitest::widgets(f.screen()).label_total->text(), QStringLiteral("住所リスト （全 20 件）"));
  ASSERT_EQ(uitest::widgets(f.screen()).rv->rows().size(), 8u);
  EXPECT_EQ(first_row_shown(f.screen()), "1");
  EXPECT_EQ(uitest::widgets(f.screen()).rv->item(7)->cell(2)->text(), QStringLiteral("住所8"));

  // Back to the empty list: only paste again.
  f.screen().set_address_list({});
  expect_state(enabled_state(f), {true, false, false, false, false, false});
}

// During a search every flag except the search button is off.
TEST(MainScreen, RunningSearchDisablesMenusAndMainWidgetsButLeavesTheButton) {
  RootFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  s.set_address_list(numbered_list(20));
  f.screen().set_searching(true);
  expect_state(enabled_state(f), {false, false, false, false, false, true});

  // The button is the stop button then, greyed out while the datasets are got.
  s.set_search_state(tavoru::app::SearchState::kAcquiring);
  EXPECT_FALSE(uitest::widgets(s).button_searching->isEnabled());
  EXPECT_EQ(uitest::widgets(s).button_searching->text(), QStringLiteral("中断"));

  // The search ends: everything follows the list again.
  f.screen().set_searching(false);
  expect_state(enabled_state(f), {true, true, true, true, true, true});
}

// From the top, each notch down moves three rows: 1 → 4 → 7 → 10 → 13. With 20 rows and 8 per
// page, the top row cannot pass 13 (20 − 8 + 1), so further notches stay there. Notches up go back
// 10 → 7 → 4 → 1 and stop at 1.
TEST(MainScreen, WheelStepsOverTheListMoveThreeRowsWithinBounds) {
  RootFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  s.set_address_list(numbered_list(20));
  s.on_button_show_top_click();
  // Notches reach the view through the cell under the pointer.
  QWidget* cell = uitest::widgets(s).rv->item(3)->cell(2);
  for (int expected : {4, 7, 10, 13, 13, 13}) {
    uitest::wheel(cell, -1);
    EXPECT_EQ(f.screen().top_row(), expected);
    EXPECT_EQ(first_row_shown(s), std::to_string(expected));
  }
  EXPECT_EQ(uitest::widgets(s).rv->rows().size(), 8u);  // rows 13..20: the last page is full
  for (int expected : {10, 7, 4, 1, 1, 1}) {
    uitest::wheel(uitest::widgets(s).rv, 1);
    EXPECT_EQ(f.screen().top_row(), expected);
    EXPECT_EQ(first_row_shown(s), std::to_string(expected));
  }
}

// Six rows fit on one 8-row page, so the wheel has nowhere to move in either direction.
TEST(MainScreen, WheelNeverMovesSixRows) {
  RootFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  s.set_address_list(numbered_list(6));
  for (int notches : {-1, -1, 1, -1}) {
    uitest::wheel(uitest::widgets(s).rv, notches);
    EXPECT_EQ(first_row_shown(s), "1");
    EXPECT_EQ(uitest::widgets(s).rv->rows().size(), 6u);
  }
}

// The wheel over the header, the status label, the top button or the selector leaves the view
// alone. During a search, the wheel over the view itself is ignored too.
TEST(MainScreen, WheelElsewhereOrDuringASearchDoesNothing) {
  RootFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  s.set_address_list(numbered_list(20));
  for (QWidget* elsewhere :
       {s.findChild<QWidget*>(QStringLiteral("header")), static_cast<QWidget*>(uitest::widgets(s).label_status),
        static_cast<QWidget*>(uitest::widgets(s).button_show_top),
        static_cast<QWidget*>(uitest::widgets(s).spinner_type)}) {
    uitest::wheel(elsewhere, -1);
    EXPECT_EQ(first_row_shown(s), "1") << elsewhere->objectName().toStdString();
  }
  EXPECT_EQ(uitest::widgets(s).spinner_type->currentIndex(), 0);  // the selector is not turned by the wheel

  f.screen().set_searching(true);
  uitest::wheel(uitest::widgets(s).rv, -1);
  EXPECT_EQ(first_row_shown(s), "1");
  EXPECT_EQ(f.screen().top_row(), 1);
}

// After the tail is shown, rows 13 to 20 are in view. One notch up then starts from 13 and moves
// three rows, to 10.
TEST(MainScreen, ShowTailFillsTheLastPageAndShowTopShowsTheFirst) {
  RootFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  s.set_address_list(numbered_list(20));
  uitest::widgets(s).button_show_tail->click();
  ASSERT_EQ(uitest::widgets(s).rv->rows().size(), 8u);
  EXPECT_EQ(uitest::widgets(s).rv->rows().front().row, "13");
  EXPECT_EQ(uitest::widgets(s).rv->rows().back().row, "20");
  EXPECT_TRUE(uitest::widgets(s).rv->item(7)->isVisible());
  // The wheel moves on from the rows in view.
  uitest::wheel(uitest::widgets(s).rv, 1);
  EXPECT_EQ(first_row_shown(s), "10");

  uitest::widgets(s).button_show_top->click();
  ASSERT_EQ(uitest::widgets(s).rv->rows().size(), 8u);
  EXPECT_EQ(first_row_shown(s), "1");
  EXPECT_EQ(uitest::widgets(s).rv->rows().back().row, "8");
}

// For 100 rows at 8 per page, the scroll maximum is 92 (100 − 8) with a page step of 8. After the
// window grows, the page holds the view height divided by kMinRowHeight. Show-tail then puts row
// 101 − page on top and the scroll value at 100 − page, so the value is the zero-based top row: 40
// shows row 41.
TEST(MainScreen, ATallerWindowShowsMoreRowsAndTheScrollBarFollows) {
  RootFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  s.set_address_list(numbered_list(100));
  auto* scroll = s.findChild<QScrollBar*>(QStringLiteral("scroll_rows"));
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(uitest::widgets(s).rv->page_rows(), 8) << "eight rows in the 800 × 600 window";
  EXPECT_EQ(scroll->maximum(), 92);
  EXPECT_EQ(scroll->pageStep(), 8);

  f.root->setFixedSize(1000, 900);
  // QTRY_VERIFY waits because the new size reaches the view only through later layout events.
  QTRY_VERIFY(uitest::widgets(s).rv->page_rows() > 8);
  const int page = uitest::widgets(s).rv->page_rows();
  EXPECT_EQ(page, uitest::widgets(s).rv->height() / tavoru::ui::AddressListView::kMinRowHeight);
  EXPECT_EQ(static_cast<int>(uitest::widgets(s).rv->rows().size()), page) << "the new room is filled";
  uitest::widgets(s).button_show_tail->click();
  EXPECT_EQ(uitest::widgets(s).rv->rows().back().row, "100");
  EXPECT_EQ(first_row_shown(s), std::to_string(101 - page));
  EXPECT_EQ(scroll->value(), 100 - page);

  // The scroll bar moves the rows shown.
  scroll->setValue(40);
  EXPECT_EQ(first_row_shown(s), "41");
}

TEST(MainScreen, ColumnsAreResizedByDraggingTheHeaderBorderAndCellsShowTheirFullText) {
  RootFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  const std::string long_text(200, 'x');
  s.set_address_list(listtest::numbered({{"address", {long_text}}}));
  tavoru::ui::AddressItem* item = uitest::widgets(s).rv->item(0);
  const int address_width = item->cell(2)->width();
  auto* header = s.findChild<QWidget*>(QStringLiteral("header"));
  ASSERT_NE(header, nullptr);
  // The border between 住所 and 事業所名, dragged 100 px to the right.
  const int border = item->cell(3)->x();
  QTest::mousePress(header, Qt::LeftButton, {}, QPoint(border, header->height() / 2));
  // The move is built by hand so that it reports the left button as held while it moves.
  QMouseEvent move(QEvent::MouseMove, QPointF(border + 100, header->height() / 2),
                   header->mapToGlobal(QPointF(border + 100, header->height() / 2)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(header, &move);
  QTest::mouseRelease(header, Qt::LeftButton, {}, QPoint(border + 100, header->height() / 2));
  EXPECT_NEAR(item->cell(2)->width(), address_width + 100, 2);
  EXPECT_EQ(uitest::widgets(s).rv->tooltip_text(0, 2), QString::fromStdString(long_text));
}

// The count is grouped in threes with commas: 1234 gives 1,234 and 1234567 gives 1,234,567, while
// 0 stays 0.
TEST(MainScreen, CaptionCountsWithThousandsSeparators) {
  RootFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  for (auto [count, text] : {std::pair{std::uint64_t{0}, "住所リスト （全 0 件）"},
                             std::pair{std::uint64_t{1234}, "住所リスト （全 1,234 件）"},
                             std::pair{std::uint64_t{1234567}, "住所リスト （全 1,234,567 件）"}}) {
    s.display_total(count);
    EXPECT_EQ(uitest::widgets(s).label_total->text(), QString::fromUtf8(text));
  }
}

// A two-line status must lay out taller than 1.5 times one line. Its "<b>" is shown escaped as
// text, and the empty string clears the label.
TEST(MainScreen, StatusKeepsLineBreaksAndClearsWithTheEmptyText) {
  RootFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  const int one_line = [&] {
    s.display_status("一行目");
    return uitest::widgets(s).label_status->heightForWidth(uitest::widgets(s).label_status->width());
  }();
  s.display_status("一行目\n二行目 <b>");
  EXPECT_EQ(s.status_text(), QStringLiteral("一行目\n二行目 <b>"));
  EXPECT_GT(uitest::widgets(s).label_status->heightForWidth(uitest::widgets(s).label_status->width()),
            one_line * 3 / 2);
  EXPECT_TRUE(uitest::widgets(s).label_status->text().contains(QStringLiteral("&lt;b&gt;")));  // shown as typed
  s.display_status("");
  EXPECT_TRUE(uitest::widgets(s).label_status->text().isEmpty());
}

// display_rows takes five strings per row. The 200-character address and name cells end in U+2026
// (…) when cut, while the short first cell is shown whole.
TEST(MainScreen, LongAddressesAndNamesAreCutAtTheRight) {
  RootFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  const std::string long_text(200, 'x');
  s.display_rows({{"123456", "1234567", long_text, long_text, "事業所の番号"}});
  tavoru::ui::AddressItem* item = uitest::widgets(s).rv->item(0);
  for (int column : {2, 3}) {
    EXPECT_TRUE(item->cell(column)->shown_text().endsWith(QChar(0x2026))) << column;
  }
  EXPECT_EQ(item->cell(0)->shown_text(), QStringLiteral("123456"));
  // A check's verdict shows in a column of its own.
  EXPECT_TRUE(item->cell(4)->text() == QStringLiteral("事業所の番号"));
}

// A worker posts 500 statuses and totals and then one row. Nothing reaches the widgets until
// settle runs the queued changes. The last status and total then win, which shows they ran in
// posting order.
TEST(MainScreen, WorkerChangesRunOnTheUiThreadInOrder) {
  RootFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  std::thread worker([&] {
    for (int i = 1; i <= 500; ++i) {
      s.display_status(std::to_string(i));
      s.display_total(static_cast<std::uint64_t>(i));
    }
    s.display_rows({{"7", "", "最後", "", ""}});
  });
  worker.join();
  // Nothing has touched the widgets yet: the changes wait for the UI thread.
  EXPECT_TRUE(s.status_text().isEmpty());
  EXPECT_EQ(uitest::widgets(s).label_total->text(), QStringLiteral("住所リスト （全 0 件）："));
  uitest::settle();
  EXPECT_EQ(s.status_text(), QStringLiteral("500"));
  EXPECT_EQ(uitest::widgets(s).label_total->text(), QStringLiteral("住所リスト （全 500 件）"));
  EXPECT_EQ(first_row_shown(s), "7");
}

// The task keeps posting until the stopper fires after about 30 ms, sleeps 50 ms more, then posts
// 100 times while the root is being destroyed.
TEST(MainScreen, ClosingWaitsForWorkersAndDropsTheirLaterChanges) {
  RootFixture f;
  std::atomic<int> posted_after_close{0};
  std::atomic<bool> finished{false};
  tavoru::ui::MainScreen* s = &f.screen();
  std::stop_source stop;
  s->start_task([&, s] {
    while (!stop.stop_requested()) {
      s->display_status("処理中...");
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the last row
    for (int i = 0; i < 100; ++i) {
      s->display_status("終了");
      ++posted_after_close;
    }
    finished = true;
  });
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    stop.request_stop();
  });
  // The task is still running here, so reset has to wait for it.
  f.root.reset();  // blocks until the task has finished
  EXPECT_TRUE(finished.load());
  EXPECT_EQ(posted_after_close.load(), 100);
  uitest::settle();  // the dropped changes have nothing left to run on
  stopper.join();
}

// A task that throws leaves exactly two ERROR lines: a general message and the exception text.
TEST(MainScreen, FailingTaskIsLoggedAndShown) {
  RootFixture f;
  f.screen().start_task([] { throw std::runtime_error("boom"); });
  f.screen().stop_tasks();
  const auto lines = f.log.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "ERROR 処理中にエラーが発生しました。");
  EXPECT_EQ(lines[1], "ERROR Exception : boom");
}

// Selector index 1 sets kToAddress and index 0 sets kToZipcode. The hyphen box toggles
// insert_hyphen with each click.
TEST(MainScreen, SelectorAndHyphenBoxSetTheSearchOptions) {
  RootFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  s.set_address_list(numbered_list(3));
  uitest::widgets(s).spinner_type->setCurrentIndex(1);
  EXPECT_EQ(f.screen().search_options().direction, tavoru::app::SearchType::kToAddress);
  uitest::widgets(s).spinner_type->setCurrentIndex(0);
  EXPECT_EQ(f.screen().search_options().direction, tavoru::app::SearchType::kToZipcode);

  QTest::mouseClick(uitest::widgets(s).check_hyphen, Qt::LeftButton, {}, QPoint(2, 2));  // anywhere in its area
  EXPECT_FALSE(uitest::widgets(s).check_hyphen->isChecked());
  EXPECT_FALSE(f.screen().search_options().insert_hyphen);
  QTest::mouseClick(uitest::widgets(s).check_hyphen, Qt::LeftButton);
  EXPECT_TRUE(f.screen().search_options().insert_hyphen);

  // The envelope form is a choice for addresses found from codes only.
  auto* mailing = s.findChild<QCheckBox*>(QStringLiteral("check_mailing"));
  ASSERT_NE(mailing, nullptr);
  // The mailing box starts disabled because index 0 is selected, and it turns on with index 1.
  EXPECT_FALSE(mailing->isEnabled());
  uitest::widgets(s).spinner_type->setCurrentIndex(1);
  EXPECT_TRUE(mailing->isEnabled());
  EXPECT_FALSE(f.screen().search_options().mailing_addresses);
  QTest::mouseClick(mailing, Qt::LeftButton);
  EXPECT_TRUE(f.screen().search_options().mailing_addresses);
  f.screen().set_searching(true);
  EXPECT_FALSE(mailing->isEnabled()) << "locked with the other settings during a search";
  f.screen().set_searching(false);
  EXPECT_TRUE(mailing->isEnabled());
}

// Clicking the button during a search requests the stop, shows a wait message, greys the button
// out and logs the click at INFO.
TEST(MainScreen, SearchButtonDuringASearchAsksItToStop) {
  RootFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  s.set_address_list(numbered_list(3));
  f.screen().set_searching(true);
  QTest::qWait(tavoru::ui::kButtonSettleMs);  // a click right after the label changed is taken as meant for the old one
  uitest::widgets(s).button_searching->click();
  EXPECT_TRUE(f.screen().search_stop_token().stop_requested());
  EXPECT_EQ(s.status_text(), QStringLiteral("中断処理中です。しばらくお待ちください..."));
  EXPECT_FALSE(uitest::widgets(s).button_searching->isEnabled());
  EXPECT_EQ(f.log.lines().back(), "INFO 「中断」ボタンがクリックされました...");
}

}  // namespace

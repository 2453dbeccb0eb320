// The UI dispatcher's latest-only slots: a flood of progress from a worker is
// drawn as few times as the UI thread gets to it, always ending with the last.
#include <gtest/gtest.h>

#include <QLabel>

#include <thread>

#include "ui/address_list_view.h"
#include "ui/ui_dispatcher.h"
#include "ui_test_support.h"

namespace {

using tavoru::ui::UiDispatcher;

TEST(UiDispatcher, OnlyTheLatestWaitingChangeOfASlotRunsInItsPlace) {
  UiDispatcher dispatcher;
  std::vector<std::string> ran;
  std::thread worker([&] {
    dispatcher.run([&] { ran.push_back("before"); });
    for (int i = 1; i <= 10000; ++i) {
      dispatcher.run_latest(UiDispatcher::Slot::kStatus, [&, i] { ran.push_back("status " + std::to_string(i)); });
    }
    dispatcher.run_latest(UiDispatcher::Slot::kRows, [&] { ran.push_back("rows"); });
    dispatcher.run([&] { ran.push_back("after"); });
  });
  worker.join();
  uitest::settle();
  EXPECT_EQ(ran, (std::vector<std::string>{"before", "status 10000", "rows", "after"}));

  // Once drawn, the next request is queued anew.
  std::thread again([&] { dispatcher.run_latest(UiDispatcher::Slot::kStatus, [&] { ran.push_back("next"); }); });
  again.join();
  uitest::settle();
  EXPECT_EQ(ran.back(), "next");
}

TEST(UiDispatcher, AChangeOnTheUiThreadDropsTheOlderWaitingOneAndCloseDropsAll) {
  UiDispatcher dispatcher;
  std::vector<std::string> ran;
  std::thread worker([&] { dispatcher.run_latest(UiDispatcher::Slot::kStatus, [&] { ran.push_back("worker"); }); });
  worker.join();
  dispatcher.run_latest(UiDispatcher::Slot::kStatus, [&] { ran.push_back("ui"); });
  uitest::settle();
  EXPECT_EQ(ran, std::vector<std::string>{"ui"});

  std::thread late([&] { dispatcher.run_latest(UiDispatcher::Slot::kRows, [&] { ran.push_back("late"); }); });
  late.join();
  dispatcher.close();
  uitest::settle();
  EXPECT_EQ(ran, std::vector<std::string>{"ui"});
}

TEST(UiDispatcher, TheScreenDrawsAFloodOfProgressAsItsLastState) {
  uitest::RootFixture f;
  tavoru::ui::MainScreen& s = f.screen();
  std::thread worker([&] {
    for (int i = 1; i <= 100000; ++i) {
      s.display_status("住所リストの全 100,000 件中 " + std::to_string(i) + " 件");
      s.display_rows({{std::to_string(i), "", "", "", ""}});
    }
  });
  // The UI thread draws while the worker floods it, and ends with the last state sent.
  EXPECT_TRUE(QTest::qWaitFor([&] { return s.status_text().endsWith(QStringLiteral(" 100000 件")); }, 60000));
  worker.join();
  uitest::settle();
  EXPECT_EQ(s.status_text(), QStringLiteral("住所リストの全 100,000 件中 100000 件"));
  EXPECT_EQ(uitest::widgets(s).rv->rows().front().row, "100000");
}

}  // namespace

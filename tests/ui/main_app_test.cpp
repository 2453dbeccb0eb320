/*
 * These tests cover MainApp as it starts and stops in a temporary folder. They check that the logs
 * and __data folders exist, that a leftover temporary file from a dead process is removed, the
 * start and end log lines, the size and title of the built window, and that on_stop aborts a
 * running search and waits for it. log_lines reads the log file and drops the start of each line
 * up to " [", so the checks compare only the bracketed level and the message. run is expected to
 * return 0 once the window has been closed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "ui/main_app.h"
#include "ui/main_screen.h"
#include "ui/root_widget.h"
#include "ui_test_support.h"

namespace {

namespace fs = std::filesystem;

// If a line has no " [", find returns npos, and npos + 1 wraps to 0, so the whole line is kept.
std::vector<std::string> log_lines() {
  std::vector<std::string> lines;
  std::istringstream in(testsupport::read_file("logs/TAVORU.log"));
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(line.find(" [") + 1));
  return lines;
}

TEST(MainApp, StartsWithLogFolderWorkingFolderAndAResizableTitledWindow) {
  testsupport::TempDir folder(true);
  // What a killed process's write left is removed at start; a live process's stays.
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  const std::string left = "__data/_temporary_.csv.tmp-" + std::to_string(ended) + "-0";
  const std::string live = "__data/.tavoru-" + std::to_string(::getppid()) + "-0.tmp";
  testsupport::write_file(left, "row,address\n");
  testsupport::write_file(live, "row,address\n");
  {
    tavoru::ui::MainApp app;
    EXPECT_TRUE(fs::is_directory("logs"));
    EXPECT_TRUE(fs::is_directory("__data"));
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_EQ(log_lines(), std::vector<std::string>({"[INFO] ========「郵便番号検索アプリ TAVORU」を起動しました ========",
                                                     "[INFO] Version 2.3.2.0",
                                                     "[INFO] Copyright (C) 2026 The TAVORU Authors"}));
    EXPECT_FALSE(QApplication::windowIcon().isNull());

    tavoru::ui::RootWidget* root = app.build();
    root->show();
    EXPECT_EQ(root->size(), QSize(800, 600));
    EXPECT_EQ(root->minimumSize(), QSize(800, 600));
    EXPECT_GT(root->maximumSize().width(), 800) << "it can grow and be maximised";
    EXPECT_GT(root->maximumSize().height(), 600);
    EXPECT_EQ(root->windowTitle(), QStringLiteral("郵便番号検索アプリ TAVORU"));
    app.on_stop();
    EXPECT_EQ(log_lines().back(), "[INFO] ======== アプリを終了しました ========");
  }
  // A second start finds both folders in place.
  tavoru::ui::MainApp again;
  // Seven lines: three from the first start, the end line from on_stop, and three more from the
  // second start.
  EXPECT_EQ(log_lines().size(), 7u);
}

TEST(MainApp, StopAbortsARunningSearchAndWaitsForIt) {
  testsupport::TempDir folder(true);
  tavoru::ui::MainApp app;
  tavoru::ui::MainScreen& screen = *app.build()->main_screen();
  std::atomic<bool> finished{false};
  screen.set_searching(true);
  screen.start_task([&, stop = screen.search_stop_token()] {
    while (!stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // finishing the current row
    screen.display_status("検索を中断しました。");
    finished = true;
  });
  // on_stop asks the search to stop and returns only after the task has slept its extra 100 ms and
  // finished.
  app.on_stop();
  EXPECT_TRUE(screen.search_stop_token().stop_requested());
  EXPECT_TRUE(finished.load());
  EXPECT_EQ(screen.running_tasks(), 0u);
  uitest::settle();
}

TEST(MainApp, RunsUntilTheWindowClosesAndEscapeDoesNotCloseIt) {
  testsupport::TempDir folder(true);
  tavoru::ui::MainApp app;
  bool escape_left_it_open = false;
  // Escape is sent once the event loop is running. The window must still be visible afterwards,
  // and then close ends run.
  QTimer::singleShot(0, [&] {
    QTest::keyClick(app.root(), Qt::Key_Escape);
    escape_left_it_open = app.root()->isVisible();
    app.root()->close();
  });
  QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });  // never hang the suite
  EXPECT_EQ(app.run(), 0);
  EXPECT_TRUE(escape_left_it_open);
  EXPECT_EQ(log_lines().back(), "[INFO] ======== アプリを終了しました ========");
}

// When no search is running, on_stop leaves the search stop token unrequested.
TEST(MainApp, StopWithoutASearchLeavesTheAbortFlag) {
  testsupport::TempDir folder(true);
  tavoru::ui::MainApp app;
  const tavoru::ui::MainScreen& screen = *app.build()->main_screen();
  app.on_stop();
  EXPECT_FALSE(screen.search_stop_token().stop_requested());
}

}  // namespace

#pragma once
// Helpers of the GUI tests: lists of n rows, a shown root widget in a temp
// folder, key presses as the user makes them, wheel steps, screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>

#include "app/address_list.h"
#include "app/shared_vars.h"
#include "support/test_support.h"
#include "ui/main_screen.h"
#include "ui/root_widget.h"

namespace uitest {

// n rows with row numbers 1..n and an address column "住所{i}".
inline for_addr_list::AddressList numbered_list(std::size_t n) {
  std::vector<std::string> addresses;
  for (std::size_t i = 1; i <= n; ++i) addresses.push_back("住所" + std::to_string(i));
  return for_addr_list::AddressList::from_columns(for_addr_list::numbered_rows(n),
                                                  {{"address", for_addr_list::make_column(std::move(addresses))}});
}

// Shows window and waits until it is the active window, so that it has the keyboard.
inline bool show_active(QWidget& window) {
  window.show();
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

// A key press and its release, each sent where the keyboard is at that moment,
// as a real key stroke is: the release reaches whatever the press left focused.
inline void stroke(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyPress(QApplication::focusWidget(), key, modifiers);
  QTest::keyRelease(QApplication::focusWidget(), key, modifiers);
}

// One wheel notch at the middle of widget (positive towards the top), sent to
// the widget that the pointer hits there, as the platform does.
inline void wheel(QWidget* widget, int notches) {
  QWidget* window = widget->window();
  const QPoint in_window = widget->mapTo(window, widget->rect().center());
  QWidget* target = window->childAt(in_window);
  if (target == nullptr) target = window;
  const QPointF at = target->mapFrom(window, in_window);
  QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, notches * QWheelEvent::DefaultDeltasPerStep),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &event);
}

// Runs the queued UI changes and deletes the closed boxes.
inline void settle() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Screenshots are saved beside the test executable's folder: build/screenshots.
inline std::filesystem::path screenshot_dir() {
  const auto dir = std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()).parent_path() /
                   "screenshots";
  std::filesystem::create_directories(dir);
  return dir;
}

// The application window in a fresh current folder (the program writes ./logs and __data there).
struct RootFixture {
  testsupport::TempDir folder{true};
  testsupport::CapturedLog log;
  app::SharedVars shared;
  std::unique_ptr<ui::RootWidget> root = std::make_unique<ui::RootWidget>(log.logger(), shared);

  RootFixture() {
    root->setFixedSize(800, 600);
    root->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(root.get()));
  }
  ui::MainScreen& screen() const { return *root->main_screen(); }
};

}  // namespace uitest

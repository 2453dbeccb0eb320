#pragma once
// Helpers of the GUI tests: lists of n rows, a shown root widget in a temp
// folder, key presses as the user makes them, wheel steps, screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>

#include "app/list/address_list.h"
#include "support/test_support.h"
#include "my_dialogs/text_format.h"
#include "ui/address_list_view.h"
#include "ui/main_screen.h"
#include "ui/my_action_bar.h"
#include "ui/root_widget.h"

namespace uitest {

// n rows with row numbers 1..n and an address column "住所{i}".
inline tavoru::app::AddressList numbered_list(std::size_t n) {
  std::vector<std::string> addresses;
  for (std::size_t i = 1; i <= n; ++i) addresses.push_back("住所" + std::to_string(i));
  return tavoru::app::AddressList::from_columns(tavoru::app::numbered_rows(n),
                                                {{"address", tavoru::app::make_column(std::move(addresses))}});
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

// The open box (or dialog) of type Box over the window, or nullptr.
template <typename Box>
Box* open_box(const QWidget* window) {
  for (Box* box : window->window()->findChildren<Box*>()) {
    if (box->isVisible() && !box->is_closed()) return box;
  }
  return nullptr;
}

// How a box shows a plain message.
inline QString box_html(const std::string& plain) {
  return tavoru::dialogs::spaced_lines_html(QString::fromStdString(plain));
}

// The four menus of the action bar all enabled (true) or all disabled (false).
inline bool menus_are(const tavoru::ui::MyActionBar& bar, bool enabled) {
  for (QWidget* menu : std::initializer_list<QWidget*>{bar.group_paste(), bar.group_copy(), bar.group_clear(),
                                                       bar.group_export()}) {
    if (menu->isEnabled() != enabled) return false;
  }
  return true;
}

// The main screen's widgets, found by their object names: the screen keeps them to itself.
struct ScreenWidgets {
  QLabel* label_type = nullptr;
  QComboBox* spinner_type = nullptr;
  QCheckBox* check_hyphen = nullptr;
  QLabel* label_hyphen = nullptr;
  QPushButton* button_searching = nullptr;
  QLabel* label_total = nullptr;
  QPushButton* button_show_top = nullptr;
  QPushButton* button_show_tail = nullptr;
  tavoru::ui::AddressListView* rv = nullptr;
  QLabel* label_status = nullptr;
};

template <typename W>
void find_child(const QWidget& parent, W*& widget, const char* name) {
  widget = parent.findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(widget, nullptr) << name;
}

inline ScreenWidgets widgets(const QWidget& screen) {
  ScreenWidgets w;
  find_child(screen, w.label_type, "label_type");
  find_child(screen, w.spinner_type, "spinner_type");
  find_child(screen, w.check_hyphen, "check_hyphen");
  find_child(screen, w.label_hyphen, "label_hyphen");
  find_child(screen, w.button_searching, "button_searching");
  find_child(screen, w.label_total, "label_total");
  find_child(screen, w.button_show_top, "button_show_top");
  find_child(screen, w.button_show_tail, "button_show_tail");
  find_child(screen, w.rv, "rv");
  find_child(screen, w.label_status, "label_status");
  return w;
}

// Waits until the screen's worker tasks have ended, then runs the changes they asked for.
inline bool wait_for_tasks(const tavoru::ui::MainScreen& screen, int timeout_ms = 120000) {
  const bool ended = QTest::qWaitFor([&] { return screen.running_tasks() == 0; }, timeout_ms);
  settle();
  return ended;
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
  std::unique_ptr<tavoru::ui::RootWidget> root = std::make_unique<tavoru::ui::RootWidget>(log.logger());

  RootFixture() {
    root->setFixedSize(800, 600);
    root->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(root.get()));
  }
  tavoru::ui::MainScreen& screen() const { return *root->main_screen(); }
};

}  // namespace uitest

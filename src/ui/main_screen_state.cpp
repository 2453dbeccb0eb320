// MainScreen: construction, the changes that workers may ask for, the enable
// rules of menus and widgets, and the worker threads.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <exception>

#include "my_dialogs/text_format.h"
#include "ui/address_list_view.h"
#include "ui/main_screen.h"
#include "ui/my_action_bar.h"
#include "ui/qt_clipboard.h"

namespace ui {

MainScreen::MainScreen(ScreenManager& screen_manager, MyActionBar& actionbar, app::SharedVars& shared_vars,
                       tavoru::engine::Logger logger, QWidget* parent)
    : QWidget(parent),
      screen_manager_(screen_manager),
      actionbar_(actionbar),
      shared_vars_(shared_vars),
      logger_(std::move(logger)),
      clipboard_(std::make_shared<QtClipboard>()) {
  build_layout();
  connect_widgets();
  _read_temp_file();
  _toggle_menus_state();
  _toggle_widgets_state();
}

MainScreen::~MainScreen() { stop_tasks(); }

void MainScreen::set_address_list(for_addr_list::AddressList list) {
  address_list_ = std::move(list);
  show_rows_from(1);
  _display_total(address_list_.row_count());
  _toggle_menus_state();
  _toggle_widgets_state();
}

// Progress arrives faster than anyone reads it: only the latest status and rows waiting are drawn.
void MainScreen::_display_status(const std::string& text) {
  ui_.run_latest(UiDispatcher::Slot::kStatus, [this, text = QString::fromStdString(text)] {
    status_text_ = text;
    label_status->setText(my_dialogs::spaced_lines_html(text));
  });
}

void MainScreen::_update_address_list(const std::vector<for_addr_list::DisplayRow>& rows) {
  ui_.run_latest(UiDispatcher::Slot::kRows, [this, rows] { rv->set_rows(rows); });
}

void MainScreen::_display_total(std::uint64_t count) {
  on_ui([this, count] {
    label_total->setText(QStringLiteral("住所リスト （全 ") + QString::fromStdString(tavoru::engine::with_thousands(count)) +
                         QStringLiteral(" 件）"));
  });
}

void MainScreen::_disable_start_button(bool disabled) {
  on_ui([this, disabled] { button_searching->setDisabled(disabled); });
}

void MainScreen::set_menus_enabled(bool paste, bool others) {
  actionbar_.group_paste()->setEnabled(paste);
  for (MenuGroup* group : {actionbar_.group_copy(), actionbar_.group_clear(), actionbar_.group_export()}) {
    group->setEnabled(others);
  }
}

// While a search runs nothing may change the list; an empty list can only be pasted into.
void MainScreen::_toggle_menus_state() {
  on_ui([this] {
    const bool running = shared_vars_.is_subthread_running.load();
    set_menus_enabled(!running, !running && address_list_.row_count() > 0);
  });
}

// The search button is left alone during a search: it is the stop button then.
void MainScreen::_toggle_widgets_state() {
  on_ui([this] {
    if (shared_vars_.is_subthread_running.load()) {
      _toggle_main_widgets_state(true);
      return;
    }
    const bool has_rows = address_list_.row_count() > 0;
    _toggle_main_widgets_state(!has_rows);
    button_searching->setEnabled(has_rows);
  });
}

void MainScreen::_toggle_main_widgets_state(bool disabled) {
  on_ui([this, disabled] {
    for (QWidget* widget : std::initializer_list<QWidget*>{label_type, spinner_type, check_hyphen, label_hyphen,
                                                           button_show_top, button_show_tail}) {
      widget->setDisabled(disabled);
    }
  });
}

tavoru::engine::StatusCallback MainScreen::status_callback() {
  return [this](const std::string& text) { _display_status(text); };
}

void MainScreen::start_task(std::function<void()> task) {
  tasks_.start([this, task = std::move(task)] {
    try {
      task();
    } catch (const std::exception& e) {
      tavoru::engine::log_failure(logger_, "処理中にエラーが発生しました。", "Exception", e.what());
      _display_status("処理中にエラーが発生しました。");
    }
  });
}

void MainScreen::stop_tasks() {
  ui_.close();
  clipboard_->close();
  tasks_.join_all();
}

}  // namespace ui

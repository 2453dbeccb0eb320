// MainScreen: construction, the changes that workers may ask for, the enable
// rules of menus and widgets, and the worker threads.
#include <exception>

#include "ui/list_panel.h"
#include "ui/main_screen.h"
#include "ui/my_action_bar.h"
#include "ui/qt_clipboard.h"
#include "ui/search_panel.h"
#include "ui/status_area.h"

namespace tavoru::ui {

MainScreen::MainScreen(ScreenManager& screen_manager, MyActionBar& actionbar, tavoru::engine::Logger logger, QWidget* parent)
    : QWidget(parent),
      screen_manager_(screen_manager),
      actionbar_(actionbar),
      logger_(std::move(logger)),
      clipboard_(std::make_shared<QtClipboard>()) {
  build_layout();
  connect_widgets();
  read_working_file();
  toggle_menus_state();
  toggle_widgets_state();
}

MainScreen::~MainScreen() { stop_tasks(); }

void MainScreen::set_address_list(app::AddressList list) {
  address_list_ = std::move(list);
  show_rows_from(1);
  display_total(address_list_.row_count());
  toggle_menus_state();
  toggle_widgets_state();
}

// Progress arrives faster than anyone reads it: only the latest status and rows waiting are drawn.
void MainScreen::display_status(const std::string& text) {
  ui_.run_latest(UiDispatcher::Slot::kStatus,
                 [this, text = QString::fromStdString(text)] { status_area_->show_status(text); });
}

void MainScreen::display_rows(const std::vector<app::DisplayRow>& rows) {
  ui_.run_latest(UiDispatcher::Slot::kRows, [this, rows] { list_panel_->show_rows(rows); });
}

void MainScreen::display_total(std::uint64_t count) {
  on_ui([this, count] { list_panel_->show_total(count); });
}

void MainScreen::disable_search_button(bool disabled) {
  on_ui([this, disabled] { search_panel_->set_button_disabled(disabled); });
}

void MainScreen::set_menus_enabled(bool paste, bool others) {
  actionbar_.group_paste()->setEnabled(paste);
  for (MenuGroup* group : {actionbar_.group_copy(), actionbar_.group_clear(), actionbar_.group_export()}) {
    group->setEnabled(others);
  }
}

// While a search runs nothing may change the list; an empty list can only be pasted into.
void MainScreen::toggle_menus_state() {
  on_ui([this] {
    const bool running = searching_;
    set_menus_enabled(!running, !running && address_list_.row_count() > 0);
  });
}

// The search button is left alone during a search: it is the stop button then.
void MainScreen::toggle_widgets_state() {
  on_ui([this] {
    if (searching_) {
      toggle_main_widgets_state(true);
      return;
    }
    const bool has_rows = address_list_.row_count() > 0;
    toggle_main_widgets_state(!has_rows);
    search_panel_->set_button_disabled(!has_rows || list_task_running_);
  });
}

void MainScreen::toggle_main_widgets_state(bool disabled) {
  on_ui([this, disabled] {
    search_panel_->set_settings_disabled(disabled);
    list_panel_->set_buttons_disabled(disabled);
  });
}

const QString& MainScreen::status_text() const { return status_area_->status(); }

tavoru::engine::StatusCallback MainScreen::status_callback() {
  return [this](const std::string& text) { display_status(text); };
}

void MainScreen::start_task(std::function<void()> task) {
  tasks_.start([this, task = std::move(task)] {
    try {
      task();
    } catch (const std::exception& e) {
      tavoru::engine::log_failure(logger_, "処理中にエラーが発生しました。", tavoru::engine::FailureKind::unexpected, e.what());
      display_status("処理中にエラーが発生しました。");
    }
  });
}

void MainScreen::start_list_task(std::function<void()> task) {
  list_task_running_ = true;
  toggle_widgets_state();
  // Queued after the task's own change to the list, so the search waits for that too.
  const auto done = [this] {
    on_ui([this] {
      list_task_running_ = false;
      toggle_widgets_state();
    });
  };
  start_task([task = std::move(task), done] {
    try {
      task();
    } catch (...) {
      done();
      throw;
    }
    done();
  });
}

void MainScreen::stop_tasks() {
  ui_.close();
  clipboard_->close();
  tasks_.join_all();
}

}  // namespace tavoru::ui

// MainScreen: construction, the changes that workers may ask for, the enable
// rules of menus and widgets, and the worker threads.
#include <exception>

#include "ui/list_panel.h"
#include "ui/main_screen.h"
#include "ui/my_action_bar.h"
#include "ui/qt_clipboard.h"
#include "ui/screen_manager.h"
#include "ui/screen_names.h"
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
  apply_controls();
}

MainScreen::~MainScreen() { stop_tasks(); }

void MainScreen::set_address_list(app::AddressList list) {
  address_list_ = std::move(list);
  // A new list: no search has explained its rows, and it is shown from its first row.
  explanations_.clear();
  top_position_ = 0;
  refresh_rows_on_view();
  display_total(address_list_.row_count());
  apply_controls();
}

// Progress arrives faster than anyone reads it: only the latest status and rows waiting are drawn.
void MainScreen::display_status(const std::string& text) {
  ui_.run_latest(UiDispatcher::Slot::kStatus,
                 [this, text = QString::fromStdString(text)] { status_area_->show_status(text); });
}

void MainScreen::display_rows(const std::vector<app::DisplayRow>& rows, std::vector<std::string> notes) {
  ui_.run_latest(UiDispatcher::Slot::kRows,
                 [this, rows, notes = std::move(notes)] { list_panel_->show_rows(rows, notes); });
}

void MainScreen::display_total(std::uint64_t count) {
  on_ui([this, count] { list_panel_->show_total(count); });
}

void MainScreen::set_search_state(app::SearchState state) {
  on_ui([this, state] {
    search_state_ = state;
    search_panel_->set_button_stops(state != app::SearchState::kIdle);
    apply_controls();
  });
}

app::ScreenControls MainScreen::controls() const {
  return app::screen_controls(
      {address_list_.row_count(), search_state_, list_task_running_, screen_manager_.current() != kVersionScreenName});
}

void MainScreen::apply_controls() {
  on_ui([this] {
    const app::ScreenControls controls = this->controls();
    actionbar_.group_paste()->setEnabled(controls.paste);
    for (MenuGroup* group : {actionbar_.group_copy(), actionbar_.group_clear(), actionbar_.group_export()}) {
      group->setEnabled(controls.copy);
    }
    search_panel_->set_settings_disabled(!controls.settings);
    list_panel_->set_buttons_disabled(!controls.settings);
    search_panel_->set_button_disabled(!controls.search_button);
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
  apply_controls();
  // Queued after the task's own change to the list, so the search waits for that too.
  const auto done = [this] {
    on_ui([this] {
      list_task_running_ = false;
      apply_controls();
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

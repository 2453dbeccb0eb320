// MainScreen: the search. The button's release checks the list, asks the
// office-name and completion-mode questions, and starts the search task; while
// it runs, the button reads "中断" and asks the search to stop. The task ends by
// handing its list to the UI thread, which unlocks the screen.
#include <exception>
#include <new>

#include "app/batch_search.h"
#include "app/search_checks.h"
#include "app/search_progress.h"
#include "my_dialogs/message_box.h"
#include "my_dialogs/yes_no_box.h"
#include "ui/main_screen.h"
#include "ui/search_panel.h"
#include "ui/search_rows.h"

namespace tavoru::ui {

using app::AddressList;

const char* const kOfficeNameQuestion =
    "住所リストの「事業所名」列にデータを貼り付けると、「事業所に個別に割り当てられた郵便番号」を検索することができますが、"
    "事業所の郵便番号の検索には時間がかかります。\n\n"
    "個別の郵便番号を持つ事業所というのは、大企業や官公庁などの大規模な事業所だけです。\n\n"
    "住所リストに大規模な事業所のデータが含まれないことがわかっている場合には、「事業所名」列のデータは削除してから検索することを"
    "おすすめします。\n\n"
    "このまま検索を開始してもよろしいですか？";

// The search's progress drawn on the screen: the status, and the rows around
// the row just looked up. Called on the search task's thread.
class MainScreen::Progress : public app::SearchProgress {
 public:
  explicit Progress(MainScreen& screen) : screen_(screen) {}
  void show_status(const std::string& text) override { screen_.display_status(text); }
  void rows_done(std::size_t position, std::size_t, std::size_t, const app::SearchedRows& rows) override {
    // Rows are numbered 1.. in a searched list, so the top row's `row` follows from its position.
    screen_.top_row_ = static_cast<std::int64_t>(first_position_shown(position)) + 1;
    screen_.display_rows(rows_around(position, rows));
  }
  void acquiring_datasets(bool acquiring) override { screen_.disable_search_button(acquiring); }

 private:
  MainScreen& screen_;
};

app::SearchOptions MainScreen::search_options(bool completion) const {
  return app::SearchOptions{search_panel_->search_type(), completion, search_panel_->insert_hyphen()};
}

void MainScreen::set_searching(bool searching) {
  searching_ = searching;
  search_panel_->set_button_stops(searching);
  toggle_menus_state();
  toggle_widgets_state();
}

void MainScreen::on_button_searching_click() {
  if (searching_) {
    // The search stops after the row it is looking up.
    stop_search();
    display_status("中断処理中です。しばらくお待ちください...");
    tavoru::engine::log_info(logger_, "「中断」ボタンがクリックされました...");
    disable_search_button(true);
    return;
  }
  // A click queued before the button was disabled for a paste or hyphen task.
  if (list_task_running_) return;
  const AddressList list = address_list_;
  const app::SearchType search_type = search_options(false).direction;
  const auto warn = [this](const std::string& message) {
    (new dialogs::MessageBox(QString::fromStdString(message), QStringLiteral("warning"), {}, dialogs::SizeHint{},
                             dialogs::kDefaultBoxSize, window()))
        ->show();
  };
  if (!app::has_search_source(list, search_type, warn)) return;
  if (!app::has_office_names(list)) {
    ask_completion_mode(list, search_type);
    return;
  }
  (new dialogs::YesNoBox(
       QString::fromUtf8(kOfficeNameQuestion), [this, list, search_type] { ask_completion_mode(list, search_type); },
       [this] { display_status("検索を中止しました。"); }, dialogs::kFixedSize, QSize(740, 540), window()))
      ->show();
}

void MainScreen::ask_completion_mode(const AddressList& list, app::SearchType search_type) {
  if (!app::is_data_present(list, search_type)) {
    start_search(search_options(false));
    return;
  }
  (new dialogs::YesNoBox(
       QString::fromStdString(app::completion_question(list, search_type)),
       [this] { start_search(search_options(true)); }, [this] { start_search(search_options(false)); },
       dialogs::kFixedSize, QSize(640, 400), window()))
      ->show();
}

void MainScreen::start_search(const app::SearchOptions& options) {
  stop_ = std::stop_source();
  set_searching(true);
  display_status("検索を開始しました...");
  // The search works on the list as it is now; the screen's list is replaced when it ends.
  start_task([this, options, list = address_list_, stop = stop_.get_token()] { search_task(options, list, stop); });
}

AddressList MainScreen::run_search(const app::SearchOptions& options, const AddressList& list, std::stop_token stop) {
  Progress progress(*this);
  app::BatchSearch search(options, logger_, progress);
  return search.run(list, std::move(stop));
}

void MainScreen::search_task(const app::SearchOptions& options, const AddressList& list, std::stop_token stop) {
  std::optional<AddressList> result;
  try {
    result = run_search(options, list, stop);
  } catch (const std::bad_alloc&) {
    tavoru::engine::log_failure(logger_, "検索中にエラーが発生しました。", tavoru::engine::FailureKind::memory, "not enough memory");
  } catch (const std::exception& e) {
    tavoru::engine::log_failure(logger_, "検索中にエラーが発生しました。", tavoru::engine::FailureKind::unexpected, e.what());
  } catch (...) {
    tavoru::engine::log_failure(logger_, "検索中にエラーが発生しました。", tavoru::engine::FailureKind::unexpected, "unknown error");
  }
  // The file is written here, not on the UI thread: a search stopped by closing
  // the window must still leave its list behind.
  const bool aborted = stop.stop_requested();
  if (result) {
    if (aborted) {
      save_working_file(*result);
    } else {
      delete_working_file();
    }
  }
  on_ui([this, result = std::move(result), aborted] { end_search(result, aborted); });
}

void MainScreen::end_search(std::optional<AddressList> result, bool aborted) {
  if (result) address_list_ = std::move(*result);
  set_searching(false);
  if (!result) {
    // The list is the one before the search; the rows shown are put back to it.
    show_rows_from(top_row());
    display_status("検索中にエラーが発生しました。");
  } else if (aborted) {
    display_status("検索を中断しました。");
  }
}

}  // namespace tavoru::ui

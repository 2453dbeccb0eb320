// MainScreen: the search. A click on "検索開始" reads the settings once, checks
// the list, asks the office-name and completion-mode questions, and starts the
// search task; while it runs, the button reads "中断" and asks the search to stop. The task ends by
// handing its list to the UI thread, which unlocks the screen.
#include <exception>
#include <new>

#include "app/search/batch_search.h"
#include "app/search/search_checks.h"
#include "app/search/search_progress.h"
#include "app/search/search_summary.h"
#include "my_dialogs/message_box.h"
#include "my_dialogs/yes_no_box.h"
#include "ui/main_screen.h"
#include "ui/screen_manager.h"
#include "ui/screen_names.h"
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
  // Shown by the end of the search, with the counts of the results.
  void show_completion(const std::string& text) override {
    screen_.on_ui([&screen = screen_, text] { screen.completion_text_ = text; });
  }
  void rows_done(std::size_t position, std::size_t count, std::size_t total, const app::SearchedRows& rows) override {
    screen_.rows_done_ = count;
    screen_.rows_total_ = total;
    // Rows are numbered 1.. in a searched list, so the top row's `row` follows from its position.
    const auto page = static_cast<std::size_t>(screen_.page_rows_.load());
    screen_.top_row_ = static_cast<std::int64_t>(first_position_shown(position, page)) + 1;
    screen_.display_rows(rows_around(position, rows, page));
  }
  void acquiring_datasets(bool acquiring) override {
    screen_.set_search_state(acquiring ? app::SearchState::kAcquiring : app::SearchState::kWalking);
  }

 private:
  MainScreen& screen_;
};

app::SearchOptions MainScreen::search_options() const {
  app::SearchOptions options{search_panel_->search_type(), false, search_panel_->insert_hyphen()};
  options.mailing_addresses = search_panel_->mailing_addresses();
  return options;
}

void MainScreen::set_searching(bool searching) {
  set_search_state(searching ? app::SearchState::kWalking : app::SearchState::kIdle);
}

void MainScreen::on_search_stop_click() {
  if (search_state_ != app::SearchState::kWalking) return;
  // The search stops after the row it is looking up.
  stop_search();
  display_status("中断処理中です。しばらくお待ちください...");
  tavoru::engine::log_info(logger_, "「中断」ボタンがクリックされました...");
  set_search_state(app::SearchState::kStopping);
}

void MainScreen::on_search_start_click() {
  // A click queued before the button was disabled for a paste or hyphen task, or a search started meanwhile.
  if (list_task_running_ || searching()) return;
  const app::SearchOptions options = search_options();
  const auto warn = [this](const std::string& message) {
    (new dialogs::MessageBox(QString::fromStdString(message), QStringLiteral("warning"), {}, dialogs::SizeHint{},
                             dialogs::kDefaultBoxSize, window()))
        ->show();
  };
  if (!app::has_search_source(address_list_, options.direction, warn)) return;
  // Office names are searched only from names to codes; from codes the name column holds results.
  if (options.direction != app::SearchType::kToZipcode || !app::has_office_names(address_list_)) {
    ask_completion_mode(options);
    return;
  }
  (new dialogs::YesNoBox(
       QString::fromUtf8(kOfficeNameQuestion), [this, options] { ask_completion_mode(options); },
       [this] { display_status("検索を中止しました。"); }, dialogs::kFixedSize, QSize(740, 540), window()))
      ->show();
}

void MainScreen::start_by_keys() {
  if (searching() || screen_manager_.current() != kMainScreenName || !controls().search_button) return;
  on_search_start_click();
}

void MainScreen::ask_completion_mode(app::SearchOptions options) {
  if (!app::is_data_present(address_list_, options.direction)) {
    start_search(options);
    return;
  }
  auto* question = new dialogs::YesNoBox(
      QString::fromStdString(app::completion_question(address_list_, options.direction)),
      [this, options] {
        app::SearchOptions completion = options;
        completion.completion = true;
        start_search(completion);
      },
      [this, options] { start_search(options); }, dialogs::kFixedSize, QSize(640, 400), window());
  // Both answers search; backing out must not overwrite the results already there.
  question->add_cancel([this] { display_status("検索を中止しました。"); });
  question->show();
}

void MainScreen::start_search(const app::SearchOptions& options) {
  stop_ = std::stop_source();
  completion_text_.clear();
  report_ = {};
  rows_done_ = 0;
  rows_total_ = 0;
  set_searching(true);
  display_status("検索を開始しました...");
  // The search works on the list as it is now; the screen's list is replaced when it ends.
  start_task([this, options, list = address_list_, stop = stop_.get_token()] { search_task(options, list, stop); });
}

AddressList MainScreen::run_search(const app::SearchOptions& options, const AddressList& list, std::stop_token stop) {
  Progress progress(*this);
  app::BatchSearch search(options, logger_, progress);
  AddressList result = search.run(list, std::move(stop));
  // Queued before the end of the search, which reads it.
  on_ui([this, report = SearchReport{search.unresolved(), search.lookups().datasets_used(),
                                     search.dataset_unavailable()}]() mutable { report_ = std::move(report); });
  return result;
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
  on_ui([this, result = std::move(result), aborted, direction = options.direction] {
    end_search(result, aborted, direction);
  });
}

void MainScreen::end_search(std::optional<AddressList> result, bool aborted, app::SearchType direction) {
  if (result) {
    address_list_ = std::move(*result);
    explanations_ = {report_.explanations.begin(), report_.explanations.end()};
  }
  set_searching(false);
  if (!result) {
    // The list is the one before the search; the rows shown are put back to it.
    show_rows_from(top_row());
    display_status("検索中にエラーが発生しました。");
    return;
  }
  // A search that looked nothing up (no rows to search, no datasets) leaves the list's results as they were.
  if (rows_done_ > 0) {
    results_from_ = direction;
    // A stopped search's list is kept in the working file until the next start.
    results_untaken_ = !aborted;
  }
  // The view stays on the rows the search showed last, now with the counts
  // beside the filter, which follow the kind of search (results or verdicts).
  const std::int64_t last_shown = top_row();
  refresh_rows_on_view();
  show_rows_from(last_shown);
  if (report_.dataset_unavailable) {
    display_status(status_text().toStdString() +
                   "\nインターネットに接続できることを確かめてから、もう一度 「検索開始」 を押してください。");
    return;
  }
  // A check's own status already counts its verdicts; found codes are no measure of it.
  const std::string summary = direction == app::SearchType::kCheck
                                  ? std::string()
                                  : app::summary_text(app::count_results(address_list_, direction), direction);
  const std::string previous_copy = app::previous_copy_text(report_.datasets_used);
  if (aborted) {
    std::string text = "検索を中断しました。";
    if (rows_total_ > 0) {
      text += "\n検索対象 " + tavoru::engine::with_thousands(rows_total_) + " 件中 " +
              tavoru::engine::with_thousands(rows_done_) + " 件を検索しました。" +
              (summary.empty() ? "" : "（" + summary + "）");
    }
    display_status(text + previous_copy);
  } else if (!completion_text_.empty()) {
    display_status(completion_text_ + (summary.empty() ? "" : "\n" + summary) + previous_copy);
  }
}

}  // namespace tavoru::ui

// MainScreen: the search. The button's release checks the list, asks the
// office-name and completion-mode questions, and starts the search task; while
// it runs, the button reads "中断" and asks the search to stop. The task ends by
// handing its list to the UI thread, which unlocks the screen.
#include <QPushButton>

#include <exception>
#include <new>

#include "app/search_checks.h"
#include "app/searching.h"
#include "my_dialogs/message_box.h"
#include "my_dialogs/yes_no_box.h"
#include "ui/main_screen.h"

namespace tavoru::ui {

using app::AddressList;

const char* const kOfficeNameQuestion =
    "住所リストの「事業所名」列にデータを貼り付けると、「事業所に個別に割り当てられた郵便番号」を検索することができますが、"
    "事業所の郵便番号の検索には時間がかかります。\n\n"
    "個別の郵便番号を持つ事業所というのは、大企業や官公庁などの大規模な事業所だけです。\n\n"
    "住所リストに大規模な事業所のデータが含まれないことがわかっている場合には、「事業所名」列のデータは削除してから検索することを"
    "おすすめします。\n\n"
    "このまま検索を開始してもよろしいですか？";

namespace {

constexpr const char* kStartText = "検索開始";
constexpr const char* kStopText = "中断";

}  // namespace

void MainScreen::on_button_searching_click() {
  if (shared_vars_.is_subthread_running.load()) {
    // The search stops after the row it is looking up.
    shared_vars_.is_abort = true;
    display_status("中断処理中です。しばらくお待ちください...");
    tavoru::log_info(logger_, "「中断」ボタンがクリックされました...");
    disable_search_button(true);
    return;
  }
  const AddressList list = address_list_;
  const app::SearchType search_type = shared_vars_.current_search_type.load();
  const auto warn = [this](const std::string& message) {
    (new dialogs::MessageBox(QString::fromStdString(message), QStringLiteral("warning"), {}, dialogs::SizeHint{},
                                dialogs::kDefaultBoxSize, window()))
        ->show();
  };
  if (!app::has_search_source(list, search_type, warn)) return;
  if (!app::is_office_name_exists(list)) {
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
    start_search(search_type, false);
    return;
  }
  (new dialogs::YesNoBox(QString::fromStdString(app::completion_question(list, search_type)),
                            [this, search_type] { start_search(search_type, true); },
                            [this, search_type] { start_search(search_type, false); }, dialogs::kFixedSize,
                            QSize(640, 400), window()))
      ->show();
}

void MainScreen::start_search(app::SearchType search_type, bool completion_mode) {
  shared_vars_.is_subthread_running = true;
  shared_vars_.is_abort = false;
  toggle_menus_state();
  toggle_widgets_state();
  button_searching->setText(QString::fromUtf8(kStopText));
  display_status("検索を開始しました...");
  // The search works on the list as it is now; the screen's list is replaced when it ends.
  start_task([this, search_type, completion_mode, list = address_list_] {
    search_task(search_type, completion_mode, list);
  });
}

AddressList MainScreen::run_search(app::SearchType search_type, bool completion_mode, const AddressList& list) {
  app::Searching searching(search_type, completion_mode, shared_vars_, logger_, status_callback(),
                           [this](const std::vector<app::DisplayRow>& rows) { display_rows(rows); });
  return searching.search_address_data(list, [this](bool disabled) { disable_search_button(disabled); });
}

void MainScreen::search_task(app::SearchType search_type, bool completion_mode, const AddressList& list) {
  std::optional<AddressList> result;
  try {
    result = run_search(search_type, completion_mode, list);
  } catch (const std::bad_alloc&) {
    tavoru::log_failure(logger_, "検索中にエラーが発生しました。", "MemoryError", "not enough memory");
  } catch (const std::exception& e) {
    tavoru::log_failure(logger_, "検索中にエラーが発生しました。", "Exception", e.what());
  } catch (...) {
    tavoru::log_failure(logger_, "検索中にエラーが発生しました。", "Exception", "unknown error");
  }
  // The file is written here, not on the UI thread: a search stopped by closing
  // the window must still leave its list behind.
  const bool aborted = shared_vars_.is_abort.load();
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
  shared_vars_.is_subthread_running = false;
  toggle_menus_state();
  toggle_widgets_state();
  button_searching->setText(QString::fromUtf8(kStartText));
  if (!result) {
    // The list is the one before the search; the rows shown are put back to it.
    show_rows_from(shared_vars_.row_index.load());
    display_status("検索中にエラーが発生しました。");
  } else if (aborted) {
    display_status("検索を中断しました。");
  }
  shared_vars_.is_abort = false;
}

}  // namespace tavoru::ui

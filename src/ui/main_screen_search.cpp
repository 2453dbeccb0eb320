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

namespace ui {

using for_addr_list::AddressList;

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
    _display_status("中断処理中です。しばらくお待ちください...");
    tavoru::engine::log_info(logger_, "「中断」ボタンがクリックされました...");
    _disable_start_button(true);
    return;
  }
  const AddressList list = address_list_;
  const app::SearchType search_type = shared_vars_.current_search_type.load();
  const auto warn = [this](const std::string& message) {
    (new my_dialogs::MessageBox(QString::fromStdString(message), QStringLiteral("warning"), {}, my_dialogs::SizeHint{},
                                my_dialogs::kDefaultBoxSize, window()))
        ->show();
  };
  if (!for_addr_list::is_data_exists_to_need(list, search_type, warn)) return;
  if (!for_addr_list::is_office_name_exists(list)) {
    ask_complation_mode(list, search_type);
    return;
  }
  (new my_dialogs::YesNoBox(
       QString::fromUtf8(kOfficeNameQuestion), [this, list, search_type] { ask_complation_mode(list, search_type); },
       [this] { _display_status("検索を中止しました。"); }, my_dialogs::kFixedSize, QSize(740, 540), window()))
      ->show();
}

void MainScreen::ask_complation_mode(const AddressList& list, app::SearchType search_type) {
  if (!for_addr_list::is_data_present(list, search_type)) {
    _start_searching(search_type, false);
    return;
  }
  (new my_dialogs::YesNoBox(QString::fromStdString(for_addr_list::get_message_for_complation_mode(list, search_type)),
                            [this, search_type] { _start_searching(search_type, true); },
                            [this, search_type] { _start_searching(search_type, false); }, my_dialogs::kFixedSize,
                            QSize(640, 400), window()))
      ->show();
}

void MainScreen::_start_searching(app::SearchType search_type, bool complation_mode) {
  shared_vars_.is_subthread_running = true;
  shared_vars_.is_abort = false;
  _toggle_menus_state();
  _toggle_widgets_state();
  button_searching->setText(QString::fromUtf8(kStopText));
  _display_status("検索を開始しました...");
  // The search works on the list as it is now; the screen's list is replaced when it ends.
  start_task([this, search_type, complation_mode, list = address_list_] {
    _async_search(search_type, complation_mode, list);
  });
}

AddressList MainScreen::run_search(app::SearchType search_type, bool complation_mode, const AddressList& list) {
  app::Searching searching(search_type, complation_mode, shared_vars_, logger_, status_callback(),
                           [this](const std::vector<for_addr_list::DisplayRow>& rows) { _update_address_list(rows); });
  return searching.search_address_data(list, [this](bool disabled) { _disable_start_button(disabled); });
}

void MainScreen::_async_search(app::SearchType search_type, bool complation_mode, const AddressList& list) {
  std::optional<AddressList> result;
  try {
    result = run_search(search_type, complation_mode, list);
  } catch (const std::bad_alloc&) {
    tavoru::engine::log_failure(logger_, "検索中にエラーが発生しました。", "MemoryError", "not enough memory");
  } catch (const std::exception& e) {
    tavoru::engine::log_failure(logger_, "検索中にエラーが発生しました。", "Exception", e.what());
  } catch (...) {
    tavoru::engine::log_failure(logger_, "検索中にエラーが発生しました。", "Exception", "unknown error");
  }
  // The file is written here, not on the UI thread: a search stopped by closing
  // the window must still leave its list behind.
  const bool aborted = shared_vars_.is_abort.load();
  if (result) {
    if (aborted) {
      _save_temp_file(*result);
    } else {
      _delete_temp_file();
    }
  }
  on_ui([this, result = std::move(result), aborted] { end_search(result, aborted); });
}

void MainScreen::end_search(std::optional<AddressList> result, bool aborted) {
  if (result) address_list_ = std::move(*result);
  shared_vars_.is_subthread_running = false;
  _toggle_menus_state();
  _toggle_widgets_state();
  button_searching->setText(QString::fromUtf8(kStartText));
  if (!result) {
    // The list is the one before the search; the rows shown are put back to it.
    show_rows_from(shared_vars_.row_index.load());
    _display_status("検索中にエラーが発生しました。");
  } else if (aborted) {
    _display_status("検索を中断しました。");
  }
  shared_vars_.is_abort = false;
}

}  // namespace ui

// MainScreen: pasting the clipboard into the address list. The clipboard is
// read and checked on the UI thread; the new list is built on a worker.

#include "app/list/paste.h"
#include "my_dialogs/message_box.h"
#include "my_dialogs/yes_no_box.h"
#include "ui/main_screen.h"
#include "ui/my_action_bar.h"
#include "ui/qt_clipboard.h"
#include "ui/search_panel.h"

namespace tavoru::ui {

using app::AddressList;
using app::PastedTable;

namespace {

// "郵便番号", or "住所 と 事業所名": the columns as the menus name them.
std::string column_names(const std::vector<std::string>& columns) {
  std::string names;
  for (const std::string& column : columns) {
    // Only the three single items are matched. A column matching none of them adds nothing, so an
    // empty or unmatched list gives an empty string.
    for (app::ItemType item : {app::ItemType::kZipcode, app::ItemType::kAddress, app::ItemType::kName}) {
      if (app::header(item) != column) continue;
      names += (names.empty() ? "" : " と ") + std::string(app::name(item));
    }
  }
  return names;
}

}  // namespace

void MainScreen::paste_to_address_list(app::ItemType item_type) {
  // Null means read_clipboard_table has already put the reason in the status.
  if (auto pasted = read_clipboard_table()) paste_table(std::move(pasted), item_type);
}

void MainScreen::paste_by_keys() {
  auto pasted = read_clipboard_table();
  if (!pasted) return;
  if (const auto item_type = app::evident_paste_item(*pasted)) {
    paste_table(std::move(pasted), *item_type);
    return;
  }
  // One column of text: only the user knows whether it holds addresses or office names.
  display_status("貼り付ける列を選んでください。");
  // The table read here is not kept; the user picks the column from the paste drop-down.
  actionbar_.group_paste()->open_dropdown();
}

// An unreadable clipboard and a table with zero rows each set their own status and give null, so
// callers test only the pointer.
std::shared_ptr<const PastedTable> MainScreen::read_clipboard_table() {
  auto read = app::read_pasted_table(*clipboard_, logger_);
  if (!read) {
    display_status("データを貼り付けられませんでした。");
    return nullptr;
  }
  if (read->row_count() == 0) {
    display_status("貼り付けるデータがありません。");
    return nullptr;
  }
  // Shared by the question and the task rather than copied: it may hold many rows.
  return std::make_shared<const PastedTable>(std::move(*read));
}

void MainScreen::paste_table(std::shared_ptr<const PastedTable> pasted, app::ItemType item_type) {
  // The paste is refused unless the row counts agree. The list is left as it is, the warning shows
  // both counts, and closing the warning clears the status.
  if (!app::is_same_number_of_rows(address_list_, *pasted)) {
    using tavoru::engine::with_thousands;
    const std::string counts = "住所リスト： " + with_thousands(address_list_.row_count()) + " 件 ／ 貼り付けるデータ： " +
                               with_thousands(pasted->row_count()) + " 件";
    (new dialogs::MessageBox(
         QStringLiteral("住所リストの既存データの件数と、\n貼り付けようとしているデータの件数が違います。\n") +
             QString::fromStdString(counts) +
             QStringLiteral("\n\n別のリストを貼り付けるときは、\n先に 「住所リストをクリア ▶ すべて」 で\n住所リストを空にしてください。"),
         QStringLiteral("warning"), [this] { display_status(""); }, dialogs::kFixedSize, QSize(640, 400), window()))
        ->show();
    return;
  }
  if (app::has_data_to_replace(address_list_, item_type)) {
    // The result columns that were looked up from the data being replaced; empty when no search
    // direction is recorded.
    const std::vector<std::string> cleared =
        results_from_ ? app::results_from_replaced(address_list_, item_type, *results_from_) : std::vector<std::string>{};
    QString question = QStringLiteral("住所リストには既に ") + QString::fromUtf8(app::name(item_type)) +
                       QStringLiteral(" データが存在します。\n既存のデータを消去して貼り付けますか？");
    if (!cleared.empty()) {
      question += QStringLiteral("\n（そのデータから検索した ") + QString::fromStdString(column_names(cleared)) +
                  QStringLiteral(" も消去します。）");
    }
    (new dialogs::YesNoBox(
         question,
         [this, pasted, item_type, cleared] {
           // All of this runs only on yes, so answering no leaves the list and both result flags
           // untouched.
           AddressList base = address_list_;
           for (const std::string& column : cleared) base = base.without_column(column);
           // The record of which search filled the results goes only when its result columns went
           // with the data.
           if (!cleared.empty()) results_from_.reset();
           results_untaken_ = false;
           start_paste(app::get_prepared_data(base, item_type), pasted, item_type);
         },
         [this] { display_status(""); }, dialogs::kFixedSize, QSize(640, 300), window()))
        ->show();
    return;
  }
  start_paste(address_list_, pasted, item_type);
}

void MainScreen::start_paste(const AddressList& base, std::shared_ptr<const PastedTable> pasted,
                             app::ItemType item_type) {
  display_status("住所リストにデータを貼り付けています...");
  // Read here on the UI thread, so the worker gets a plain value and never touches the panel.
  const bool insert_hyphen = search_panel_->insert_hyphen();
  // The list and the shared table are captured by value and outlive this call; start_list_task
  // keeps the controls disabled until the task ends.
  start_list_task([this, base, pasted, item_type, insert_hyphen] { paste_task(base, *pasted, item_type, insert_hyphen); });
}

void MainScreen::paste_task(const AddressList& base, const PastedTable& pasted, app::ItemType item_type,
                            bool insert_hyphen) {
  auto list = app::paste_columns(base, pasted, item_type, insert_hyphen, logger_, status_callback());
  // The new list replaces the screen's list on the UI thread, and only then is a stopped search's
  // working file deleted.
  on_ui([this, list = std::move(list)] {
    set_address_list(list);
    delete_working_file();
  });
}

}  // namespace tavoru::ui

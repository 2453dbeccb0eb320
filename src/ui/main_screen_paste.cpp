// MainScreen: pasting the clipboard into the address list. The clipboard is
// read and checked on the UI thread; the new list is built on a worker.

#include "app/paste.h"
#include "my_dialogs/message_box.h"
#include "my_dialogs/yes_no_box.h"
#include "ui/main_screen.h"
#include "ui/qt_clipboard.h"
#include "ui/search_panel.h"

namespace tavoru::ui {

using app::AddressList;
using app::PastedTable;

void MainScreen::paste_to_address_list(app::ItemType item_type) {
  auto read = app::read_pasted_table(*clipboard_, logger_);
  if (!read) {
    display_status("データを貼り付けられませんでした。");
    return;
  }
  // Shared by the question and the task rather than copied: it may hold many rows.
  const auto pasted = std::make_shared<const PastedTable>(std::move(*read));
  if (pasted->row_count() == 0) {
    display_status("貼り付けるデータがありません。");
    return;
  }
  if (!app::is_same_number_of_rows(address_list_, *pasted)) {
    (new dialogs::MessageBox(
         QStringLiteral("住所リストの既存データの件数と、\n貼り付けようとしているデータの件数が違います。"),
         QStringLiteral("warning"), [this] { display_status(""); }, dialogs::kFixedSize, QSize(640, 300), window()))
        ->show();
    return;
  }
  if (app::has_data_to_replace(address_list_, item_type)) {
    const QString question = QStringLiteral("住所リストには既に ") + QString::fromUtf8(app::name(item_type)) +
                             QStringLiteral(" データが存在します。\n既存のデータを消去して貼り付けますか？");
    (new dialogs::YesNoBox(
         question,
         [this, pasted, item_type] {
           start_paste(app::get_prepared_data(address_list_, item_type), pasted, item_type);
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
  const bool insert_hyphen = search_panel_->insert_hyphen();
  start_list_task([this, base, pasted, item_type, insert_hyphen] { paste_task(base, *pasted, item_type, insert_hyphen); });
}

void MainScreen::paste_task(const AddressList& base, const PastedTable& pasted, app::ItemType item_type,
                            bool insert_hyphen) {
  auto list = app::paste_columns(base, pasted, item_type, insert_hyphen, logger_, status_callback());
  on_ui([this, list = std::move(list)] {
    set_address_list(list);
    delete_working_file();
  });
}

}  // namespace tavoru::ui

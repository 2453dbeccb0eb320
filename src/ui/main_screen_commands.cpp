// MainScreen: the screen switch, and the commands that take results out of the
// address list or reshape it: copy, clear, export and the hyphen setting.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <thread>

#include "app/list/clear.h"
#include "app/list/copy.h"
#include "app/list/hyphen.h"
#include "app/files/working_file.h"
#include "my_dialogs/file_selection_dialog.h"
#include "my_dialogs/yes_no_box.h"
#include "ui/main_screen.h"
#include "ui/my_action_bar.h"
#include "ui/qt_clipboard.h"
#include "ui/screen_manager.h"
#include "ui/screen_names.h"
#include "ui/search_panel.h"

namespace tavoru::ui {

// The icon toggles between the screens; back on the main screen the menus and
// widgets get what the list and a running search allow.
void MainScreen::switch_screen() {
  if (screen_manager_.current() == kMainScreenName) {
    screen_manager_.set_current(kVersionScreenName, ScreenManager::Direction::Left);
  } else {
    screen_manager_.set_current(kMainScreenName, ScreenManager::Direction::Right);
  }
  apply_controls();
}

void MainScreen::copy_data_to_clipboard(app::ItemType item_type) {
  std::thread copy = app::copy_data_to_clipboard(address_list_, item_type, clipboard_, logger_, status_callback());
  // The copy task is joined by a task of this screen, so the window waits for it when closing.
  if (copy.joinable()) {
    results_untaken_ = false;
    start_task([copy = std::make_shared<std::thread>(std::move(copy))] { copy->join(); });
  }
}

void MainScreen::clear_address_list_data(app::ItemType item_type) {
  if (item_type != app::ItemType::kAll) {
    clear_now(item_type);
    return;
  }
  ask_before_discarding("住所リストのすべてのデータを削除", [this] { clear_now(app::ItemType::kAll); });
}

void MainScreen::clear_now(app::ItemType item_type) {
  const app::AddressList cleared = app::clear_list_data(address_list_, item_type, logger_, status_callback());
  if (cleared.is_empty()) {
    results_from_.reset();
    results_untaken_ = false;
  }
  set_address_list(cleared);
  delete_working_file();
}

void MainScreen::ask_before_discarding(const std::string& action, std::function<void()> discard) {
  if (!results_untaken_) {
    discard();
    return;
  }
  const QString question = QStringLiteral("検索結果は、まだコピーもファイル出力もされていません。\n") +
                           QString::fromStdString(action) + QStringLiteral("してもよろしいですか？");
  (new dialogs::YesNoBox(
       question,
       [this, discard = std::move(discard)] {
         results_untaken_ = false;
         discard();
       },
       [this] { display_status(""); }, dialogs::kFixedSize, QSize(640, 300), window()))
      ->show();
}

void MainScreen::export_address_list_to_file(app::FileType file_type) {
  // The next export starts where the last one went; the first in the home folder.
  QString start_folder = last_export_folder_;
  if (start_folder.isEmpty()) {
    start_folder = QDir::current().absolutePath().startsWith(QLatin1Char('/')) ? QDir::homePath() : QStringLiteral(".");
  }
  (new dialogs::SaveFileDialog(
       [this, file_type](const QStringList& paths) {
         last_export_folder_ = QFileInfo(paths.front()).absolutePath();
         write_export(QFile::encodeName(paths.front()).toStdString(), file_type);
       },
       [this] { display_status("CSV ファイルは出力しませんでした。"); }, QStringLiteral("CSV ファイルを出力"),
       QStringLiteral("出力"), true, dialogs::kFileDialogSizeHint, dialogs::kFileDialogSize, start_folder,
       QStringLiteral("export.csv"), QStringLiteral("csv"),
       {{QStringLiteral("CSV ファイル"), {QStringLiteral("*.csv")}},
        {QStringLiteral("すべてのファイル"), {QStringLiteral("*")}}},
       window()))
      ->show();
}

void MainScreen::write_export(const std::string& path, app::FileType file_type) {
  display_status("CSV ファイルを出力しています...");
  const bool written = app::export_csv_file(address_list_, std::filesystem::path(path), file_type, logger_);
  if (written) results_untaken_ = false;
  // Where the file went, and how much of the list, so that it can be found and checked.
  const std::string where = written ? "\n" + path + " （" + tavoru::engine::with_thousands(address_list_.row_count()) + " 件）"
                                    : "\n" + path;
  display_status((written ? "CSV ファイルを出力しました。" : "CSV ファイルを出力できませんでした。") + where);
}

// Without postal codes only the setting changes; it governs later pastes and searches.
void MainScreen::on_check_hyphen_click() {
  const bool insert = search_panel_->insert_hyphen();
  if (!app::has_zipcodes(address_list_)) return;
  display_status(insert ? "すべての 郵便番号 にハイフンを入れています..."
                        : "すべての 郵便番号 からハイフンを削除しています...");
  start_list_task([this, list = address_list_, insert] { hyphen_task(list, insert); });
}

void MainScreen::hyphen_task(const app::AddressList& list, bool insert) {
  auto changed = app::insert_or_remove_hyphen(list, insert, logger_);
  on_ui([this, changed = std::move(changed), insert] {
    address_list_ = changed;
    // The view keeps its place; only the codes' form changed.
    show_from_position(top_position_);
    display_status(insert ? "すべての 郵便番号 にハイフンを入れました。"
                          : "すべての 郵便番号 からハイフンを削除しました。");
  });
}

}  // namespace tavoru::ui

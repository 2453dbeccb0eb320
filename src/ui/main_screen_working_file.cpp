// MainScreen: the temporary working file, which carries the list of a stopped
// (or cut short) search over to the next start.
#include <filesystem>

#include "app/app_folders.h"
#include "app/files/working_file.h"
#include "ui/main_screen.h"

namespace tavoru::ui {

namespace {

// "_temporary_.csv" between double quotes.
std::string quoted_file_name() {
  std::string quoted(1, '"');
  quoted += std::filesystem::path(app::working_file_path()).filename().string();
  quoted += '"';
  return quoted;
}

}  // namespace

void MainScreen::save_working_file(const app::AddressList& list) {
  display_status("住所リストのデータを一時保存しています...");
  // A failed write is logged by the writer; the list stays on the screen either way.
  app::save_working_file(list, logger_);
  display_status("");
}

void MainScreen::read_working_file() {
  if (!app::working_file_exists()) {
    display_status("");
    return;
  }
  display_status("一時保存ファイルを読み込んでいます...");
  auto loaded = app::load_working_file(logger_);
  if (!loaded) {
    // The file stays; the next paste, clear or finished search deletes it.
    display_status("");
    return;
  }
  set_address_list(std::move(*loaded));
  display_status("前回、検索が中断された住所リストを読み込みました。");
}

void MainScreen::delete_working_file() {
  if (!app::working_file_exists()) return;
  std::string error;
  if (app::delete_working_file(&error)) {
    tavoru::engine::log_info(logger_, "一時保存ファイル " + quoted_file_name() + " を削除しました。");
  } else {
    tavoru::engine::log_error(logger_, "一時保存ファイル " + quoted_file_name() + " が削除できません。");
    tavoru::engine::log_error(logger_, error);
  }
}

}  // namespace tavoru::ui

// MainScreen: the temporary working file, which carries the list of a stopped
// (or cut short) search over to the next start.
#include <filesystem>

#include "app/constants.h"
#include "app/working_file.h"
#include "ui/main_screen.h"

namespace ui {

namespace {

// "_temporary_.csv" between double quotes.
std::string quoted_file_name() {
  std::string quoted(1, '"');
  quoted += std::filesystem::path(app::TEMP_FILE_PATH).filename().string();
  quoted += '"';
  return quoted;
}

}  // namespace

void MainScreen::_save_temp_file(const for_addr_list::AddressList& list) {
  _display_status("住所リストのデータを一時保存しています...");
  // A failed write is logged by the writer; the list stays on the screen either way.
  file_io::save_temp_file(list, logger_);
  _display_status("");
}

void MainScreen::_read_temp_file() {
  if (!file_io::temp_file_exists()) {
    _display_status("");
    return;
  }
  _display_status("一時保存ファイルを読み込んでいます...");
  auto loaded = file_io::load_temp_file(logger_);
  if (!loaded) {
    // The file stays; the next paste, clear or finished search deletes it.
    _display_status("");
    return;
  }
  set_address_list(std::move(*loaded));
  _display_status("前回、検索が中断された住所リストを読み込みました。");
}

void MainScreen::_delete_temp_file() {
  if (!file_io::temp_file_exists()) return;
  std::string error;
  if (file_io::delete_temp_file(&error)) {
    tavoru::engine::log_info(logger_, "一時保存ファイル " + quoted_file_name() + " を削除しました。");
  } else {
    tavoru::engine::log_error(logger_, "一時保存ファイル " + quoted_file_name() + " が削除できません。");
    tavoru::engine::log_error(logger_, error);
  }
}

}  // namespace ui

// MainScreen: the commands behind the menus, the search button, the selector
// and the hyphen box.
#include <QCheckBox>
#include <QPushButton>

#include "ui/main_screen.h"
#include "ui/my_action_bar.h"
#include "ui/screen_manager.h"
#include "ui/screen_names.h"

namespace ui {

namespace {

// Shown by the commands whose work is still to come.
constexpr const char* kNotYetAvailable = "この機能は準備中です。";

}  // namespace

// The icon toggles between the screens; back on the main screen the menus and
// widgets get what the list and a running search allow.
void MainScreen::switch_screen() {
  if (screen_manager_.current() == kMainScreenName) {
    screen_manager_.set_current(kVersionScreenName, ScreenManager::Direction::Left);
    set_menus_enabled(false, false);
  } else {
    screen_manager_.set_current(kMainScreenName, ScreenManager::Direction::Right);
    _toggle_menus_state();
    _toggle_widgets_state();
  }
}

void MainScreen::paste_to_address_list(app::ItemType) { _display_status(kNotYetAvailable); }

void MainScreen::copy_data_to_clipboard(app::ItemType) { _display_status(kNotYetAvailable); }

void MainScreen::clear_address_list_data(app::ItemType) { _display_status(kNotYetAvailable); }

void MainScreen::export_address_list_to_file(app::FileType) { _display_status(kNotYetAvailable); }

void MainScreen::on_spinner_type_text_changes(const QString& text) {
  shared_vars_.current_search_type = app::get_search_type(text.toStdString());
}

void MainScreen::on_check_hyphen_click() {
  shared_vars_.is_insert_hyphen = check_hyphen->isChecked();
  if (for_addr_list::is_zipcode_exists(address_list_)) _display_status(kNotYetAvailable);
}

void MainScreen::on_button_searching_click() {
  if (shared_vars_.is_subthread_running.load()) {
    // The search stops after the row it is looking up.
    shared_vars_.is_abort = true;
    _display_status("中断処理中です。しばらくお待ちください...");
    tavoru::log_info(logger_, "「中断」ボタンがクリックされました...");
    _disable_start_button(true);
    return;
  }
  _display_status(kNotYetAvailable);
}

// The working file of an interrupted search is read here; until then the screen starts empty.
void MainScreen::_read_temp_file() { _display_status(""); }

}  // namespace ui

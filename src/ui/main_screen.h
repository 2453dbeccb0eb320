#pragma once
// The screen on which the user works: search settings, the search button, the
// address list (eight rows at a time, with a caption and the row count) and
// the status area. The screen owns the address list; commands replace it as a
// whole. Split by job:
//   main_screen_layout.cpp    widgets and their places
//   main_screen_state.cpp     what workers may change (status, rows, count,
//                             enabled states), the enable rules, tasks
//   main_screen_list.cpp      the rows shown: top, tail, wheel
//   main_screen_commands.cpp  menu and widget commands
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/address_list.h"
#include "app/enums.h"
#include "app/shared_vars.h"
#include "tavoru_engine/logging.h"
#include "ui/task_threads.h"
#include "ui/ui_dispatcher.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace ui {

class AddressListView;
class MyActionBar;
class ScreenManager;

class MainScreen : public QWidget {
  Q_OBJECT
 public:
  MainScreen(ScreenManager& screen_manager, MyActionBar& actionbar, app::SharedVars& shared_vars,
             tavoru::Logger logger, QWidget* parent = nullptr);
  // Stops the screen updates of workers and waits for them (see stop_tasks).
  ~MainScreen() override;

  const for_addr_list::AddressList& address_list() const { return address_list_; }
  // UI thread: makes list the address list, shows it from row 1 with its row
  // count, and applies the menu and widget rules.
  void set_address_list(for_addr_list::AddressList list);

  // Commands of the action bar and the widgets (UI thread).
  void switch_screen();
  void paste_to_address_list(app::ItemType item_type);
  void copy_data_to_clipboard(app::ItemType item_type);
  void clear_address_list_data(app::ItemType item_type);
  void export_address_list_to_file(app::FileType file_type);
  void on_spinner_type_text_changes(const QString& text);
  void on_check_hyphen_click();
  void on_button_searching_click();

  // The rows shown (UI thread).
  void on_button_show_top_click();
  void on_button_show_tail_click();
  // Wheel steps over the list view, positive towards the top of the list.
  void on_touch_down(int wheel_steps);
  // Shows the rows from the first whose `row` is at least start_row, and remembers it as row_index.
  void show_rows_from(std::int64_t start_row);

  // Changes that any thread may ask for; they run on the UI thread in the order asked.
  void _display_status(const std::string& text);
  void _update_address_list(const std::vector<for_addr_list::DisplayRow>& rows);
  void _display_total(std::uint64_t count);
  void _disable_start_button(bool disabled);
  void _toggle_menus_state();
  void _toggle_widgets_state();
  void _toggle_main_widgets_state(bool disabled);
  // _display_status as the status callback of the list operations and the engine.
  tavoru::StatusCallback status_callback();
  // The plain text last shown in the status area.
  const QString& status_text() const { return status_text_; }

  // Runs task on a worker thread of this screen.
  void start_task(std::function<void()> task);
  // Window closing: drops the screen updates still to come from workers, then
  // waits for every worker to finish.
  void stop_tasks();
  std::size_t running_tasks() const { return tasks_.running(); }

  // The widgets, by name.
  QLabel* label_type = nullptr;
  QComboBox* spinner_type = nullptr;
  QCheckBox* check_hyphen = nullptr;
  QLabel* label_hyphen = nullptr;
  QPushButton* button_searching = nullptr;
  QLabel* label_total = nullptr;
  QPushButton* button_show_top = nullptr;
  QPushButton* button_show_tail = nullptr;
  AddressListView* rv = nullptr;
  QLabel* label_status = nullptr;

 protected:
  // Runs change on the UI thread (at once when already there).
  void on_ui(std::function<void()> change) { ui_.run(std::move(change)); }

 private:
  void build_layout();
  void connect_widgets();
  void _read_temp_file();
  void set_menus_enabled(bool paste, bool others);

  ScreenManager& screen_manager_;
  MyActionBar& actionbar_;
  app::SharedVars& shared_vars_;
  tavoru::Logger logger_;
  for_addr_list::AddressList address_list_;
  QString status_text_;
  UiDispatcher ui_;
  TaskThreads tasks_;
};

}  // namespace ui

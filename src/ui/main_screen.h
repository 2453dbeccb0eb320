#pragma once
// The screen on which the user works: search settings, the search button, the
// address list (eight rows at a time, with a caption and the row count) and
// the status area. The screen owns the address list; commands replace it as a
// whole. Split by job:
//   main_screen_layout.cpp    widgets and their places
//   main_screen_state.cpp     what workers may change (status, rows, count,
//                             enabled states), the enable rules, tasks
//   main_screen_list.cpp      the rows shown: top, tail, wheel
//   main_screen_commands.cpp  the screen switch, copy, clear, export, hyphen
//   main_screen_paste.cpp     paste and its questions
//   main_screen_search.cpp    search: questions, the search task, its end
//   main_screen_working_file.cpp  the working file of an interrupted search
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/address_list.h"
#include "app/clipboard_text.h"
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
class QtClipboard;
class ScreenManager;

// The question asked before a search of a list with office names.
extern const char* const kOfficeNameQuestion;

class MainScreen : public QWidget {
  Q_OBJECT
 public:
  MainScreen(ScreenManager& screen_manager, MyActionBar& actionbar, app::SharedVars& shared_vars,
             tavoru::engine::Logger logger, QWidget* parent = nullptr);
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

  // The search (UI thread): sets the flags, locks the screen and starts the search task.
  void _start_searching(app::SearchType search_type, bool complation_mode);

  // The working file of an interrupted search. Save and delete run on any thread.
  void _save_temp_file(const for_addr_list::AddressList& list);
  void _delete_temp_file();

  // Changes that any thread may ask for; they run on the UI thread in the order asked.
  void _display_status(const std::string& text);
  void _update_address_list(const std::vector<for_addr_list::DisplayRow>& rows);
  void _display_total(std::uint64_t count);
  void _disable_start_button(bool disabled);
  void _toggle_menus_state();
  void _toggle_widgets_state();
  void _toggle_main_widgets_state(bool disabled);
  // _display_status as the status callback of the list operations and the engine.
  tavoru::engine::StatusCallback status_callback();
  // The plain text last shown in the status area.
  const QString& status_text() const { return status_text_; }

  // Runs task on a worker thread of this screen.
  void start_task(std::function<void()> task);
  // Window closing: drops the screen updates still to come from workers,
  // releases a copy task waiting for the clipboard, then waits for every worker to finish.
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
  // The search itself, run by the search task: the batch search driver over
  // list. A step of its own so that a test can put a failing search in its place.
  virtual for_addr_list::AddressList run_search(app::SearchType search_type, bool complation_mode,
                                                const for_addr_list::AddressList& list);

 private:
  void build_layout();
  void connect_widgets();
  void _read_temp_file();
  void set_menus_enabled(bool paste, bool others);

  // Worker tasks; each hands its result list to the UI thread.
  void _async_paste_to_address_list(const for_addr_list::AddressList& base, const for_addr_list::PastedTable& pasted,
                                    app::ItemType item_type, bool insert_hyphen);
  void _async_search(app::SearchType search_type, bool complation_mode, const for_addr_list::AddressList& list);
  void _async_modify_zipcode_hyphen(const for_addr_list::AddressList& list, bool insert);
  void start_paste(const for_addr_list::AddressList& base, std::shared_ptr<const for_addr_list::PastedTable> pasted,
                   app::ItemType item_type);
  void ask_complation_mode(const for_addr_list::AddressList& list, app::SearchType search_type);
  // UI thread, at the end of a search task: result absent after a failure.
  void end_search(std::optional<for_addr_list::AddressList> result, bool aborted);
  void write_export(const std::string& path, app::FileType file_type);

  ScreenManager& screen_manager_;
  MyActionBar& actionbar_;
  app::SharedVars& shared_vars_;
  tavoru::engine::Logger logger_;
  for_addr_list::AddressList address_list_;
  QString status_text_;
  UiDispatcher ui_;
  std::shared_ptr<QtClipboard> clipboard_;
  TaskThreads tasks_;
};

}  // namespace ui

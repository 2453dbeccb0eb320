#pragma once
// The screen on which the user works: the search panel (settings and the
// search button), the list panel (the address list eight rows at a time, with
// a caption and the row count) and the status area; the screen wires them to
// the core. It owns the address list; commands replace it as a whole. Split by job:
//   main_screen_layout.cpp    the three panels, their places and signals
//   main_screen_state.cpp     what workers may change (status, rows, count,
//                             enabled states), the enable rules, tasks
//   main_screen_list.cpp      the rows shown: top, tail, wheel
//   main_screen_commands.cpp  the screen switch, copy, clear, export, hyphen
//   main_screen_paste.cpp     paste and its questions
//   main_screen_search.cpp    search: questions, the search task, its end
//   main_screen_working_file.cpp  the working file of an interrupted search
#include <QString>
#include <QWidget>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "app/address_list.h"
#include "app/clipboard_text.h"
#include "app/enums.h"
#include "app/search_options.h"
#include "tavoru_engine/logging.h"
#include "ui/task_threads.h"
#include "ui/ui_dispatcher.h"

namespace tavoru::ui {

class ListPanel;
class MyActionBar;
class QtClipboard;
class ScreenManager;
class SearchPanel;
class StatusArea;

// The question asked before a search of a list with office names.
extern const char* const kOfficeNameQuestion;

class MainScreen : public QWidget {
  Q_OBJECT
 public:
  MainScreen(ScreenManager& screen_manager, MyActionBar& actionbar, tavoru::engine::Logger logger, QWidget* parent = nullptr);
  // Stops the screen updates of workers and waits for them (see stop_tasks).
  ~MainScreen() override;

  const app::AddressList& address_list() const { return address_list_; }
  // UI thread: makes list the address list, shows it from row 1 with its row
  // count, and applies the menu and widget rules.
  void set_address_list(app::AddressList list);

  // Commands of the action bar and the widgets (UI thread).
  void switch_screen();
  void paste_to_address_list(app::ItemType item_type);
  void copy_data_to_clipboard(app::ItemType item_type);
  void clear_address_list_data(app::ItemType item_type);
  void export_address_list_to_file(app::FileType file_type);
  void on_check_hyphen_click();
  void on_button_searching_click();

  // The rows shown (UI thread).
  void on_button_show_top_click();
  void on_button_show_tail_click();
  // Wheel steps over the list view, positive towards the top of the list.
  void on_wheel_steps(int wheel_steps);
  // Shows the rows from the first whose `row` is at least start_row, and remembers it as the top row.
  void show_rows_from(std::int64_t start_row);
  // The `row` of the top row shown, where the wheel moves on from.
  std::int64_t top_row() const { return top_row_.load(); }

  // The search settings as the widgets show them.
  app::SearchOptions search_options(bool completion) const;
  // The search (UI thread): locks the screen and starts the search task.
  void start_search(const app::SearchOptions& options);
  // Whether a search runs; while it does, the menus and widgets are locked and
  // the search button reads "中断" (UI thread).
  bool searching() const { return searching_; }
  void set_searching(bool searching);
  // Asks the running search to stop after its current row.
  void stop_search() { stop_.request_stop(); }
  // What the running (or last) search is told to stop by.
  std::stop_token search_stop_token() const { return stop_.get_token(); }

  // The working file of an interrupted search. Save and delete run on any thread.
  void save_working_file(const app::AddressList& list);
  void delete_working_file();

  // Changes that any thread may ask for; they run on the UI thread in the order asked.
  void display_status(const std::string& text);
  void display_rows(const std::vector<app::DisplayRow>& rows);
  void display_total(std::uint64_t count);
  void disable_search_button(bool disabled);
  void toggle_menus_state();
  void toggle_widgets_state();
  void toggle_main_widgets_state(bool disabled);
  // display_status as the status callback of the list operations and the engine.
  tavoru::engine::StatusCallback status_callback();
  // The plain text last shown in the status area.
  const QString& status_text() const;

  // Runs task on a worker thread of this screen.
  void start_task(std::function<void()> task);
  // start_task for a task that hands back a new list (paste, hyphen): the
  // search waits for it, since a search started meanwhile would overwrite that list.
  void start_list_task(std::function<void()> task);
  // Window closing: drops the screen updates still to come from workers,
  // releases a copy task waiting for the clipboard, then waits for every worker to finish.
  void stop_tasks();
  std::size_t running_tasks() const { return tasks_.running(); }

 protected:
  // Runs change on the UI thread (at once when already there).
  void on_ui(std::function<void()> change) { ui_.run(std::move(change)); }
  // The search itself, run by the search task: the batch search driver over
  // list. A step of its own so that a test can put a failing search in its place.
  virtual app::AddressList run_search(const app::SearchOptions& options, const app::AddressList& list,
                                      std::stop_token stop);

 private:
  class Progress;
  void build_layout();
  void connect_widgets();
  void read_working_file();
  void set_menus_enabled(bool paste, bool others);

  // Worker tasks; each hands its result list to the UI thread.
  void paste_task(const app::AddressList& base, const app::PastedTable& pasted, app::ItemType item_type,
                  bool insert_hyphen);
  void search_task(const app::SearchOptions& options, const app::AddressList& list, std::stop_token stop);
  void hyphen_task(const app::AddressList& list, bool insert);
  void start_paste(const app::AddressList& base, std::shared_ptr<const app::PastedTable> pasted,
                   app::ItemType item_type);
  void ask_completion_mode(const app::AddressList& list, app::SearchType search_type);
  // UI thread, at the end of a search task: result absent after a failure.
  void end_search(std::optional<app::AddressList> result, bool aborted);
  void write_export(const std::string& path, app::FileType file_type);

  ScreenManager& screen_manager_;
  MyActionBar& actionbar_;
  tavoru::engine::Logger logger_;
  app::AddressList address_list_;
  SearchPanel* search_panel_ = nullptr;
  ListPanel* list_panel_ = nullptr;
  StatusArea* status_area_ = nullptr;
  bool searching_ = false;
  bool list_task_running_ = false;
  std::stop_source stop_;
  // Written by the search's progress on its thread, read by the wheel.
  std::atomic<std::int64_t> top_row_{0};
  UiDispatcher ui_;
  std::shared_ptr<QtClipboard> clipboard_;
  TaskThreads tasks_;
};

}  // namespace tavoru::ui

#pragma once
// The screen on which the user works: the search panel (settings and the
// search button), the list panel (the address list as many rows at a time as
// fit, with a caption, the row count and the filter) and the status area; the
// screen wires them to the core. It owns the address list; commands replace it
// as a whole. Split by job:
//   main_screen_layout.cpp    the three panels, their places and signals
//   main_screen_state.cpp     what workers may change (status, rows, count,
//                             enabled states), the controls, tasks
//   main_screen_list.cpp      the rows shown: top, tail, wheel, scroll bar, filter
//   main_screen_edit.cpp      corrections by hand and the choice among candidates
//   main_screen_commands.cpp  the screen switch, copy, clear, export, hyphen
//   main_screen_paste.cpp     paste and its questions
//   main_screen_search.cpp    search: questions, the search task, its end
//   main_screen_working_file.cpp  the working file of an interrupted search
#include <QString>
#include <QWidget>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "app/list/address_list.h"
#include "app/list/clipboard_text.h"
#include "app/search/dataset_lookups.h"
#include "app/enums.h"
#include "app/screen_controls.h"
#include "app/search/search_options.h"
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
  // Ctrl+V: pastes into the columns the clipboard evidently holds, else opens
  // the paste menu for the user to say.
  void paste_by_keys();
  void copy_data_to_clipboard(app::ItemType item_type);
  void clear_address_list_data(app::ItemType item_type);
  void export_address_list_to_file(app::FileType file_type);
  void on_check_hyphen_click();
  // The search button as it read when pressed: "検索開始" checks the list,
  // asks the questions and starts the search; "中断" asks the search to stop.
  void on_search_start_click();
  void on_search_stop_click();
  // Enter: starts a search as the button would, when it reads "検索開始" and may be clicked.
  void start_by_keys();

  // The rows shown (UI thread).
  void on_button_show_top_click();
  // The last page, full, ending with the last row on view.
  void on_button_show_tail_click();
  // Wheel steps over the list view, positive towards the top of the list.
  void on_wheel_steps(int wheel_steps);
  // Shows the rows from the first whose `row` is at least start_row, and remembers it as the top row.
  void show_rows_from(std::int64_t start_row);
  // Shows a page from first, a position among the rows on view (the last page full).
  void show_from_position(std::size_t first);
  // A double-click on a cell of the list view: a "***" postal code offers its
  // candidates, any other cell (but the row number) a box to correct it.
  void on_cell_double_click(int line, int column);
  // The cell of the row at position set by hand (or a chosen candidate).
  void correct_cell(std::size_t position, std::string_view column, const std::string& text);
  // What the last search said of a row's "---" or "***", by the row's position; none when it said nothing.
  const app::RowExplanation* explanation(std::size_t position) const;
  // The `row` of the top row shown, where the wheel moves on from.
  std::int64_t top_row() const { return top_row_.load(); }

  // The search settings as the widgets show them, read once when the search
  // button is clicked; the questions only add the completion mode to them.
  app::SearchOptions search_options() const;
  // The search (UI thread): locks the screen and starts the search task.
  void start_search(const app::SearchOptions& options);
  // Whether a search runs; while it does, the menus and widgets are locked and
  // the search button reads "中断" (UI thread).
  bool searching() const { return search_state_ != app::SearchState::kIdle; }
  void set_searching(bool searching);
  // What the search task hands to the screen besides its list, before its end (UI thread).
  struct SearchReport {
    std::vector<std::pair<std::size_t, app::RowExplanation>> explanations;
    std::vector<app::DatasetUsed> datasets_used;
    bool dataset_unavailable = false;
  };
  // Any thread: the search's state, after which the controls are set again.
  void set_search_state(app::SearchState state);

  // Whether the list holds the results of a finished search that were neither
  // copied nor exported: clearing the list or closing the window asks first.
  bool results_untaken() const { return results_untaken_; }
  // Runs discard at once, or after the user agreed to lose untaken results;
  // action says what discards them ("住所リストのすべてのデータを削除" …).
  void ask_before_discarding(const std::string& action, std::function<void()> discard);
  // Asks the running search to stop after its current row.
  void stop_search() { stop_.request_stop(); }
  // What the running (or last) search is told to stop by.
  std::stop_token search_stop_token() const { return stop_.get_token(); }

  // The working file of an interrupted search. Save and delete run on any thread.
  void save_working_file(const app::AddressList& list);
  void delete_working_file();

  // Changes that any thread may ask for; they run on the UI thread in the order asked.
  void display_status(const std::string& text);
  // notes: beside each row, what its "---" or "***" rests on (none during a search).
  void display_rows(const std::vector<app::DisplayRow>& rows, std::vector<std::string> notes = {});
  void display_total(std::uint64_t count);
  // Enables the menus and widgets as app::screen_controls says for the list and the search.
  void apply_controls();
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
  void resizeEvent(QResizeEvent* event) override;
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
  app::ScreenControls controls() const;
  // The rows on view again after the list or the filter changed, from the same place.
  void refresh_rows_on_view();
  std::size_t rows_on_view() const;
  // The position in the list of the row on line of the view; none past the rows shown.
  std::optional<std::size_t> position_on_line(int line) const;
  void offer_candidates(std::size_t position, const app::RowExplanation& explanation);
  void ask_correction(std::size_t position, std::string_view column);

  // Worker tasks; each hands its result list to the UI thread.
  void paste_task(const app::AddressList& base, const app::PastedTable& pasted, app::ItemType item_type,
                  bool insert_hyphen);
  void search_task(const app::SearchOptions& options, const app::AddressList& list, std::stop_token stop);
  void hyphen_task(const app::AddressList& list, bool insert);
  // The clipboard's table; null, once the status says why, when it cannot be read or is empty.
  std::shared_ptr<const app::PastedTable> read_clipboard_table();
  void paste_table(std::shared_ptr<const app::PastedTable> pasted, app::ItemType item_type);
  void start_paste(const app::AddressList& base, std::shared_ptr<const app::PastedTable> pasted,
                   app::ItemType item_type);
  void ask_completion_mode(app::SearchOptions options);
  // UI thread, at the end of a search task: result absent after a failure.
  void end_search(std::optional<app::AddressList> result, bool aborted, app::SearchType direction);
  void clear_now(app::ItemType item_type);
  void write_export(const std::string& path, app::FileType file_type);

  ScreenManager& screen_manager_;
  MyActionBar& actionbar_;
  tavoru::engine::Logger logger_;
  app::AddressList address_list_;
  SearchPanel* search_panel_ = nullptr;
  ListPanel* list_panel_ = nullptr;
  StatusArea* status_area_ = nullptr;
  app::SearchState search_state_ = app::SearchState::kIdle;
  bool list_task_running_ = false;
  // The direction of the search whose results the list holds, until a paste
  // or clear takes them away (a list read from the working file has none).
  std::optional<app::SearchType> results_from_;
  bool results_untaken_ = false;
  QString last_export_folder_;
  // The search's completion status, and how far it got, as its progress last said.
  std::string completion_text_;
  SearchReport report_;
  std::atomic<std::size_t> rows_done_{0};
  std::atomic<std::size_t> rows_total_{0};
  std::stop_source stop_;
  // Written by the search's progress on its thread, read by the wheel.
  std::atomic<std::int64_t> top_row_{0};
  // The rows the view has room for; read by the search's progress on its thread.
  std::atomic<int> page_rows_{8};
  std::size_t top_position_ = 0;
  // With 「未解決のみ表示」, the positions of the rows on view.
  std::optional<std::vector<std::size_t>> on_view_;
  // The last search's explanations of its "---" and "***", by row position.
  std::map<std::size_t, app::RowExplanation> explanations_;
  UiDispatcher ui_;
  std::shared_ptr<QtClipboard> clipboard_;
  TaskThreads tasks_;
};

}  // namespace tavoru::ui

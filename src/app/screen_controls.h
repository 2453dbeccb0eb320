#pragma once
// Which controls of the main screen the user may use, decided from the list
// and the state of the search alone, so that every screen change applies the
// same rules and one table of cases can show them.
#include <cstddef>

namespace tavoru::app {

// Where a search is: none, getting its datasets (the stop cannot be taken then),
// looking rows up, or stopping after its current row.
enum class SearchState { kIdle, kAcquiring, kWalking, kStopping };

struct ScreenState {
  std::size_t rows = 0;             // rows of the address list
  SearchState search = SearchState::kIdle;
  bool list_task_running = false;   // a paste or hyphen change still building the new list
  bool main_screen_shown = true;    // false while the version screen is shown
};

struct ScreenControls {
  bool paste = false;
  bool copy = false;  // also clear and export: each takes the list's data out or away
  bool settings = false;       // search type, hyphen box, the list's buttons and filter
  bool search_button = false;  // "検索開始", or "中断" while a search runs
  bool operator==(const ScreenControls&) const = default;
};

ScreenControls screen_controls(const ScreenState& state);

}  // namespace tavoru::app

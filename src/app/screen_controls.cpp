#include "app/screen_controls.h"

namespace tavoru::app {

ScreenControls screen_controls(const ScreenState& state) {
  const bool idle = state.search == SearchState::kIdle;
  const bool has_rows = state.rows > 0;
  ScreenControls controls;
  // While a search runs nothing may change the list; an empty list can only be pasted into.
  controls.paste = state.main_screen_shown && idle;
  controls.copy = controls.paste && has_rows;
  controls.settings = idle && has_rows;
  // A search waits for the list a paste or hyphen change is building; a running
  // search's button stops it, except while the datasets are got and once asked to stop.
  controls.search_button = idle ? has_rows && !state.list_task_running : state.search == SearchState::kWalking;
  return controls;
}

}  // namespace tavoru::app

// MainScreen: which rows of the address list the list view shows. top_row_
// always holds the `row` of the first row shown, so the wheel moves on from
// what the user sees.
#include <cstdlib>

#include "ui/main_screen.h"

namespace tavoru::ui {

namespace {

constexpr std::int64_t kWheelRows = 3;
// The last view shows this many rows: the wheel stops with rows n-6..n on view.
constexpr std::int64_t kTailRows = 7;

}  // namespace

void MainScreen::show_rows_from(std::int64_t start_row) {
  top_row_ = start_row;
  display_rows(app::get_data_for_display(address_list_, start_row));
}

void MainScreen::on_button_show_top_click() { show_rows_from(1); }

void MainScreen::on_button_show_tail_click() {
  const auto& rows = address_list_.rows();
  const auto n = static_cast<std::int64_t>(rows.size());
  top_row_ = n >= kTailRows ? rows[static_cast<std::size_t>(n - kTailRows)] : 1;
  display_rows(app::get_data_for_display(address_list_, -1));
}

void MainScreen::on_wheel_steps(int wheel_steps) {
  // During a search the view follows the search's progress.
  if (searching_ || wheel_steps == 0) return;
  const auto n = static_cast<std::int64_t>(address_list_.row_count());
  const std::int64_t last_start = n > kTailRows - 1 ? n - (kTailRows - 1) : 1;
  std::int64_t i = top_row();
  for (int step = 0; step < std::abs(wheel_steps); ++step) {
    if (wheel_steps > 0) {
      i = i - kWheelRows > 0 ? i - kWheelRows : 1;
    } else {
      i = i + kWheelRows <= last_start ? i + kWheelRows : last_start;
    }
  }
  show_rows_from(i);
}

}  // namespace tavoru::ui

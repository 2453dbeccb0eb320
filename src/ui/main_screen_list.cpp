// MainScreen: which rows of the address list the list view shows. The rows on
// view are every row, or with 「未解決のみ表示」 only those holding "---" or
// "***" (after a check, those whose verdict is to be looked at); a page of
// them is shown from top_position_, and top_row_ holds the `row` of the first
// row shown, so the wheel moves on from what the user sees.
#include <cstdlib>

#include "app/search/search_summary.h"
#include "ui/list_panel.h"
#include "ui/main_screen.h"
#include "ui/search_panel.h"

namespace tavoru::ui {

namespace {

constexpr std::int64_t kWheelRows = 3;

}  // namespace

std::size_t MainScreen::rows_on_view() const {
  return on_view_ ? on_view_->size() : address_list_.row_count();
}

void MainScreen::show_from_position(std::size_t first) {
  const auto page = static_cast<std::size_t>(page_rows_.load());
  const std::size_t total = rows_on_view();
  top_position_ = app::page_start(first, total, page);
  const std::vector<std::size_t>* on_view = on_view_ ? &*on_view_ : nullptr;
  const std::vector<app::DisplayRow> rows = app::display_rows(address_list_, top_position_, page, on_view);
  std::vector<std::string> notes(rows.size());
  for (std::size_t n = 0; n < rows.size(); ++n) {
    const std::size_t position = on_view ? (*on_view)[top_position_ + n] : top_position_ + n;
    if (const app::RowExplanation* explained = explanation(position)) {
      notes[n] = app::explanation_note(*explained, search_panel_->insert_hyphen());
    }
  }
  if (!rows.empty()) top_row_ = rows.front().row.empty() ? 1 : std::stoll(rows.front().row);
  display_rows(rows, std::move(notes));
  list_panel_->show_position(top_position_, total, page);
}

void MainScreen::show_rows_from(std::int64_t start_row) {
  const std::size_t position = app::position_of_row(address_list_, start_row);
  if (!on_view_) {
    show_from_position(position);
    return;
  }
  const auto at = std::lower_bound(on_view_->begin(), on_view_->end(), position);
  show_from_position(static_cast<std::size_t>(at - on_view_->begin()));
}

void MainScreen::refresh_rows_on_view() {
  const app::ReviewBasis basis = app::review_basis(address_list_, results_from_);
  if (list_panel_->unresolved_only()) {
    on_view_ = app::positions_to_review(address_list_, basis);
  } else {
    on_view_.reset();
  }
  list_panel_->show_unresolved(app::review_summary(address_list_, basis));
  show_from_position(top_position_);
}

void MainScreen::on_button_show_top_click() { show_from_position(0); }

// The last page is a full one: it ends with the last row.
void MainScreen::on_button_show_tail_click() { show_from_position(rows_on_view()); }

void MainScreen::on_wheel_steps(int wheel_steps) {
  // During a search the view follows the search's progress.
  if (searching() || wheel_steps == 0) return;
  const auto moved = static_cast<std::int64_t>(top_position_) - kWheelRows * wheel_steps;
  show_from_position(static_cast<std::size_t>(std::max<std::int64_t>(0, moved)));
}

}  // namespace tavoru::ui

// MainScreen: the three panels and their places. The search panel (a box 0.9
// of the screen's width) and the status area (0.9 × 0.9 of its band) keep the
// heights they have in the 800 × 600 window; the list panel between them takes
// whatever height the window gives, so a larger window shows more rows.
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

#include "ui/list_panel.h"
#include "ui/main_screen.h"
#include "ui/search_panel.h"
#include "ui/status_area.h"

namespace tavoru::ui {

namespace {

// 0.25 and 0.20 of the main screen's 552 px in the 800 × 600 window.
constexpr int kSearchPanelHeight = 138;
constexpr int kStatusBandHeight = 110;

QRect centred(double w, double h, const QRect& area) {
  const int width = static_cast<int>(std::lround(area.width() * w));
  const int height = static_cast<int>(std::lround(area.height() * h));
  return {area.x() + (area.width() - width) / 2, area.y() + (area.height() - height) / 2, width, height};
}

}  // namespace

void MainScreen::build_layout() {
  search_panel_ = new SearchPanel(this);
  list_panel_ = new ListPanel(this);
  status_area_ = new StatusArea(this);
}

void MainScreen::resizeEvent(QResizeEvent*) {
  const int w = width();
  const int list_height = std::max(0, height() - kSearchPanelHeight - kStatusBandHeight);
  search_panel_->setGeometry(centred(0.9, 1.0, QRect(0, 0, w, kSearchPanelHeight)));
  list_panel_->setGeometry(0, kSearchPanelHeight, w, list_height);
  status_area_->setGeometry(centred(0.9, 0.9, QRect(0, kSearchPanelHeight + list_height, w, kStatusBandHeight)));
}

void MainScreen::connect_widgets() {
  connect(search_panel_, &SearchPanel::hyphen_clicked, this, &MainScreen::on_check_hyphen_click);
  connect(search_panel_, &SearchPanel::start_clicked, this, &MainScreen::on_search_start_click);
  connect(search_panel_, &SearchPanel::stop_clicked, this, &MainScreen::on_search_stop_click);
  connect(list_panel_, &ListPanel::show_top_clicked, this, &MainScreen::on_button_show_top_click);
  connect(list_panel_, &ListPanel::show_tail_clicked, this, &MainScreen::on_button_show_tail_click);
  connect(list_panel_, &ListPanel::wheel_steps, this, &MainScreen::on_wheel_steps);
  connect(list_panel_, &ListPanel::scrolled, this, [this](std::size_t first) {
    if (!searching()) show_from_position(first);
  });
  connect(list_panel_, &ListPanel::page_rows_changed, this, [this](int rows) {
    page_rows_ = rows;
    // During a search the next progress report fills the new page.
    if (!searching()) show_from_position(top_position_);
  });
  connect(list_panel_, &ListPanel::unresolved_only_toggled, this, [this](bool) { refresh_rows_on_view(); });
  connect(list_panel_, &ListPanel::cell_double_clicked, this, &MainScreen::on_cell_double_click);
}

}  // namespace tavoru::ui

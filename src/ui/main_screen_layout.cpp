// MainScreen: the three panels and their places, each a box 0.9 of the
// screen's width: the search panel (0.25 of the height), the list panel
// (caption and list, 0.55) and the status area (0.20).
#include "my_dialogs/fraction_layout.h"
#include "ui/list_panel.h"
#include "ui/main_screen.h"
#include "ui/search_panel.h"
#include "ui/status_area.h"

namespace tavoru::ui {

using dialogs::FractionLayout;

void MainScreen::build_layout() {
  auto* blocks = new FractionLayout(this);
  search_panel_ = new SearchPanel(this);
  blocks->add(search_panel_, FractionLayout::centred(0.9, 1.0, QRectF(0, 0, 1, 0.25)));
  list_panel_ = new ListPanel(this);
  blocks->add(list_panel_, QRectF(0, 0.25, 1, 0.55));
  status_area_ = new StatusArea(this);
  blocks->add(status_area_, FractionLayout::centred(0.9, 0.9, QRectF(0, 0.80, 1, 0.20)));
}

void MainScreen::connect_widgets() {
  connect(search_panel_, &SearchPanel::hyphen_clicked, this, &MainScreen::on_check_hyphen_click);
  connect(search_panel_, &SearchPanel::button_clicked, this, &MainScreen::on_button_searching_click);
  connect(list_panel_, &ListPanel::show_top_clicked, this, &MainScreen::on_button_show_top_click);
  connect(list_panel_, &ListPanel::show_tail_clicked, this, &MainScreen::on_button_show_tail_click);
  connect(list_panel_, &ListPanel::wheel_steps, this, &MainScreen::on_wheel_steps);
}

}  // namespace tavoru::ui

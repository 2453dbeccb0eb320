// The caption (kCaptionHeight; a box 0.9 × 0.6 of it) above the list (0.9 of
// the panel's width, the rest of its height): the header row over the list
// view, and the scroll bar at the right of both.
#include "ui/list_panel.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <cmath>

#include "my_dialogs/fraction_layout.h"
#include "tavoru_engine/logging.h"
#include "ui/address_list_view.h"
#include "ui/box_layouts.h"

namespace tavoru::ui {

namespace {

using dialogs::add_share;

// The rectangle of width share w and height share h centred in area.
QRect centred(double w, double h, const QRect& area) {
  // lround rounds rather than truncates: a share of 0.9 of an 805-pixel width gives 724.5, which
  // becomes 725.
  const int width = static_cast<int>(std::lround(area.width() * w));
  const int height = static_cast<int>(std::lround(area.height() * h));
  // The leftover is halved with integer division: an area 801 wide with a box 721 wide leaves 80,
  // so x moves by 40; an odd leftover puts the extra pixel on the right or bottom.
  return {area.x() + (area.width() - width) / 2, area.y() + (area.height() - height) / 2, width, height};
}

}  // namespace

ListPanel::ListPanel(QWidget* parent) : QWidget(parent) {
  caption_ = new QWidget(this);
  auto* caption_row = bare_box<QHBoxLayout>(caption_, 6);
  label_total_ = make_label(QStringLiteral("住所リスト （全 0 件）："), "label_total", caption_);
  add_share(caption_row, label_total_, 0.3);
  check_unresolved_ = new QCheckBox(QStringLiteral("未解決のみ表示"), caption_);
  check_unresolved_->setObjectName(QStringLiteral("check_unresolved"));
  add_share(caption_row, check_unresolved_, 0.18);
  label_unresolved_ = make_label(QString(), "label_unresolved", caption_);
  add_share(caption_row, label_unresolved_, 0.22);
  // The summary of an empty list fills the counts label and both tooltips, so they hold defined
  // text before any list is shown.
  show_unresolved(app::review_summary(app::AddressList(), app::ReviewBasis::kSearchResults));
  auto* buttons = new QWidget(caption_);
  auto* buttons_row = bare_box<QHBoxLayout>(buttons, 12);
  button_show_top_ = new QPushButton(QStringLiteral("▲先頭を表示"), buttons);
  button_show_top_->setObjectName(QStringLiteral("button_show_top"));
  button_show_tail_ = new QPushButton(QStringLiteral("▼末尾を表示"), buttons);
  button_show_tail_->setObjectName(QStringLiteral("button_show_tail"));
  add_share(buttons_row, button_show_top_, 0.5);
  add_share(buttons_row, button_show_tail_, 0.5);
  // The caption row's shares add up to 1.0 (0.3 + 0.18 + 0.22 + 0.3).
  add_share(caption_row, buttons, 0.3);

  list_ = new QWidget(this);
  auto* list_row = bare_box<QHBoxLayout>(list_);
  auto* columns = new QWidget(list_);
  auto* list_column = bare_box<QVBoxLayout>(columns);
  header_ = new HeaderRow(columns);
  header_->setObjectName(QStringLiteral("header"));
  // The header keeps a fixed height, and the view takes stretch 1, so the view gets all the height
  // the header leaves.
  header_->setFixedHeight(kHeaderHeight);
  rv_ = new AddressListView(columns);
  rv_->setObjectName(QStringLiteral("rv"));
  list_column->addWidget(header_);
  list_column->addWidget(rv_, 1);
  list_row->addWidget(columns, 1);
  // The scroll bar is a separate widget beside the header and view. Its range counts rows, as set
  // by show_position.
  scroll_ = new QScrollBar(Qt::Vertical, list_);
  scroll_->setObjectName(QStringLiteral("scroll_rows"));
  scroll_->setSingleStep(3);
  list_row->addWidget(scroll_);

  connect(button_show_top_, &QPushButton::clicked, this, &ListPanel::show_top_clicked);
  connect(button_show_tail_, &QPushButton::clicked, this, &ListPanel::show_tail_clicked);
  connect(rv_, &AddressListView::wheel_steps, this, &ListPanel::wheel_steps);
  connect(rv_, &AddressListView::page_rows_changed, this, &ListPanel::page_rows_changed);
  connect(rv_, &AddressListView::cell_double_clicked, this, &ListPanel::cell_double_clicked);
  // Header column changes go straight to the view, so the cells line up with the header cells.
  connect(header_, &HeaderRow::column_shares_changed, rv_, &AddressListView::set_column_shares);
  connect(scroll_, &QScrollBar::valueChanged, this,
          [this](int value) { emit scrolled(static_cast<std::size_t>(std::max(0, value))); });
  connect(check_unresolved_, &QCheckBox::toggled, this, &ListPanel::unresolved_only_toggled);
}

// Geometry is set by hand on each resize. At 800 × 600, the caption box is 720 × 33 at (40, 11),
// and the list is 720 × 545 at (40, 55).
void ListPanel::resizeEvent(QResizeEvent*) {
  const QRect area = rect();
  caption_->setGeometry(centred(0.9, 0.6, QRect(0, 0, area.width(), kCaptionHeight)));
  // std::max keeps the list's height at 0 when the panel is shorter than the caption.
  list_->setGeometry(centred(0.9, 1.0, QRect(0, kCaptionHeight, area.width(), std::max(0, area.height() - kCaptionHeight))));
}

void ListPanel::show_total(std::uint64_t count) {
  label_total_->setText(QStringLiteral("住所リスト （全 ") + QString::fromStdString(tavoru::engine::with_thousands(count)) +
                        QStringLiteral(" 件）"));
}

void ListPanel::show_rows(const std::vector<app::DisplayRow>& rows, const std::vector<std::string>& notes) {
  rv_->set_rows(rows, notes);
}

void ListPanel::show_position(std::size_t first, std::size_t total, std::size_t page) {
  const QSignalBlocker quiet(scroll_);  // showing the place is no move
  // The maximum is total − page, so the last value still shows a full page. For example, 100 rows
  // with a page of 8 give a range of 0..92, and 5 rows give 0..0.
  scroll_->setRange(0, static_cast<int>(total > page ? total - page : 0));
  scroll_->setPageStep(static_cast<int>(page));
  scroll_->setValue(static_cast<int>(first));
}

void ListPanel::show_unresolved(const app::ReviewSummary& summary) {
  // Short beside the filter, where a long list's counts must still fit; in full over it.
  label_unresolved_->setText(QString::fromStdString(summary.counts));
  label_unresolved_->setToolTip(QString::fromStdString(summary.counts_in_full));
  check_unresolved_->setToolTip(QString::fromStdString(summary.filter_tip));
}

void ListPanel::set_buttons_disabled(bool disabled) {
  for (QWidget* widget : std::initializer_list<QWidget*>{button_show_top_, button_show_tail_, check_unresolved_,
                                                         label_unresolved_, scroll_}) {
    // label_total_ is not in this list, so the row count stays enabled.
    widget->setDisabled(disabled);
  }
}

bool ListPanel::unresolved_only() const { return check_unresolved_->isChecked(); }

int ListPanel::page_rows() const { return rv_->page_rows(); }

}  // namespace tavoru::ui

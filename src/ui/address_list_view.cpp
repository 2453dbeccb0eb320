/*
 * Lays out and draws the list's rows and its draggable column header. Each column gets a share of
 * the width, and column_edges turns those shares into pixel edges. DataLabel paints one cell, and
 * AddressItem places five of them by those edges. HeaderRow paints the titles and changes two
 * neighbouring shares while a border is dragged. AddressListView keeps as many AddressItem
 * children as fit its height and shows at most that many rows. It answers tooltips and
 * double-clicks by mapping a point to a row and column. Wheel movement is reported only as whole
 * steps.
 */
#include "ui/address_list_view.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

#include "my_dialogs/fraction_layout.h"

namespace tavoru::ui {

namespace {

// The space on each side of a cell's text; shown_text subtracts it twice from the width before
// eliding.
constexpr int kCellMargin = 4;
const QColor kCellFrame(128, 128, 128);
// Painted by the view itself, so it shows wherever no visible row covers the view, for instance
// under hidden rows.
const QColor kEmptyBackground(64, 64, 64);
// A border is caught within this many pixels; a column keeps at least this share.
constexpr int kBorderReach = 4;
constexpr double kLeastShare = 0.05;

}  // namespace

// Built once on first use and returned by reference, so every shares_ member that starts from it
// copies the same five values, which add up to 1.0.
const std::vector<double>& default_column_shares() {
  static const std::vector<double> shares = {0.10, 0.12, 0.40, 0.27, 0.11};
  return shares;
}

// Callers read edges[i] and edges[i + 1] as the bounds of column i, so they rely on one more edge
// than there are shares.
std::vector<int> column_edges(int width, const std::vector<double>& shares) {
  return dialogs::share_edges(shares, width);
}

DataLabel::DataLabel(Qt::Alignment alignment, bool elide_right, QWidget* parent)
    : QWidget(parent), alignment_(alignment), elide_right_(elide_right) {}

void DataLabel::set_text(const QString& text) {
  // Equal text returns early, so no repaint is queued for an unchanged cell.
  if (text == text_) return;
  text_ = text;
  update();
}

QString DataLabel::shown_text() const {
  // Example: at a width of 100 the text is elided to 92 pixels.
  const int room = width() - 2 * kCellMargin;
  return elide_right_ ? fontMetrics().elidedText(text_, Qt::ElideRight, room) : text_;
}

void DataLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setPen(kCellFrame);
  // A one-pixel pen draws a rectangle one pixel wider and taller than given, so shrinking by one
  // keeps the whole frame inside the widget.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.setPen(Qt::black);
  // The clip stops text from painting over the frame.
  painter.setClipRect(rect().adjusted(1, 1, -1, -1));
  painter.drawText(rect().adjusted(kCellMargin, 0, -kCellMargin, 0), alignment_ | Qt::AlignVCenter, shown_text());
}

AddressItem::AddressItem(QWidget* parent) : QWidget(parent) {
  // The order of cells matches both set_row and the order of the shares. Row numbers are
  // right-aligned and zipcodes centred, and neither is elided. Address and name are left-aligned
  // and elided, and the verdict is centred and elided.
  cells_ = {new DataLabel(Qt::AlignRight, false, this), new DataLabel(Qt::AlignHCenter, false, this),
            new DataLabel(Qt::AlignLeft, true, this), new DataLabel(Qt::AlignLeft, true, this),
            new DataLabel(Qt::AlignHCenter, true, this)};
}

void AddressItem::set_row(const app::DisplayRow& row) {
  cells_[0]->set_text(QString::fromStdString(row.row));
  cells_[1]->set_text(QString::fromStdString(row.zipcode));
  cells_[2]->set_text(QString::fromStdString(row.address));
  cells_[3]->set_text(QString::fromStdString(row.name));
  cells_[4]->set_text(QString::fromStdString(row.check));
}

void AddressItem::set_column_shares(const std::vector<double>& shares) {
  shares_ = shares;
  // The resize handler is called directly so the cells take their new widths at once, not only on
  // the next real resize.
  resizeEvent(nullptr);
}

void AddressItem::resizeEvent(QResizeEvent*) {
  const std::vector<int> edges = column_edges(width(), shares_);
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    cells_[i]->setGeometry(edges[i], 0, edges[i + 1] - edges[i], height());
  }
}

HeaderRow::HeaderRow(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void HeaderRow::paintEvent(QPaintEvent*) {
  static const std::array<QString, kColumnCount> titles = {QStringLiteral("行番号"), QStringLiteral("郵便番号"),
                                                           QStringLiteral("住所"), QStringLiteral("事業所名"),
                                                           QStringLiteral("判定")};
  const std::vector<int> edges = column_edges(width(), shares_);
  QPainter painter(this);
  for (std::size_t i = 0; i < titles.size(); ++i) {
    const QRect cell(edges[i], 0, edges[i + 1] - edges[i], height());
    painter.fillRect(cell, QColor(180, 180, 180));
    // The outline sits one pixel right of the cell, as on the cells below it.
    painter.setPen(kCellFrame);
    painter.drawRect(cell.adjusted(1, 0, 0, -1));
    painter.setPen(Qt::black);
    painter.drawText(cell, Qt::AlignCenter, titles[i]);
  }
}

// Inner borders are checked from left to right, and the first one within kBorderReach pixels wins.
// The outer edges are never returned, so the header's two ends cannot be dragged.
int HeaderRow::border_at(int x) const {
  const std::vector<int> edges = column_edges(width(), shares_);
  for (int border = 1; border < kColumnCount; ++border) {
    if (std::abs(edges[static_cast<std::size_t>(border)] - x) <= kBorderReach) return border;
  }
  return 0;
}

void HeaderRow::mousePressEvent(QMouseEvent* event) {
  // Another button, or a left press away from any border, leaves 0, and later moves then only
  // update the cursor.
  dragged_border_ = event->button() == Qt::LeftButton ? border_at(event->position().toPoint().x()) : 0;
}

void HeaderRow::mouseMoveEvent(QMouseEvent* event) {
  const int x = event->position().toPoint().x();
  if (dragged_border_ == 0) {
    setCursor(border_at(x) != 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
    return;
  }
  // Guards the division by the width below.
  if (width() <= 0) return;
  // The border moves between the columns on its two sides; the others keep their width.
  const auto left = static_cast<std::size_t>(dragged_border_ - 1);
  double start = 0;
  for (std::size_t i = 0; i < left; ++i) start += shares_[i];
  const double pair = shares_[left] + shares_[left + 1];
  // Example with the default shares: dragging border 2 to x = 200 of 800 gives start 0.10 and pair
  // 0.52. Then wanted = 0.25 - 0.10 = 0.15, so the zipcode column gets 0.15 and the address column
  // 0.37.
  const double wanted = static_cast<double>(x) / width() - start;
  // The clamp keeps both columns of the pair at least kLeastShare wide, and their sum is
  // unchanged.
  shares_[left] = std::clamp(wanted, kLeastShare, pair - kLeastShare);
  shares_[left + 1] = pair - shares_[left];
  update();
  // Emitted on every move during a drag, not only on release.
  emit column_shares_changed(shares_);
}

void HeaderRow::mouseReleaseEvent(QMouseEvent*) { dragged_border_ = 0; }

AddressListView::AddressListView(QWidget* parent) : QWidget(parent) { fit_rows(kRowsBeforeSized); }

// New rows start hidden and get the view's current shares. Only set_rows shows them, once it gives
// them data.
void AddressListView::fit_rows(int fit) {
  while (page_rows() < fit) {
    auto* item = new AddressItem(this);
    // Rows take no pointer input: the wheel, hover and clicks over any cell reach the view.
    item->setAttribute(Qt::WA_TransparentForMouseEvents);
    item->set_column_shares(shares_);
    item->hide();
    items_.push_back(item);
  }
  while (page_rows() > fit) {
    delete items_.back();
    items_.pop_back();
  }
  // Truncating rows_ keeps rows_.size() no larger than items_.size(), which cell_at and set_rows
  // rely on when they index items_ by row.
  if (rows_.size() > items_.size()) rows_.resize(items_.size());
}

void AddressListView::set_rows(const std::vector<app::DisplayRow>& rows, const std::vector<std::string>& notes) {
  // Rows beyond the rows that fit are dropped. notes is kept whole and matched to rows by index.
  rows_.assign(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(std::min(rows.size(), items_.size())));
  notes_ = notes;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // Rows without data are hidden instead of deleted, so the number of items stays at
    // page_rows().
    if (i < rows_.size()) items_[i]->set_row(rows_[i]);
    items_[i]->setVisible(i < rows_.size());
  }
}

void AddressListView::set_column_shares(const std::vector<double>& shares) {
  shares_ = shares;
  for (AddressItem* item : items_) item->set_column_shares(shares);
}

QString AddressListView::tooltip_text(int line, int column) const {
  // Only line is range-checked here. Column indexes texts directly.
  if (line < 0 || static_cast<std::size_t>(line) >= rows_.size()) return {};
  const app::DisplayRow& row = rows_[static_cast<std::size_t>(line)];
  const std::string* texts[kColumnCount] = {&row.row, &row.zipcode, &row.address, &row.name, &row.check};
  const std::string& text = *texts[column];
  // The note belongs to the cell holding "---" or "***".
  const auto index = static_cast<std::size_t>(line);
  // A note replaces the cell's own text only when the note is non-empty and the cell holds exactly
  // "---" or "***". This holds in any column of that row.
  if (index < notes_.size() && !notes_[index].empty() && (text == "---" || text == "***")) {
    return QString::fromStdString(notes_[index]);
  }
  return QString::fromStdString(text);
}

bool AddressListView::cell_at(QPoint at, int* line, int* column) const {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (!items_[i]->geometry().contains(at)) continue;
    // The edges come from the view's width, which matches the rows' width because resizeEvent
    // gives each row the full width.
    const std::vector<int> edges = column_edges(width(), shares_);
    for (int c = 0; c < kColumnCount; ++c) {
      // The ranges are half-open, so a point on an edge belongs to the column on its right.
      if (at.x() >= edges[static_cast<std::size_t>(c)] && at.x() < edges[static_cast<std::size_t>(c) + 1]) {
        *line = static_cast<int>(i);
        *column = c;
        return true;
      }
    }
  }
  return false;
}

bool AddressListView::event(QEvent* event) {
  // Every other event goes to QWidget. Tooltip events are handled here.
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  int line = 0;
  int column = 0;
  const QString text = cell_at(help->pos(), &line, &column) ? tooltip_text(line, column) : QString();
  // Empty text hides any tooltip still shown from another cell.
  if (text.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), text, this);
  }
  return true;
}

void AddressListView::mouseDoubleClickEvent(QMouseEvent* event) {
  int line = 0;
  int column = 0;
  // Only a left double-click over a shown row emits.
  if (event->button() == Qt::LeftButton && cell_at(event->position().toPoint(), &line, &column)) {
    emit cell_double_clicked(line, column);
  }
}

void AddressListView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kEmptyBackground);
}

void AddressListView::resizeEvent(QResizeEvent*) {
  // The view always holds at least one row. Example: a height of 210 fits 210 / 26 = 8 rows.
  const int fit = std::max(1, height() / kMinRowHeight);
  const bool changed = fit != page_rows();
  fit_rows(fit);
  for (int i = 0; i < fit; ++i) {
    // Integer division spreads the leftover pixels over the rows. At a height of 210 with 8 rows,
    // row 3 runs from 78 to 105, so it is 27 pixels high.
    const int top = i * height() / fit;
    const int bottom = (i + 1) * height() / fit;
    items_[static_cast<std::size_t>(i)]->setGeometry(0, top, width(), bottom - top);
  }
  // Compared before fit_rows changes page_rows(), so the signal fires only when the count really
  // changes.
  if (changed) emit page_rows_changed(fit);
}

void AddressListView::wheelEvent(QWheelEvent* event) {
  event->accept();
  wheel_remainder_ += event->angleDelta().y();
  // Partial deltas add up until they make whole steps. Example: deltas of 40, 40 and 50 give 130,
  // which is one step of 120 with 10 left over. Negative totals truncate toward zero the same way.
  const int steps = wheel_remainder_ / QWheelEvent::DefaultDeltasPerStep;
  wheel_remainder_ -= steps * QWheelEvent::DefaultDeltasPerStep;
  if (steps != 0) emit wheel_steps(steps);
}

}  // namespace tavoru::ui

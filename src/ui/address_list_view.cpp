#include "ui/address_list_view.h"

#include <QPainter>
#include <QWheelEvent>

#include "my_dialogs/fraction_layout.h"

namespace tavoru::ui {

namespace {

// The last column holds a postal code check's verdict.
const std::vector<double> kColumnShares = {0.10, 0.12, 0.40, 0.27, 0.11};
constexpr int kCellMargin = 4;
const QColor kCellFrame(128, 128, 128);
const QColor kEmptyBackground(64, 64, 64);

void place_in_columns(const std::array<DataLabel*, 5>& cells, QSize size) {
  const std::vector<int> edges = column_edges(size.width());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    cells[i]->setGeometry(edges[i], 0, edges[i + 1] - edges[i], size.height());
  }
}

}  // namespace

std::vector<int> column_edges(int width) { return dialogs::share_edges(kColumnShares, width); }

DataLabel::DataLabel(Qt::Alignment alignment, bool elide_right, QWidget* parent)
    : QWidget(parent), alignment_(alignment), elide_right_(elide_right) {}

void DataLabel::set_text(const QString& text) {
  if (text == text_) return;
  text_ = text;
  update();
}

QString DataLabel::shown_text() const {
  const int room = width() - 2 * kCellMargin;
  return elide_right_ ? fontMetrics().elidedText(text_, Qt::ElideRight, room) : text_;
}

void DataLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setPen(kCellFrame);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.setPen(Qt::black);
  painter.setClipRect(rect().adjusted(1, 1, -1, -1));
  painter.drawText(rect().adjusted(kCellMargin, 0, -kCellMargin, 0), alignment_ | Qt::AlignVCenter, shown_text());
}

AddressItem::AddressItem(QWidget* parent) : QWidget(parent) {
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

void AddressItem::resizeEvent(QResizeEvent*) { place_in_columns(cells_, size()); }

HeaderRow::HeaderRow(QWidget* parent) : QWidget(parent) {}

void HeaderRow::paintEvent(QPaintEvent*) {
  static const std::array<QString, 5> titles = {QStringLiteral("行番号"), QStringLiteral("郵便番号"),
                                                QStringLiteral("住所"), QStringLiteral("事業所名"),
                                                QStringLiteral("判定")};
  const std::vector<int> edges = column_edges(width());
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

AddressListView::AddressListView(QWidget* parent) : QWidget(parent) {
  for (auto& item : items_) {
    item = new AddressItem(this);
    // Rows take no pointer input: the wheel over any cell reaches the view.
    item->setAttribute(Qt::WA_TransparentForMouseEvents);
    item->hide();
  }
}

void AddressListView::set_rows(const std::vector<app::DisplayRow>& rows) {
  rows_.assign(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(rows.size(), kShownRows)));
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (i < rows_.size()) items_[i]->set_row(rows_[i]);
    items_[i]->setVisible(i < rows_.size());
  }
}

void AddressListView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kEmptyBackground);
}

void AddressListView::resizeEvent(QResizeEvent*) {
  for (int i = 0; i < kShownRows; ++i) {
    const int top = i * height() / kShownRows;
    const int bottom = (i + 1) * height() / kShownRows;
    items_[static_cast<std::size_t>(i)]->setGeometry(0, top, width(), bottom - top);
  }
}

void AddressListView::wheelEvent(QWheelEvent* event) {
  event->accept();
  wheel_remainder_ += event->angleDelta().y();
  const int steps = wheel_remainder_ / QWheelEvent::DefaultDeltasPerStep;
  wheel_remainder_ -= steps * QWheelEvent::DefaultDeltasPerStep;
  if (steps != 0) emit wheel_steps(steps);
}

}  // namespace tavoru::ui

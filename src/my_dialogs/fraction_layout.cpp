/*
 * Places widgets at rectangles given as fractions of the layout's area. It keeps pairs of an owned
 * layout item and a fractional rectangle, and it turns each edge into pixels on every setGeometry.
 * The two free helpers split a length, or a box layout, into shares.
 */
#include "my_dialogs/fraction_layout.h"

#include <QBoxLayout>
#include <QWidget>
#include <QWidgetItem>

#include <cmath>

namespace tavoru::dialogs {

FractionLayout::FractionLayout(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }

FractionLayout::~FractionLayout() {
  // Only the QWidgetItem wrappers are deleted; the widgets belong to the parent widget.
  for (auto& [item, fraction] : items_) delete item;
}

void FractionLayout::add(QWidget* widget, const QRectF& fraction) {
  // A fixed vertical policy (buttons, selectors) would keep the widget at its hint's height.
  widget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  // addChildWidget makes the widget a child of the layout's widget; add gives it the Ignored size
  // policy first.
  addChildWidget(widget);
  items_.emplace_back(new QWidgetItem(widget), fraction);
  invalidate();
}

QRectF FractionLayout::centred(double w, double h, const QRectF& area) {
  const double width = area.width() * w;
  const double height = area.height() * h;
  return {area.x() + (area.width() - width) / 2, area.y() + (area.height() - height) / 2, width, height};
}

// An item that arrives through addItem covers the whole area.
void FractionLayout::addItem(QLayoutItem* item) { items_.emplace_back(item, QRectF(0, 0, 1, 1)); }

int FractionLayout::count() const { return static_cast<int>(items_.size()); }

QLayoutItem* FractionLayout::itemAt(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return items_[static_cast<std::size_t>(index)].first;
}

QLayoutItem* FractionLayout::takeAt(int index) {
  if (index < 0 || index >= count()) return nullptr;
  QLayoutItem* item = items_[static_cast<std::size_t>(index)].first;
  // takeAt removes the item and leaves its deletion to the caller.
  items_.erase(items_.begin() + index);
  return item;
}

// The hint is fixed, because content sizes play no part here.
QSize FractionLayout::sizeHint() const { return {100, 100}; }

QSize FractionLayout::minimumSize() const { return {0, 0}; }

void FractionLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const QRect area = contentsRect();
  auto at = [](int origin, int length, double fraction) {
    // Edges are rounded one by one rather than as widths, so neighbouring fractions share a pixel
    // edge. With a width of 301 and an edge at 0.5, both neighbours get lround(150.5) = 151.
    return origin + static_cast<int>(std::lround(fraction * length));
  };
  for (auto& [item, f] : items_) {
    const int left = at(area.x(), area.width(), f.left());
    const int right = at(area.x(), area.width(), f.right());
    const int top = at(area.y(), area.height(), f.top());
    const int bottom = at(area.y(), area.height(), f.bottom());
    item->setGeometry(QRect(left, top, right - left, bottom - top));
  }
}

std::vector<int> share_edges(const std::vector<double>& shares, int length) {
  std::vector<int> edges{0};
  double sum = 0;
  for (double share : shares) {
    sum += share;
    edges.push_back(static_cast<int>(std::lround(sum * length)));
  }
  // Forcing the last edge to length covers rounding of the running sum: for thirds of 100 the
  // edges are 0, 33, 67 and 100.
  edges.back() = length;
  return edges;
}

void add_share(QBoxLayout* box, QWidget* widget, double share) {
  widget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  // The share becomes an integer stretch: 0.2 gives 200 and 0.7 gives 700, and a share under
  // 0.0005 gives 0.
  box->addWidget(widget, static_cast<int>(std::lround(share * 1000)));
}

}  // namespace tavoru::dialogs

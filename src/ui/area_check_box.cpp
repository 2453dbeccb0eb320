#include "ui/area_check_box.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace ui {

AreaCheckBox::AreaCheckBox(QWidget* parent) : QCheckBox(parent) {}

QRect AreaCheckBox::indicator_rect() const {
  const int side = std::clamp(height() - 4, 1, 22);
  return {(width() - side) / 2, (height() - side) / 2, side, side};
}

bool AreaCheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void AreaCheckBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.rect = indicator_rect();
  painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, option);
}

}  // namespace ui

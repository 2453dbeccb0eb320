/*
 * Draws only a check box's indicator, centred in the widget, and counts a click anywhere in the
 * widget's rectangle as a hit on the box.
 */
#include "ui/area_check_box.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace tavoru::ui {

AreaCheckBox::AreaCheckBox(QWidget* parent) : QCheckBox(parent) {
  // A light box with a dark tick stands out on the dark window.
  QPalette light = palette();
  light.setColor(QPalette::Base, QColor(236, 236, 240));
  light.setColor(QPalette::Text, QColor(24, 24, 28));
  light.setColor(QPalette::Disabled, QPalette::Base, QColor(110, 110, 116));
  light.setColor(QPalette::Disabled, QPalette::Text, QColor(60, 60, 64));
  setPalette(light);
}

QRect AreaCheckBox::indicator_rect() const {
  // The square is 4 pixels smaller than the height and capped at 22. Example: a height of 30 gives
  // 22 and a height of 20 gives 16, with a minimum of 1.
  const int side = std::clamp(height() - 4, 1, 22);
  return {(width() - side) / 2, (height() - side) / 2, side, side};
}

bool AreaCheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void AreaCheckBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // Only the indicator primitive is drawn, with no label or focus frame.
  option.rect = indicator_rect();
  painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, option);
}

}  // namespace tavoru::ui

#include "ui/width_font.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

class WidthFont : public QObject {
 public:
  WidthFont(QWidget* widget, double divisor) : QObject(widget), divisor_(divisor) {
    widget->installEventFilter(this);
    apply(widget);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) apply(static_cast<QWidget*>(watched));
    return false;
  }

 private:
  void apply(QWidget* widget) const {
    const int pixels = std::max(1, static_cast<int>(std::lround(widget->width() / divisor_)));
    if (widget->font().pixelSize() == pixels) return;
    QFont font = widget->font();
    font.setPixelSize(pixels);
    widget->setFont(font);
  }

  double divisor_;
};

}  // namespace

void scale_font_with_width(QWidget* widget, double divisor) { new WidthFont(widget, divisor); }

}  // namespace ui

/*
 * Ties a widget's font pixel size to the width of a measured widget. A WidthFont, owned by the
 * widget as a QObject child, watches resize events on the measured widget and sets the size to
 * width divided by divisor, rounded, with a minimum of 1. It applies once at construction and
 * changes the font only when the size differs.
 */
#include "ui/width_font.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tavoru::ui {

namespace {

class WidthFont : public QObject {
 public:
  WidthFont(QWidget* widget, double divisor, QWidget* measured)
      : QObject(widget), widget_(widget), measured_(measured), divisor_(divisor) {
    measured_->installEventFilter(this);
    apply();
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) apply();
    // Returns false so the measured widget still handles its own resize.
    return false;
  }

 private:
  void apply() const {
    const int pixels = std::max(1, static_cast<int>(std::lround(measured_->width() / divisor_)));
    if (widget_->font().pixelSize() == pixels) return;
    QFont font = widget_->font();
    font.setPixelSize(pixels);
    widget_->setFont(font);
  }

  QWidget* widget_;
  QWidget* measured_;
  double divisor_;
};

}  // namespace

void scale_font_with_width(QWidget* widget, double divisor, QWidget* measured) {
  new WidthFont(widget, divisor, measured != nullptr ? measured : widget);
}

}  // namespace tavoru::ui

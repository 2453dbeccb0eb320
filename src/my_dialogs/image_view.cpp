/*
 * Draws one pixmap, smoothly scaled to the largest size that fits the widget with its aspect ratio
 * kept, and centred.
 */
#include "my_dialogs/image_view.h"

#include <QPainter>

namespace tavoru::dialogs {

ImageView::ImageView(const QPixmap& pixmap, QWidget* parent) : QWidget(parent), pixmap_(pixmap) {}

void ImageView::set_pixmap(const QPixmap& pixmap) {
  pixmap_ = pixmap;
  update();
}

QRect ImageView::image_rect() const {
  if (pixmap_.isNull()) return {};
  // For example, a 200×100 pixmap in a 100×100 widget fits as 100×50 at (0, 25).
  const QSize fitted = pixmap_.size().scaled(size(), Qt::KeepAspectRatio);
  return {QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted};
}

void ImageView::paintEvent(QPaintEvent*) {
  if (pixmap_.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(image_rect(), pixmap_);
}

}  // namespace tavoru::dialogs

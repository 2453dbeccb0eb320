#pragma once
// An image scaled to fit its area with its aspect ratio kept, centred.
#include <QPixmap>
#include <QWidget>

namespace tavoru::dialogs {

class ImageView : public QWidget {
 public:
  explicit ImageView(const QPixmap& pixmap = {}, QWidget* parent = nullptr);
  void set_pixmap(const QPixmap& pixmap);
  const QPixmap& pixmap() const { return pixmap_; }
  // Where the image is drawn inside the widget.
  QRect image_rect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap pixmap_;
};

}  // namespace tavoru::dialogs

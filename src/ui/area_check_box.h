#pragma once
// A check box without text whose indicator is drawn centred in its area and
// which toggles on a click anywhere in that area.
#include <QCheckBox>

namespace tavoru::ui {

class AreaCheckBox : public QCheckBox {
 public:
  explicit AreaCheckBox(QWidget* parent = nullptr);
  QRect indicator_rect() const;

 protected:
  bool hitButton(const QPoint& pos) const override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tavoru::ui

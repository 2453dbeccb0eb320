#pragma once
// A layout that places each widget at a rectangle given in fractions of the
// layout's area (x, y, width, height). Size hints are ignored: the screens and
// boxes are sized as shares of a fixed window, not by their contents.
#include <QLayout>
#include <QRectF>

#include <utility>
#include <vector>

class QBoxLayout;

namespace tavoru::dialogs {

class FractionLayout : public QLayout {
 public:
  explicit FractionLayout(QWidget* parent = nullptr);
  ~FractionLayout() override;

  // Places widget at the fractional rectangle (the layout takes it as a child of its widget).
  void add(QWidget* widget, const QRectF& fraction);

  // A rectangle of width w and height h (fractions) centred in area.
  static QRectF centred(double w, double h, const QRectF& area = QRectF(0, 0, 1, 1));

  void addItem(QLayoutItem* item) override;  // the whole area
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  std::vector<std::pair<QLayoutItem*, QRectF>> items_;
};

// Pixel edges of consecutive shares across a length: edges[0] = 0 and
// edges[n] = length, each rounded from the running sum so neighbours touch.
std::vector<int> share_edges(const std::vector<double>& shares, int length);

// Adds widget to box with the given share of the box's length (after its
// spacing), whatever the widget's size hint.
void add_share(QBoxLayout* box, QWidget* widget, double share);

}  // namespace tavoru::dialogs

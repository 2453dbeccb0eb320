#pragma once
// The list view of the main screen: a header row and eight AddressItem rows,
// each one eighth of the view's height, fed with at most eight display rows at
// a time (the view never holds the whole list). Columns: row 0.10, zipcode
// 0.12, address 0.40, name 0.27, a check's verdict 0.11 of the width.
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

#include "app/address_list.h"

namespace tavoru::ui {

inline constexpr int kShownRows = 8;

// One cell: black text on white, vertically centred, 4 px inner margins on both
// sides, a one-pixel mid-grey frame; optionally cut at the right with "…".
class DataLabel : public QWidget {
 public:
  DataLabel(Qt::Alignment alignment, bool elide_right, QWidget* parent = nullptr);
  void set_text(const QString& text);
  const QString& text() const { return text_; }
  // The text as drawn at the current width.
  QString shown_text() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  Qt::Alignment alignment_;
  bool elide_right_;
};

// One line of the list: the cells row, zipcode, address, name and verdict.
class AddressItem : public QWidget {
 public:
  explicit AddressItem(QWidget* parent = nullptr);
  void set_row(const app::DisplayRow& row);
  DataLabel* cell(int column) const { return cells_[static_cast<std::size_t>(column)]; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::array<DataLabel*, 5> cells_{};
};

// The column headers "行番号", "郵便番号", "住所", "事業所名", "判定": black text centred on light grey.
class HeaderRow : public QWidget {
 public:
  explicit HeaderRow(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class AddressListView : public QWidget {
  Q_OBJECT
 public:
  explicit AddressListView(QWidget* parent = nullptr);

  // Replaces the rows shown (at most eight; more are ignored).
  void set_rows(const std::vector<app::DisplayRow>& rows);
  const std::vector<app::DisplayRow>& rows() const { return rows_; }
  AddressItem* item(int index) const { return items_[static_cast<std::size_t>(index)]; }

 signals:
  // Whole wheel steps over the view: positive towards the top of the list.
  void wheel_steps(int steps);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  std::array<AddressItem*, kShownRows> items_{};
  std::vector<app::DisplayRow> rows_;
  int wheel_remainder_ = 0;  // part of a step from high-resolution wheels and touchpads
};

// The pixel edges of the four columns across a width.
std::vector<int> column_edges(int width);

}  // namespace tavoru::ui

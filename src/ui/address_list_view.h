#pragma once
// The list view of the main screen: a header row over as many AddressItem rows
// as fit the view's height (at least kMinRowHeight each; eight in the 800 × 600
// window), fed with at most that many display rows at a time (the view never
// holds the whole list). Columns: row 0.10, zipcode 0.12, address 0.40, name
// 0.27, a check's verdict 0.11 of the width until the user drags a border of the header. A pointer
// resting on a cell shows its full text (and for "---" or "***" what it rests
// on); a double-click on a cell asks for its correction.
#include <QString>
#include <QWidget>

#include <vector>

#include "app/list/address_list.h"

namespace tavoru::ui {

inline constexpr int kColumnCount = 5;
// The shares of the width the four columns start with.
const std::vector<double>& default_column_shares();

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
  void set_column_shares(const std::vector<double>& shares);
  DataLabel* cell(int column) const { return cells_[static_cast<std::size_t>(column)]; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::vector<DataLabel*> cells_;
  std::vector<double> shares_ = default_column_shares();
};

// The column headers "行番号", "郵便番号", "住所", "事業所名", "判定": black text centred
// on light grey. Dragging the border between two headers moves it.
class HeaderRow : public QWidget {
  Q_OBJECT
 public:
  explicit HeaderRow(QWidget* parent = nullptr);
  const std::vector<double>& column_shares() const { return shares_; }

 signals:
  void column_shares_changed(const std::vector<double>& shares);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The inner border (1..3) within a few pixels of x, or 0.
  int border_at(int x) const;

  std::vector<double> shares_ = default_column_shares();
  int dragged_border_ = 0;
};

class AddressListView : public QWidget {
  Q_OBJECT
 public:
  // The least height of a row: the view shows as many rows as fit at that height.
  static constexpr int kMinRowHeight = 26;
  // The rows of a view not yet given a size (as many as fit the 800 × 600 window).
  static constexpr int kRowsBeforeSized = 8;

  explicit AddressListView(QWidget* parent = nullptr);

  // Replaces the rows shown (at most page_rows(); more are ignored); notes[i],
  // when there, says what row i's "---" or "***" rests on.
  void set_rows(const std::vector<app::DisplayRow>& rows, const std::vector<std::string>& notes = {});
  const std::vector<app::DisplayRow>& rows() const { return rows_; }
  AddressItem* item(int index) const { return items_[static_cast<std::size_t>(index)]; }
  // How many rows fit the view's height.
  int page_rows() const { return static_cast<int>(items_.size()); }
  void set_column_shares(const std::vector<double>& shares);
  // The text a pointer resting over the cell at line, column shows.
  QString tooltip_text(int line, int column) const;

 signals:
  // Whole wheel steps over the view: positive towards the top of the list.
  void wheel_steps(int steps);
  // The number of rows that fit changed with the view's height.
  void page_rows_changed(int rows);
  // A double-click on the cell at line (0-based among the rows shown) and column (0: row).
  void cell_double_clicked(int line, int column);

 protected:
  bool event(QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // The line and column under a point of the view; false outside the rows shown.
  bool cell_at(QPoint at, int* line, int* column) const;
  // Makes the view hold fit rows.
  void fit_rows(int fit);

  std::vector<AddressItem*> items_;
  std::vector<app::DisplayRow> rows_;
  std::vector<std::string> notes_;
  std::vector<double> shares_ = default_column_shares();
  int wheel_remainder_ = 0;  // part of a step from high-resolution wheels and touchpads
};

// The pixel edges of the four columns across a width.
std::vector<int> column_edges(int width, const std::vector<double>& shares = default_column_shares());

}  // namespace tavoru::ui

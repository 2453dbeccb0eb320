#pragma once
// The list panel of the main screen: the caption (the row count, the filter
// 「未解決のみ表示」 with the counts of the rows it shows, the show-top and
// show-tail buttons) above the list view (header and rows) and its scroll bar.
// The caption keeps its height; the list takes the rest of the panel.
#include <QWidget>

#include <cstdint>
#include <vector>

#include "app/list/address_list.h"
#include "app/search/search_summary.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace tavoru::ui {

class AddressListView;
class HeaderRow;

class ListPanel : public QWidget {
  Q_OBJECT
 public:
  // The caption's and the header's heights: their shares of the main screen of the 800 × 600 window.
  static constexpr int kCaptionHeight = 55;
  static constexpr int kHeaderHeight = 28;

  explicit ListPanel(QWidget* parent = nullptr);

  // "住所リスト （全 {count} 件）"
  void show_total(std::uint64_t count);
  void show_rows(const std::vector<app::DisplayRow>& rows, const std::vector<std::string>& notes);
  // The scroll bar over total rows on view, a page of page rows from first.
  void show_position(std::size_t first, std::size_t total, std::size_t page);
  // "--- {n} ／ *** {m}" beside the filter (nothing when both are 0).
  void show_unresolved(const app::ReviewSummary& summary);
  void set_buttons_disabled(bool disabled);
  bool unresolved_only() const;
  int page_rows() const;

 signals:
  void show_top_clicked();
  void show_tail_clicked();
  // Whole wheel steps over the list view, positive towards the top of the list.
  void wheel_steps(int steps);
  // The scroll bar moved to the position first among the rows on view.
  void scrolled(std::size_t first);
  void unresolved_only_toggled(bool on);
  void page_rows_changed(int rows);
  void cell_double_clicked(int line, int column);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* caption_ = nullptr;
  QWidget* list_ = nullptr;
  QLabel* label_total_ = nullptr;
  QCheckBox* check_unresolved_ = nullptr;
  QLabel* label_unresolved_ = nullptr;
  QPushButton* button_show_top_ = nullptr;
  QPushButton* button_show_tail_ = nullptr;
  HeaderRow* header_ = nullptr;
  AddressListView* rv_ = nullptr;
  QScrollBar* scroll_ = nullptr;
};

}  // namespace tavoru::ui

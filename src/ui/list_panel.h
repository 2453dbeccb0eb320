#pragma once
// The list panel of the main screen: the caption with the row count and the
// show-top and show-tail buttons above the list view (header and eight rows),
// whose wheel steps it passes on.
#include <QWidget>

#include <cstdint>
#include <vector>

#include "app/address_list.h"

class QLabel;
class QPushButton;

namespace tavoru::ui {

class AddressListView;

class ListPanel : public QWidget {
  Q_OBJECT
 public:
  explicit ListPanel(QWidget* parent = nullptr);

  // "住所リスト （全 {count} 件）"
  void show_total(std::uint64_t count);
  void show_rows(const std::vector<app::DisplayRow>& rows);
  void set_buttons_disabled(bool disabled);

 signals:
  void show_top_clicked();
  void show_tail_clicked();
  // Whole wheel steps over the list view, positive towards the top of the list.
  void wheel_steps(int steps);

 private:
  QLabel* label_total_ = nullptr;
  QPushButton* button_show_top_ = nullptr;
  QPushButton* button_show_tail_ = nullptr;
  AddressListView* rv_ = nullptr;
};

}  // namespace tavoru::ui

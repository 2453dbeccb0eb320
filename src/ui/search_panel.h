#pragma once
// The search panel of the main screen: the search type, the hyphen box and the
// address-form box (kToAddress only) with their labels, and the button that
// starts a search and, while one runs, stops it.
#include <QElapsedTimer>
#include <QWidget>

#include "app/enums.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace tavoru::ui {

class AreaCheckBox;

// How long after the button's label changes a click on it is taken as meant
// for the old label and ignored.
inline constexpr int kButtonSettleMs = 300;

class SearchPanel : public QWidget {
  Q_OBJECT
 public:
  explicit SearchPanel(QWidget* parent = nullptr);

  app::SearchType search_type() const;
  bool insert_hyphen() const;
  // Addresses found from postal codes as written on an envelope.
  bool mailing_addresses() const;

  // The type and the hyphen box, with their labels.
  void set_settings_disabled(bool disabled);
  void set_button_disabled(bool disabled);
  // The button reads "中断" while a search runs, "検索開始" otherwise.
  void set_button_stops(bool stops);
  bool button_stops() const { return stops_; }

 signals:
  // A click on the button as it read when the press began: a press on "中断"
  // that is released after the search ended starts nothing, and a click within
  // kButtonSettleMs of the label changing is dropped.
  void start_clicked();
  void stop_clicked();
  void hyphen_clicked();

 private:
  void enable_mailing();

  QLabel* label_type_ = nullptr;
  QComboBox* spinner_type_ = nullptr;
  AreaCheckBox* check_hyphen_ = nullptr;
  QLabel* label_hyphen_ = nullptr;
  AreaCheckBox* check_mailing_ = nullptr;
  QLabel* label_mailing_ = nullptr;
  bool settings_disabled_ = false;
  QPushButton* button_searching_ = nullptr;
  bool stops_ = false;
  // Counts the label changes; the press notes the count it began under.
  int label_version_ = 0;
  int pressed_version_ = -1;
  QElapsedTimer since_label_change_;
};

}  // namespace tavoru::ui

#pragma once
// The search panel of the main screen: the search type, the hyphen box with
// its label, and the button that starts a search and, while one runs, stops it.
#include <QWidget>

#include "app/enums.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace tavoru::ui {

class SearchPanel : public QWidget {
  Q_OBJECT
 public:
  explicit SearchPanel(QWidget* parent = nullptr);

  app::SearchType search_type() const;
  bool insert_hyphen() const;

  // The type and the hyphen box, with their labels.
  void set_settings_disabled(bool disabled);
  void set_button_disabled(bool disabled);
  // The button reads "中断" while a search runs, "検索開始" otherwise.
  void set_button_stops(bool stops);

 signals:
  void button_clicked();
  void hyphen_clicked();

 private:
  QLabel* label_type_ = nullptr;
  QComboBox* spinner_type_ = nullptr;
  QCheckBox* check_hyphen_ = nullptr;
  QLabel* label_hyphen_ = nullptr;
  QPushButton* button_searching_ = nullptr;
};

}  // namespace tavoru::ui

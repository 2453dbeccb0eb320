#pragma once
// A modal form of drop-down lists: a message, then one labelled list per
// question, and the buttons "キャンセル" (left) and the confirming button
// (right). Enter confirms and Escape cancels while no list is open. The box
// closes first, then calls the callback once with the index chosen in each
// list, in the order of the questions.
//
// The box belongs to the window and deletes itself once answered.
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

#include "my_dialogs/modal_view.h"

class QComboBox;

namespace tavoru::dialogs {

struct Choice {
  QString label;
  QStringList options;
  int chosen = 0;  // the option selected when the box opens
};

class ChoiceBox : public ModalView {
  Q_OBJECT
 public:
  ChoiceBox(const QString& message, std::vector<Choice> choices,
            std::function<void(const std::vector<int>&)> on_ok_callback, std::function<void()> on_cancel_callback = {},
            const QString& button_ok_text = QStringLiteral("OK"), SizeHint size_hint = {},
            QSize size = kDefaultBoxSize, QWidget* window = nullptr);

  const std::vector<QComboBox*>& lists() const { return lists_; }
  QPushButton* button_ok() const { return button_ok_; }
  QPushButton* button_cancel() const { return button_cancel_; }

 protected:
  void on_key(QKeyEvent* event) override;

 private:
  void confirm();
  void cancel();

  std::function<void(const std::vector<int>&)> on_ok_;
  std::function<void()> on_cancel_;
  std::vector<QComboBox*> lists_;
  QPushButton* button_ok_ = nullptr;
  QPushButton* button_cancel_ = nullptr;
};

}  // namespace tavoru::dialogs

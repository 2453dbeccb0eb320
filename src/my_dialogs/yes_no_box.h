#pragma once
// A modal question: the question icon, a message and the buttons "いいえ" (left)
// and "はい" (right). "y" or Enter answers yes, "n" or Escape answers no, with or
// without modifier keys. add_cancel gives it a third button "キャンセル" (left),
// which Escape then answers instead of "いいえ". The box closes first, then calls
// the answer's callback (if any) once; a callback may open the next question.
//
// The box belongs to the window and deletes itself once answered.
#include <functional>

#include "my_dialogs/icon_message_frame.h"

namespace tavoru::dialogs {

class YesNoBox : public IconMessageFrame {
  Q_OBJECT
 public:
  explicit YesNoBox(const QString& message = {}, std::function<void()> on_yes_callback = {},
                    std::function<void()> on_no_callback = {}, SizeHint size_hint = {},
                    QSize size = kDefaultBoxSize, QWidget* window = nullptr);

  QPushButton* button_yes() const { return button_yes_; }
  QPushButton* button_no() const { return button_no_; }
  QPushButton* button_cancel() const { return button_cancel_; }

  // Adds "キャンセル" for a question whose both answers act: it lets the user
  // back out, and Escape answers it.
  void add_cancel(std::function<void()> on_cancel_callback);

 protected:
  void on_key(QKeyEvent* event) override;

 private:
  void answer(const std::function<void()>& callback);

  std::function<void()> on_yes_;
  std::function<void()> on_no_;
  std::function<void()> on_cancel_;
  QPushButton* button_yes_ = nullptr;
  QPushButton* button_no_ = nullptr;
  QPushButton* button_cancel_ = nullptr;
};

}  // namespace tavoru::dialogs

#pragma once
// A modal prompt for one line of text: a message, a text field and the buttons
// "キャンセル" (left) and the confirming button (right, "OK" unless told). The
// field has the focus when the box opens; Enter there confirms. With the focus
// elsewhere in the box (after a click beside the field), Enter confirms and
// Escape cancels. The box closes first, then calls the callback once; the text
// is passed on unchecked, empty or not.
//
// The box belongs to the window and deletes itself once answered.
#include <QString>

#include <functional>

#include "my_dialogs/modal_view.h"

class QLabel;
class QLineEdit;

namespace tavoru::dialogs {

class InputBox : public ModalView {
  Q_OBJECT
 public:
  explicit InputBox(const QString& message = {}, std::function<void(const QString&)> on_ok_callback = {},
                    std::function<void()> on_cancel_callback = {}, const QString& button_ok_text = QStringLiteral("OK"),
                    SizeHint size_hint = {}, QSize size = kDefaultBoxSize, const QString& text = {},
                    const QString& hint_text = {}, QWidget* window = nullptr);

  QLabel* message_label() const { return message_label_; }
  QLineEdit* text_input() const { return text_input_; }
  QPushButton* button_ok() const { return button_ok_; }
  QPushButton* button_cancel() const { return button_cancel_; }

 protected:
  void on_key(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void confirm();
  void cancel();

  std::function<void(const QString&)> on_ok_;
  std::function<void()> on_cancel_;
  QLabel* message_label_ = nullptr;
  QLineEdit* text_input_ = nullptr;
  QPushButton* button_ok_ = nullptr;
  QPushButton* button_cancel_ = nullptr;
};

}  // namespace tavoru::dialogs

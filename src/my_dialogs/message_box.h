#pragma once
// A modal notice: an icon, a message and the button "閉じる". Space, Enter or
// Escape close it too. The callback, if any, is called once, after the box has
// closed, so it may open another box.
//
//   (new dialogs::MessageBox(text, "warning", on_closed, dialogs::kFixedSize, {640, 300}))->show();
//
// The box belongs to the window and deletes itself once closed.
#include <functional>

#include "my_dialogs/icon_message_frame.h"

namespace tavoru::dialogs {

class MessageBox : public IconMessageFrame {
  Q_OBJECT
 public:
  // icon: "information", "warning" or "error".
  explicit MessageBox(const QString& message = {}, const QString& icon = QStringLiteral("information"),
                      std::function<void()> callback = {}, SizeHint size_hint = {},
                      QSize size = kDefaultBoxSize, QWidget* window = nullptr);

  QPushButton* button_close() const { return button_close_; }

 protected:
  void on_key(QKeyEvent* event) override;

 private:
  void close_box();

  std::function<void()> callback_;
  QPushButton* button_close_ = nullptr;
};

}  // namespace tavoru::dialogs

/*
 * Builds a notice with one centred close button; the click and the closing keys all go through
 * close_box, which closes the view and then runs the callback.
 */
#include "my_dialogs/message_box.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace tavoru::dialogs {

MessageBox::MessageBox(const QString& message, const QString& icon, std::function<void()> callback,
                       SizeHint size_hint, QSize size, QWidget* window)
    : IconMessageFrame(message, icon, size_hint, size, window), callback_(std::move(callback)) {
  setObjectName(QStringLiteral("MessageBox"));
  // Equal stretches on both sides keep the button centred in the row.
  button_row()->addStretch(300);
  button_close_ = add_button(QStringLiteral("閉じる"), 0.4);
  button_row()->addStretch(300);
  connect(button_close_, &QPushButton::clicked, this, &MessageBox::close_box);
}

void MessageBox::on_key(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      close_box();
      break;
    default:
      break;
  }
}

void MessageBox::close_box() {
  // A second request, such as a click after a key, returns here, so the callback runs at most
  // once.
  if (!close_view()) return;
  if (auto callback = callback_) callback();
}

}  // namespace tavoru::dialogs

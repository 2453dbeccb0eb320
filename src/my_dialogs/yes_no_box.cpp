/*
 * Builds the question's answer buttons, with an optional cancel button, and its keys. Every button
 * and key goes through answer, which closes the view once and only then calls the chosen callback.
 */
#include "my_dialogs/yes_no_box.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace tavoru::dialogs {

YesNoBox::YesNoBox(const QString& message, std::function<void()> on_yes_callback,
                   std::function<void()> on_no_callback, SizeHint size_hint, QSize size, QWidget* window)
    : IconMessageFrame(message, QStringLiteral("question"), size_hint, size, window),
      on_yes_(std::move(on_yes_callback)),
      on_no_(std::move(on_no_callback)) {
  setObjectName(QStringLiteral("YesNoBox"));
  button_row()->setSpacing(20);
  // いいえ is added before はい, so it sits on the left.
  button_no_ = add_button(QStringLiteral("いいえ"), 0.5);
  button_yes_ = add_button(QStringLiteral("はい"), 0.5);
  connect(button_yes_, &QPushButton::clicked, this, [this] { answer(on_yes_); });
  connect(button_no_, &QPushButton::clicked, this, [this] { answer(on_no_); });
}

void YesNoBox::add_cancel(std::function<void()> on_cancel_callback) {
  on_cancel_ = std::move(on_cancel_callback);
  button_cancel_ = add_button(QStringLiteral("キャンセル"), 0.5);
  // Leftmost: the way out sits apart from the two answers.
  button_row()->removeWidget(button_cancel_);
  // Re-inserted at the front of the row, ahead of いいえ and はい.
  button_row()->insertWidget(0, button_cancel_, 500);
  button_row()->setAlignment(button_cancel_, Qt::AlignBottom);
  connect(button_cancel_, &QPushButton::clicked, this, [this] { answer(on_cancel_); });
}

void YesNoBox::on_key(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Y:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      answer(on_yes_);
      break;
    case Qt::Key_N:
      answer(on_no_);
      break;
    case Qt::Key_Escape:
      // Escape answers cancel only once add_cancel has made the button; otherwise it answers no.
      answer(button_cancel_ != nullptr ? on_cancel_ : on_no_);
      break;
    default:
      break;
  }
}

void YesNoBox::answer(const std::function<void()>& callback) {
  // After the first answer close_view returns false, so a click that follows Enter calls nothing.
  if (!close_view()) return;
  if (auto call = callback) call();
}

}  // namespace tavoru::dialogs

/*
 * Builds the box once in the constructor: a wrapped rich-text message, one drop-down per Choice
 * inside a form, and a cancel/OK strip, with the two buttons wired to confirm and cancel. Keys
 * pass through on_key, which sends Enter and Escape to those same two methods. Both paths run
 * their callback only after close_view has succeeded.
 */
#include "my_dialogs/choice_box.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "my_dialogs/text_format.h"

namespace tavoru::dialogs {

ChoiceBox::ChoiceBox(const QString& message, std::vector<Choice> choices,
                     std::function<void(const std::vector<int>&)> on_ok_callback, std::function<void()> on_cancel_callback,
                     const QString& button_ok_text, SizeHint size_hint, QSize size, QWidget* window)
    : ModalView(size_hint, size, window), on_ok_(std::move(on_ok_callback)), on_cancel_(std::move(on_cancel_callback)) {
  setObjectName(QStringLiteral("ChoiceBox"));
  auto* column = new QVBoxLayout(content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  auto* message_label = new QLabel(spaced_lines_html(message), content());
  message_label->setObjectName(QStringLiteral("message"));
  message_label->setTextFormat(Qt::RichText);
  message_label->setWordWrap(true);
  // A stretch of 1 gives the message all the spare height, so the form and the buttons keep their
  // natural size at the bottom.
  column->addWidget(message_label, 1);

  auto* form = new QFormLayout();
  for (const Choice& choice : choices) {
    auto* list = new QComboBox(content());
    list->addItems(choice.options);
    list->setCurrentIndex(choice.chosen);
    // The lists take no focus of their own, so that Enter and Escape stay with the box.
    list->setFocusPolicy(Qt::NoFocus);
    form->addRow(choice.label, list);
    lists_.push_back(list);
  }
  column->addLayout(form);

  const CancelOkStrip buttons = make_cancel_ok_strip(button_ok_text, kButtonHeight + 16, content());
  button_cancel_ = buttons.cancel;
  button_ok_ = buttons.ok;
  column->addWidget(buttons.strip, 0);

  connect(button_ok_, &QPushButton::clicked, this, &ChoiceBox::confirm);
  connect(button_cancel_, &QPushButton::clicked, this, &ChoiceBox::cancel);
}

void ChoiceBox::on_key(QKeyEvent* event) {
  confirm_or_cancel(event, [this] { confirm(); }, [this] { cancel(); });
}

void ChoiceBox::confirm() {
  std::vector<int> chosen;
  // The indices are read before the view closes and follow the order of the choices, e.g. two
  // questions answered with their second and first options give {1, 0}.
  for (const QComboBox* list : lists_) chosen.push_back(list->currentIndex());
  if (!close_view()) return;
  // The std::function is copied into a local before the call, and an empty callback is skipped.
  if (auto callback = on_ok_) callback(chosen);
}

void ChoiceBox::cancel() {
  if (!close_view()) return;
  if (auto callback = on_cancel_) callback();
}

}  // namespace tavoru::dialogs

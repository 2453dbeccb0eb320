/*
 * Asks for one line of text, with a message above the field and a cancel/OK strip below it. The OK
 * button, Return in the field, and the keys handled while the field lacks focus all lead to
 * confirm or cancel. Each of these closes the view first and calls its callback only if the view
 * closed.
 */
#include "my_dialogs/input_box.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "my_dialogs/text_field.h"
#include "my_dialogs/text_format.h"

namespace tavoru::dialogs {

namespace {

// The field's height is fixed at 32 px; the message takes whatever height is left.
constexpr int kFieldHeight = 32;
// The button's 48 px and 32 px above it.
constexpr int kInputButtonStripHeight = kButtonHeight + 32;

}  // namespace

InputBox::InputBox(const QString& message, std::function<void(const QString&)> on_ok_callback,
                   std::function<void()> on_cancel_callback, const QString& button_ok_text, SizeHint size_hint,
                   QSize size, const QString& text, const QString& hint_text, QWidget* window)
    : ModalView(size_hint, size, window), on_ok_(std::move(on_ok_callback)), on_cancel_(std::move(on_cancel_callback)) {
  setObjectName(QStringLiteral("InputBox"));
  auto* column = new QVBoxLayout(content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  message_label_ = new QLabel(spaced_lines_html(message), content());
  message_label_->setObjectName(QStringLiteral("message"));
  message_label_->setTextFormat(Qt::RichText);
  message_label_->setWordWrap(true);
  message_label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // With the Ignored policy, a long message cannot grow the box. The label only fills the leftover
  // height, given to it by stretch 1.
  message_label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  column->addWidget(message_label_, 1);

  text_input_ = make_text_field(content());
  text_input_->setObjectName(QStringLiteral("text_input"));
  text_input_->setText(text);
  text_input_->setPlaceholderText(hint_text);
  text_input_->setFixedHeight(kFieldHeight);
  column->addWidget(text_input_, 0);

  const CancelOkStrip buttons = make_cancel_ok_strip(button_ok_text, kInputButtonStripHeight, content());
  button_cancel_ = buttons.cancel;
  button_ok_ = buttons.ok;
  column->addWidget(buttons.strip, 0);

  connect(button_ok_, &QPushButton::clicked, this, &InputBox::confirm);
  connect(button_cancel_, &QPushButton::clicked, this, &InputBox::cancel);
  // Return in the field confirms just as the OK button does.
  connect(text_input_, &QLineEdit::returnPressed, this, &InputBox::confirm);
}

void InputBox::showEvent(QShowEvent* event) {
  ModalView::showEvent(event);
  // The field gets the focus after the base class has shown the view, so typing goes straight into
  // it.
  text_input_->setFocus(Qt::OtherFocusReason);
}

// The field owns the keys while it has the focus: Enter there confirms through
// the field, and Escape, which the field leaves alone, does not cancel.
void InputBox::on_key(QKeyEvent* event) {
  if (text_input_->hasFocus()) return;
  // Otherwise the key goes to confirm_or_cancel, with confirm and cancel as its two actions.
  confirm_or_cancel(event, [this] { confirm(); }, [this] { cancel(); });
}

void InputBox::confirm() {
  // The text is read before close_view, so the callback does not reach into the field after the
  // view has closed.
  const QString text = text_input_->text();
  if (!close_view()) return;
  if (auto callback = on_ok_) callback(text);
}

void InputBox::cancel() {
  // A view that does not close calls no callback.
  if (!close_view()) return;
  if (auto callback = on_cancel_) callback();
}

}  // namespace tavoru::dialogs

/*
 * Lays out an icon and a message side by side, above a fixed-height strip for buttons. Derived
 * boxes fill the strip through add_button.
 */
#include "my_dialogs/icon_message_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "my_dialogs/dialog_images.h"
#include "my_dialogs/fraction_layout.h"
#include "my_dialogs/image_view.h"
#include "my_dialogs/text_format.h"

namespace tavoru::dialogs {

IconMessageFrame::IconMessageFrame(const QString& message, const QString& icon_kind, SizeHint size_hint,
                                   QSize size, QWidget* window)
    : ModalView(size_hint, size, window) {
  auto* column = new QVBoxLayout(content());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* upper = new QWidget(content());
  auto* upper_row = new QHBoxLayout(upper);
  upper_row->setContentsMargins(0, 0, 0, 0);
  upper_row->setSpacing(0);
  icon_view_ = new ImageView(dialog_icon(icon_kind), upper);
  icon_view_->setObjectName(QStringLiteral("icon"));
  message_label_ = new QLabel(spaced_lines_html(message), upper);
  message_label_->setObjectName(QStringLiteral("message"));
  message_label_->setTextFormat(Qt::RichText);
  message_label_->setWordWrap(true);
  message_label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  add_share(upper_row, icon_view_, 0.2);
  // The stretch of 100 sits between the shares of 200 and 700, which splits the width 0.2, 0.1 and
  // 0.7.
  upper_row->addStretch(100);
  add_share(upper_row, message_label_, 0.7);
  column->addWidget(upper, 1);

  auto* strip = new QWidget(content());
  strip->setFixedHeight(kButtonStripHeight);
  button_row_ = new QHBoxLayout(strip);
  button_row_->setContentsMargins(0, 0, 0, 0);
  // The upper part has stretch 1 and the strip 0, so the message area takes all the height the
  // strip leaves.
  column->addWidget(strip, 0);
}

QPushButton* IconMessageFrame::add_button(const QString& text, double share) {
  // Buttons are children of the strip, the widget that owns button_row_.
  QPushButton* button = make_button(text, button_row_->parentWidget());
  add_share(button_row_, button, share);
  button->setFixedHeight(kButtonHeight);
  // The 48 px buttons are placed on the bottom edge of the 65 px strip.
  button_row_->setAlignment(button, Qt::AlignBottom);
  return button;
}

}  // namespace tavoru::dialogs

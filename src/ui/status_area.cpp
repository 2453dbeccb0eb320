/*
 * Shows status text as centred, wrapped rich text built from the plain text, and keeps the plain
 * text for status() to return.
 */
#include "ui/status_area.h"

#include "my_dialogs/text_format.h"

namespace tavoru::ui {

StatusArea::StatusArea(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("label_status"));
  setTextFormat(Qt::RichText);
  setWordWrap(true);
  setAlignment(Qt::AlignCenter);
}

void StatusArea::show_status(const QString& text) {
  status_ = text;
  setText(dialogs::spaced_lines_html(text));
}

}  // namespace tavoru::ui

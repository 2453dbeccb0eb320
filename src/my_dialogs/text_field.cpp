#include "my_dialogs/text_field.h"

#include <QLineEdit>

namespace tavoru::dialogs {

namespace {

constexpr int kInnerMargin = 8;

}  // namespace

QLineEdit* make_text_field(QWidget* parent) {
  auto* field = new QLineEdit(parent);
  // Vertically the text is centred in the field's height.
  field->setTextMargins(kInnerMargin, 0, kInnerMargin, 0);
  field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return field;
}

}  // namespace tavoru::dialogs

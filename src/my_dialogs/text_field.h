#pragma once
// The kit's single-line text field: an inner margin of 8 px left and right and
// the platform's cut, copy and paste actions in its context menu. Tab is not
// typed into it.
class QLineEdit;
class QWidget;

namespace tavoru::dialogs {

QLineEdit* make_text_field(QWidget* parent);

}  // namespace tavoru::dialogs

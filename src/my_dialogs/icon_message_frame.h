#pragma once
// The layout that the message box and the yes/no box share: the icon (0.2 of
// the content's width, aspect kept), a gap (0.1) and the message (0.7; wrapped,
// vertically centred, left-aligned, line height 1.5), above a button strip of
// (48 + 4) / 0.8 = 65 px whose buttons sit on its bottom edge.
#include <QString>

#include "my_dialogs/modal_view.h"

class QHBoxLayout;
class QLabel;

namespace tavoru::dialogs {

class ImageView;

inline constexpr int kButtonStripHeight = 65;

class IconMessageFrame : public ModalView {
  Q_OBJECT
 public:
  QLabel* message_label() const { return message_label_; }
  ImageView* icon_view() const { return icon_view_; }

 protected:
  IconMessageFrame(const QString& message, const QString& icon_kind, SizeHint size_hint, QSize size,
                   QWidget* window);
  // The strip's row of buttons, bottom-aligned; buttons added to it are 48 px high.
  QHBoxLayout* button_row() const { return button_row_; }
  QPushButton* add_button(const QString& text, double share);

 private:
  QLabel* message_label_ = nullptr;
  ImageView* icon_view_ = nullptr;
  QHBoxLayout* button_row_ = nullptr;
};

}  // namespace tavoru::dialogs

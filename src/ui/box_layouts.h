#pragma once
// Small helpers of the screens' layouts.
#include <QLabel>
#include <QString>
#include <QWidget>

namespace tavoru::ui {

// A box layout on owner without margins.
template <typename Box>
Box* bare_box(QWidget* owner, int spacing = 0) {
  auto* box = new Box(owner);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(spacing);
  return box;
}

// A left-aligned, vertically centred label with an object name.
inline QLabel* make_label(const QString& text, const char* name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

}  // namespace tavoru::ui

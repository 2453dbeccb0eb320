#pragma once
// The kit's icons ("information", "warning", "error", "question"), read from
// the resource folder "my_dialogs/images" by their file names "{kind}_128.png".
#include <QPixmap>
#include <QString>

namespace tavoru::dialogs {

QPixmap dialog_icon(const QString& kind);

}  // namespace tavoru::dialogs

#pragma once
// The kit's icons ("information", "warning", "error", "question"), built into
// the kit from resources/my_dialogs/images/{kind}_128.png.
#include <QPixmap>
#include <QString>

namespace tavoru::dialogs {

QPixmap dialog_icon(const QString& kind);

}  // namespace tavoru::dialogs

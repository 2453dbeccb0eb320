#pragma once
// The names under which the root widget's screen switcher holds the two screens.
#include <QString>

namespace tavoru::ui {

inline const QString kMainScreenName = QStringLiteral("main_screen");
inline const QString kVersionScreenName = QStringLiteral("version_screen");

}  // namespace tavoru::ui

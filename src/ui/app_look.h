#pragma once
// The look of the whole application: Qt's Fusion style with one dark palette
// (so the white texts of the screens read well, the same on every platform)
// and VL PGothic as the font of every text.
class QApplication;
class QString;

namespace tavoru::ui {

inline constexpr int kDefaultFontPixels = 15;

// Registers the bundled font and applies style, palette and font. Returns the
// font family in use (the system's default family when the font file is missing).
QString configure_application(QApplication& app);

}  // namespace tavoru::ui

#pragma once
// Keeps a widget's font size a fixed fraction of its width (the search button's
// text is a tenth of its width, the version line a twentieth, ...).
class QWidget;

namespace tavoru::ui {

// From now on, the font's pixel size of widget follows the width of measured
// (widget itself when absent) divided by divisor.
void scale_font_with_width(QWidget* widget, double divisor, QWidget* measured = nullptr);

}  // namespace tavoru::ui

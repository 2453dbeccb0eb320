#pragma once
// Rich text for labels whose lines are spaced at 1.5 times the font height.
#include <QString>

namespace tavoru::dialogs {

// The plain text as rich text with line height 1.5; line breaks start new lines.
QString spaced_lines_html(const QString& plain);

// Opening and closing of a block with line height 1.5, around rich text.
QString spaced_block(const QString& html);

}  // namespace tavoru::dialogs
